// A node's recorded transitions drawn as one waveform row of the screen that
// inicializa opened, clipped to the window: 0 and 1 as low and high levels
// with an edge at every transition, 2 and 3 as boxes filled with dots and
// slashes. Before its first transition a node shows 2.
#pragma once
#include <cstdint>

struct Gravacoes;
struct Quadro;

// Row `ind_onda` for node `ind_nodo` (0: a name the labels no longer know,
// of which only the name is written), named `nom_ond`, window ti..tf.
void plota_onda(const Quadro& q, const Gravacoes& g, int16_t ind_nodo, int16_t ind_onda,
                const char* nom_ond, uint32_t tinicial, uint32_t tfinal);

// One segment of row `ind_onda` at value e_pos from t_ant to t_pos (offsets
// from the window's start); the name is written with the segment at 0.
void plot_trans(const Quadro& q, int16_t ind_onda, int16_t e_pos, uint32_t t_ant, uint32_t t_pos,
                const char* nom_ond);
