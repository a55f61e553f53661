#include "display/quadro.h"

#include <cmath>
#include <string>

#include "platform/grafico.h"

namespace {

// A float coordinate truncated toward zero as a screen int; values no screen
// can hold are kept far outside it instead of overflowing.
int trunca(double v) {
    if (!(v > -32768.0)) return -32768;
    if (v > 32767.0) return 32767;
    return static_cast<int>(v);
}

std::string decimal(uint32_t n) {
    return std::to_string(static_cast<unsigned long>(n));
}

int linha_do_tempo(const Quadro& q) {
    return q.lay.M_SUP + q.tam_y + q.lay.SALTO + 1;
}

}  // namespace

void inicializa(Quadro& q, uint32_t tf, uint32_t ti) {
    const Layout& l = q.lay;
    registerbgidriver(ADAPTADOR_CGA);
    registerbgidriver(ADAPTADOR_EGA);
    registerbgidriver(ADAPTADOR_HERC);
    int driver, modo;
    detectgraph(&driver, &modo);
    initgraph(&driver, &modo, "");
    cleardevice();
    q.tam_x = static_cast<int16_t>(getmaxx() - l.M_DIR - l.M_ESQ);
    q.tam_y = static_cast<int16_t>(getmaxy() - l.M_SUP - l.M_INF);
    setcolor(15);
    const int dir = l.M_ESQ + q.tam_x, base = q.tam_y + l.M_SUP + l.SALTO;
    line(l.M_ESQ, l.M_SUP, dir, l.M_SUP);
    line(dir, l.M_SUP, dir, base);
    line(dir, base, l.M_ESQ, base);
    line(l.M_ESQ, base, l.M_ESQ, l.M_SUP);
    q.divisao = static_cast<float>(q.tam_y) / static_cast<float>(l.NUM_ONDAS);
    q.altura = q.divisao - static_cast<float>(l.TAM_LETRA) - static_cast<float>(l.SALTO);
    q.delta_x = static_cast<float>(q.tam_x) / static_cast<float>(tf - ti);
    q.largura = tf - ti;
    const int y = linha_do_tempo(q);
    outtextxy(l.M_ESQ + 1, y, decimal(ti).c_str());
    const std::string fim = decimal(tf);
    outtextxy(dir - static_cast<int>(fim.size()) * l.COM_LETRA, y, fim.c_str());
}

void termina_graph() {
    closegraph();
}

int16_t ret_x(const Quadro& q, uint32_t tp) {
    const float x = static_cast<float>(static_cast<double>(tp) * q.delta_x + q.lay.M_ESQ);
    // The integer the old screen code kept: truncated, then its low 16 bits.
    const double t = std::trunc(static_cast<double>(x));
    const int64_t i = std::fabs(t) < 9.2e18 ? static_cast<int64_t>(t) : 0;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(i) & 0xFFFF));
}

int16_t ret_y(const Quadro& q, int16_t indice) {
    const Layout& l = q.lay;
    const int h = static_cast<int>(q.altura) / 2;
    return static_cast<int16_t>(
        trunca(static_cast<double>(q.divisao) * indice + l.M_SUP + l.SALTO + l.TAM_LETRA + h));
}

void f_line(float x1, float y1, float x2, float y2) {
    line(trunca(x1), trunca(y1), trunca(x2), trunca(y2));
}

namespace {

void guarda(std::vector<uint8_t>& mapa, int esq, int topo, int dir, int base) {
    mapa.resize(imagesize(esq, topo, dir, base));
    getimage(esq, topo, dir, base, mapa.data());
}

void tracejada(int x1, int y1, int x2, int y2) {
    setlinestyle(LINHA_TRACEJADA, 0, 1);
    line(x1, y1, x2, y2);
    setlinestyle(LINHA_CHEIA, 0, 1);
}

}  // namespace

void put_vert(Quadro& q, int16_t pos_x) {
    const int topo = q.lay.M_SUP, base = q.lay.M_SUP + q.tam_y;
    guarda(q.mapay, pos_x - 1, topo, pos_x + 1, base);
    tracejada(pos_x, topo, pos_x, base);
}

void put_horz(Quadro& q, int16_t ind) {
    const int y = ret_y(q, ind), esq = q.lay.M_ESQ, dir = q.lay.M_ESQ + q.tam_x;
    guarda(q.mapax, esq, y - 1, dir, y + 1);
    tracejada(esq, y, dir, y);
}

uint32_t tempo_em(const Quadro& q, uint32_t ti, int16_t pos_x) {
    // In double: a float would round times past 2^24 ns (16 ms) to steps of
    // several ns, and the zoom centre with them. From the window itself, not
    // the float delta_x: that is a shade off, and a column on a whole time
    // (the right edge, say) would read the time before it.
    const double t = static_cast<double>(pos_x - q.lay.M_ESQ) * q.largura / q.tam_x + ti;
    if (!(t > 0)) return 0;
    return t >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(t);
}

void print_time(const Quadro& q, uint32_t ti, int16_t pos_x) {
    const Layout& l = q.lay;
    const uint32_t tp = tempo_em(q, ti, pos_x);
    const int x = q.tam_x / 2 + l.M_ESQ, y = linha_do_tempo(q);
    outtextxy(x, y, "Tempo aprox:");
    // The field is blanked as far as ten digits reach (cell 24): blanking to
    // cell 21 only, as the old screen did, left the last digits of an earlier
    // time past 10^7 ns under the new one, and text draws lit pixels only.
    setcolor(0);
    for (int i = 0; i < l.TAM_LETRA; i++)
        line(x + 13 * l.COM_LETRA, y + i, x + 24 * l.COM_LETRA, y + i);
    setcolor(15);
    outtextxy(x + 14 * l.COM_LETRA, y, decimal(tp).c_str());
}
