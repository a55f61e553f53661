// Stimuli: the input events of a .ENT file (gera_entrada) and the square
// waves of the oscillators (gera_oscil), added to the list that init_evento
// made. All their events are forced.
//
// .ENT: records "%lu %s %i" (instant, signal name of any length, value) until
// one does not convert. Names are looked up through `busca`; an unknown name
// prints MSG_LABEL and the name, and reading goes on. A name whose index holds
// no node makes no event. Records need not be in time order; for one signal
// and instant the later record's value wins, in the place of the first.
// An instant past 2^32 - 1 makes no event (a negative one wraps, as "%lu"
// wraps it in 32 bits).
// The file is read as DOS text (CR LF is a line end, Ctrl-Z ends it). When
// every signal named is a node without inputs, the events are kept aside and
// made as the run reaches their instants (eventos.h).
//
// Oscillator (kind 7): 1 for tphl ns, then 0 for tplh ns, from instant 0:
// events 1 at 0, 0 at tphl, 1 at tphl + tplh ... The test against tfinal is
// made before each pair only, so the 0 of the last pair may lie at or past
// tfinal; a half period of 0 makes both events of a pair fall together, the
// second replacing the first. Both half periods 0: refused with MSG_OSC_NULO
// (not in a run to 0, which makes no oscillator event). A time that would
// pass 2^32 - 1 ends the oscillator.
#pragma once
#include <cstdint>
#include <string>

#include "sim/eventos.h"

struct Simulador;

// Index of a signal name, 0 when unknown (retorna_ind over lab_princ): a
// lookup, the same answer for the same name while a file is read.
using BuscaLabel = int16_t (*)(const char* nome, const void* contexto);

// false: the file did not open (MSG_ABERTURA printed, list unchanged).
bool gera_entrada(Simulador& s, const std::string& nome, BuscaLabel busca, const void* contexto);

// Sets up every oscillator, ascending index, with the present s.tfinal. Their
// events are made while the run reaches them (eventos.h).
void gera_oscil(Simulador& s);

// Moves an oscillator to its next event; false when it has none.
bool osc_avanca(Oscil& o, uint32_t tfinal);

// The earliest oscillator has made its event: on to its next one, or gone.
void osc_segue(Agenda& a);

// Makes the oscillator events of instant t (the earliest pending oscillator
// time), ascending oscillator index. With Agenda::osc_adiante, a lone
// oscillator's next events go on into the wheel too, as quick entries, while
// their instants hold nothing yet (then nothing made later can come before
// them that would not have come before them anyway).
void gera_oscil_em(Simulador& s, uint32_t t);

// Whether a run of the simple form may set Agenda::osc_adiante: one
// oscillator, both half periods within the wheel, and no stimulus for its
// node (a stimulus at one of its instants would have to come first, or be
// replaced in place).
bool osc_pode_adiantar(const Simulador& s);
