/*
 * Hands out transition blocks in sequence from large pieces, which are released together when the
 * recordings are cleared.
 */
#include "sim/transicoes.h"

#include "platform/memoria.h"

void LiberaPedaco::operator()(BlocoTrans* p) const {
    libera_grande(p);
}

int32_t Gravacoes::novo_bloco() {
    if (n_blocos == static_cast<int32_t>(pedacos.size()) * BLOCOS_PEDACO)
        pedacos.emplace_back(
            static_cast<BlocoTrans*>(aloca_grande(sizeof(BlocoTrans) * BLOCOS_PEDACO)));
    const int32_t b = n_blocos++;
    BlocoTrans& u = bloco(b);
    u.poe_n(0);
    u.poe_prox(-1);
    return b;
}

// Both tables are reset along with the pieces, as fim points into the blocks being freed.
void grav_limpa(Gravacoes& g, int32_t tamanho) {
    g.pedacos.clear();
    g.n_blocos = 0;
    g.ini.assign(static_cast<size_t>(tamanho), -1);
    g.fim.assign(static_cast<size_t>(tamanho), nullptr);
}
