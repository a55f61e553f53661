// The simulation run (simula): applies the pending events instant by instant
// up to s.tfinal (events at tfinal or later are not processed).
//
// One instant is one or more passes. A pass applies its events (valor_novo)
// and commits each change (valor), then evaluates the gates the changed
// nodes drive, in commit order and with every value of the pass in place,
// scheduling their outputs after tphl (new value 0) or tplh; events a pass
// schedules at the same instant form the next pass. An event
// already applied is never changed: a zero-delay event for its node goes to
// the next pass. An oscillator is never evaluated.
//
// Before the first instant, then every few hundred instants-plus-events, the
// keyboard is looked at; Esc ends the run, is removed and MSG_INTERROMPIDA
// printed. A key other than Esc in front hides a later Esc. An instant is
// not cut short (every node then agrees with its inputs), unless it has gone
// on for PASSOS_SEM_ESC passes: then it may never settle, and Esc is looked
// at between its passes too. An instant that needs more passes than
// limite_passos allows ends the run with MSG_INSTAVEL.
//
// A processed event is recorded in its node's transitions (when constroi is
// 1) as it is processed and goes back to the pool after its pass: nothing can
// change constroi during a run, so this is recording on release, without a
// second walk. Releases are still counted as batches of more than 20 events
// at the start of an instant; every 51st prints the progress line (not at
// instant 0). At the end every pending event is released.
//
// Each run first makes its copies of the node values and of the fan-out
// (TabelaNodos::valores, ramos) from the table as it stands, and counts the
// events it applies in Simulador::eventos_processados.
#pragma once
#include <cstddef>
#include <cstdint>

struct Simulador;

inline constexpr uint32_t LIMITE_PASSOS = 10000;
inline constexpr uint32_t PASSOS_SEM_ESC = 1000;

// The passes an instant may take in a table of `nos` entries: LIMITE_PASSOS,
// or one a node in a bigger circuit, as a chain of zero-delay gates settles
// within as many passes as it has gates.
inline uint32_t limite_passos(size_t nos) {
    return nos + 1 > LIMITE_PASSOS ? static_cast<uint32_t>(nos + 1) : LIMITE_PASSOS;
}

void simula(Simulador& s);
