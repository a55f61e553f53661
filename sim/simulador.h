// Simulation engine: the node table, its loading and linking, the pending
// events, gate evaluation, the stimuli, the run and the recorded transitions.
// One Simulador holds all of it for the life of the session; tests build
// fresh ones.
//
// A run, as the "simula" command makes it:
//   lecirc + interliga (once per load), init_evento, gera_entrada,
//   s.tfinal = final, gera_oscil, simula.
// Afterwards the transitions are read with percorre_trans; the next run needs
// a new load (nothing is reset between runs).
#pragma once
#include <cstdint>
#include <vector>

#include "sim/carga.h"
#include "sim/estimulos.h"
#include "sim/eventos.h"
#include "sim/execucao.h"
#include "sim/nodos.h"
#include "sim/opera.h"
#include "sim/transicoes.h"

struct Simulador {
    uint32_t tfinal = 0;                        // end of the run and of the display window, ns
    TabelaNodos nodos;                          // hash and fan-out
    Agenda agenda;                              // pending events of the run being prepared or made
    Gravacoes grav;                             // recorded transitions of the last run
    std::vector<EventoVisto>* traco = nullptr;  // when set: every processed event, in order
    uint64_t eventos_processados = 0;           // events the last run applied (simula resets it)
    // How far the last run went: tfinal, or the instant at which Esc or an
    // instant that never settled stopped it (its events not all applied).
    uint32_t alcancado = 0;
};

// f(uint32_t instante, int16_t valor) for each recorded transition of node
// `ind`, in time order.
template <class F>
void percorre_trans(const Simulador& s, int16_t ind, F&& f) {
    percorre_trans(s.grav, ind, f);
}
