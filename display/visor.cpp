#include "display/visor.h"

#include "display/quadro.h"
#include "platform/grafico.h"
#include "platform/teclado.h"
#include "platform/tela_grafica.h"

namespace {

// The next lit pixel on row y from x (exclusive) in steps of `passo`, stopping
// at the frame's edges.
int16_t proximo_aceso(const Quadro& q, int16_t x, int y, int passo) {
    const int esq = q.lay.M_ESQ, dir = q.lay.M_ESQ + q.tam_x;
    int x_prox = x + passo;
    if (passo > 0) {
        while (getpixel(x_prox, y) == 0 && x_prox < dir) x_prox++;
        if (x_prox > dir) x_prox = dir;
    } else {
        while (getpixel(x_prox, y) == 0 && x_prox > esq) x_prox--;
        if (x_prox < esq) x_prox = esq;
    }
    return static_cast<int16_t>(x_prox);
}

}  // namespace

uint32_t aux_gr(Quadro& q, uint32_t ti, uint32_t tf, int16_t n_ond) {
    int16_t ind_ond = 0;
    // The window's width in pixels, give or take the rounding of its ends.
    // Far from 0 single precision makes that difference no distance: the
    // cursor started anywhere, in the frame or off it. There it starts where
    // it would near 0.
    int16_t largura = static_cast<int16_t>(ret_x(q, tf) - ret_x(q, ti));
    if (largura < q.tam_x - 1 || largura > q.tam_x + 1) largura = q.tam_x;
    int16_t x_atual = static_cast<int16_t>(largura / 2);
    q.mapay.clear();
    q.mapax.clear();
    put_vert(q, x_atual);
    put_horz(q, 0);
    print_time(q, ti, x_atual);
    for (;;) {
        const int tecla = tecla_grafica();
        if (tecla == TECLA_ESC) return 0;
        if (tecla == TECLA_ENTER) break;
        if (tecla == TECLA_CIMA || tecla == TECLA_BAIXO) {
            const int16_t novo = static_cast<int16_t>(ind_ond + (tecla == TECLA_CIMA ? -1 : 1));
            if (novo < 0 || novo >= n_ond) continue;
            putimage(q.lay.M_ESQ, ret_y(q, ind_ond) - 1, q.mapax.data(), PUT_E);
            ind_ond = novo;
            put_horz(q, ind_ond);
        } else if (tecla == TECLA_DIREITA || tecla == TECLA_ESQUERDA) {
            const int16_t x_prox =
                proximo_aceso(q, x_atual, ret_y(q, ind_ond) + 1, tecla == TECLA_DIREITA ? 1 : -1);
            putimage(x_atual - 1, q.lay.M_SUP, q.mapay.data(), PUT_E);
            put_vert(q, x_prox);
            print_time(q, ti, x_prox);
            x_atual = x_prox;
        }
    }
    const uint32_t ret_tp = tempo_em(q, ti, x_atual);
    return ret_tp == 0 ? 1 : ret_tp;
}
