#include "sim/transicoes.h"

void grav_limpa(Gravacoes& g, int32_t tamanho) {
    g.blocos.clear();
    g.ini.assign(static_cast<size_t>(tamanho), -1);
    g.fim.assign(static_cast<size_t>(tamanho), -1);
}
