// The waveform screen's frame and scales: graphics mode opened for the window
// ti..tf, the frame and the time line drawn, and the conversions and cursors
// the plotting and the viewer share. The layout (margins, rows) comes from the
// adapter once at start (layout.h); the scales are set at every showing.
//
// Screen geometry, y downwards: the frame runs from (M_ESQ, M_SUP) to
// (M_ESQ + tam_x, M_SUP + tam_y + SALTO); row k's high level lies at
// M_SUP + k * divisao + TAM_LETRA + SALTO, its low level `altura` below; the
// time line is the text line just under the frame.
#pragma once
#include <cstdint>
#include <vector>

#include "display/layout.h"

struct Quadro {
    Quadro() = default;
    explicit Quadro(const Layout& l) : lay(l) {}

    Layout lay{};
    int16_t tam_x = 0, tam_y = 0;  // the drawing area
    float divisao = 0;             // pitch of a waveform row
    float altura = 0;              // height of a row's waveform band
    float delta_x = 0;             // pixels per nanosecond
    uint32_t largura = 0;          // tf - ti, the window in ns
    // The screen under the cursors, saved as they are drawn: a strip 3 pixels
    // wide under the vertical one, 3 high under the horizontal one.
    std::vector<uint8_t> mapay, mapax;
};

// Enters graphics mode for the window ti..tf (tf > ti; the end comes first),
// draws the frame and writes ti and tf on the time line.
void inicializa(Quadro& q, uint32_t tf, uint32_t ti);

// Back to text: leaves graphics mode.
void termina_graph();

// Screen x of time offset tp: in single precision, truncated, the low 16 bits.
// Far from the window it is no position, but the 16-bit difference of two
// results is still their distance in pixels.
int16_t ret_x(const Quadro& q, uint32_t tp);

// Screen y of the middle of row `indice`'s waveform band.
int16_t ret_y(const Quadro& q, int16_t indice);

// A line between the two points truncated; every waveform line goes here.
void f_line(float x1, float y1, float x2, float y2);

// The dashed cursors: the vertical one at x, the horizontal one on a row. The
// screen under each is saved first; putting it back with an AND removes it.
void put_vert(Quadro& q, int16_t pos_x);
void put_horz(Quadro& q, int16_t ind);

// Writes, from the middle of the time line, the time under x (window from ti).
void print_time(const Quadro& q, uint32_t ti, int16_t pos_x);

// The time at x in the window from ti, as the cursor reads it: truncated.
uint32_t tempo_em(const Quadro& q, uint32_t ti, int16_t pos_x);
