#include "display/plota.h"

#include <cmath>
#include <cstring>
#include <string>

#include "display/quadro.h"
#include "platform/grafico.h"
#include "sim/transicoes.h"

namespace {

// The top of row ind_onda's band; its name is written just above it.
float topo_da_onda(const Quadro& q, int16_t ind_onda) {
    const Layout& l = q.lay;
    return static_cast<float>(static_cast<double>(q.divisao) * ind_onda + l.M_SUP + l.TAM_LETRA +
                              l.SALTO);
}

// The pixel column of time offset t, from the window itself: the float
// delta_x is a shade off, and for some windows (73 ns wide, say) it put tf,
// and any time on a column's left side, one column short.
float coluna(const Quadro& q, uint32_t t) {
    return static_cast<float>(
        std::floor(static_cast<double>(t) * q.tam_x / q.largura + q.lay.M_ESQ));
}

// Labels may be longer than the frame is wide: only the characters that fit
// inside it are written, clear of its right edge.
void escreve_nome(const Quadro& q, float y_pos, const char* nom_ond) {
    const size_t cabem = q.tam_x > 2 ? static_cast<size_t>((q.tam_x - 2) / q.lay.COM_LETRA) : 0;
    const std::string nome(nom_ond, strnlen(nom_ond, cabem));
    outtextxy(q.lay.M_ESQ + 2, static_cast<int>(y_pos) - q.lay.TAM_LETRA, nome.c_str());
}

}  // namespace

void plot_trans(const Quadro& q, int16_t ind_onda, int16_t e_pos, uint32_t t_ant, uint32_t t_pos,
                const char* nom_ond) {
    const float x_ant = coluna(q, t_ant), x_pos = coluna(q, t_pos);
    const float y_pos = topo_da_onda(q, ind_onda);
    const float baixo = y_pos + q.altura;
    if (t_ant == 0) escreve_nome(q, y_pos, nom_ond);
    f_line(x_ant, y_pos, x_ant, baixo);
    float nivel = y_pos;
    if (e_pos == 2 || e_pos == 3) {
        f_line(x_pos, y_pos, x_pos, baixo);
        f_line(x_ant, y_pos, x_pos, y_pos);
        f_line(x_ant, baixo, x_pos, baixo);
        setfillstyle(e_pos == 2 ? PREENCHE_PONTOS_JUNTOS : PREENCHE_BARRAS_FINAS, 15);
        const int xa = static_cast<int>(x_ant), xp = static_cast<int>(x_pos);
        if (xp - xa > 3) floodfill(xa + 3, static_cast<int>(y_pos) + 3, 15);
    } else if (e_pos == 0) {
        nivel = baixo;
    }
    f_line(x_ant, nivel, x_pos, nivel);
}

void plota_onda(const Quadro& q, const Gravacoes& g, int16_t ind_nodo, int16_t ind_onda,
                const char* nom_ond, uint32_t tinicial, uint32_t tfinal) {
    // A name the labels no longer know (another circuit loaded): there is no
    // node to show, and a row of 2 would look like one that is undetermined.
    if (ind_nodo <= 0) {
        escreve_nome(q, topo_da_onda(q, ind_onda), nom_ond);
        return;
    }
    int16_t valor = 2;
    uint32_t inicio = 0;
    CursorTrans c(g, ind_nodo);
    uint32_t instante;
    int16_t v;
    // A segment that starts and ends in the column where the one before did
    // draws only that column's full-height edge, which is there already (the
    // rows are drawn in solid lines): a long run puts thousands in a column.
    float coluna_cheia = -1;
    while (c.proxima(instante, v) && instante <= tfinal) {
        if (instante > tinicial) {
            if (inicio < tinicial) inicio = tinicial;
            const float xa = coluna(q, inicio - tinicial), xp = coluna(q, instante - tinicial);
            if (xa != xp || xa != coluna_cheia)
                plot_trans(q, ind_onda, valor, inicio - tinicial, instante - tinicial, nom_ond);
            coluna_cheia = xa == xp ? xa : -1;
        }
        inicio = instante;
        valor = v;
    }
    plot_trans(q, ind_onda, valor, inicio > tinicial ? inicio - tinicial : 0, tfinal - tinicial,
               nom_ond);
}
