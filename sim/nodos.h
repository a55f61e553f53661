// Node table (hash): one NODO record per node index, reached by direct
// indexing (no hashing, despite the name). The table owns its records and
// their fan-out until the next load (carga.h); the run (execucao.h) updates
// the values in place.
//
// Indices: 0 means no node, 1 is the constant "/0", 2 the constant "/1",
// 3 and up the circuit's nodes; the largest usable index is MAX_IND.
// Slot 0 of the table never holds a record and keeps valor_novo 2, so a gate
// input left at 0 reads as indeterminate without a test in the hot loop.
// The run keeps a dense copy of every valor_novo (TabelaNodos::valores,
// written together with the record) so that gate inputs are read from a few
// cache lines instead of the whole table, and a copy of the fan-out with each
// gate's inputs (TabelaNodos::ramos).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int16_t MAX_IND = 32767;

// One node: a gate output, a primary input or a constant. 32 bytes, aligned,
// so a record never straddles two cache lines.
struct alignas(32) NODO {
    int16_t oper = 0;            // gate kind code (opera.h); 0 = no gate
    int16_t valor = 2;           // propagated value: fan-out last evaluated for it
    int16_t valor_novo = 2;      // latest applied value: what fan-out gates read
    int16_t constroi = 1;        // record flag ("builds"): exactly 1 records transitions
    int16_t ent[3] = {0, 0, 0};  // input node indices e1 e2 e3; 0 = not connected
    int16_t presente = 0;        // 1 when this index holds a record
    uint32_t tphl = 0;           // delay when the new output is 0 (oscillator: time at 1)
    uint32_t tplh = 0;           // delay otherwise (oscillator: time at 0)
    int32_t pend_ini = -1;       // this node's unapplied events, ascending instant, or
    int32_t pend_fim = -1;       // (pend_fim <= -2) its one quick event (eventos.h)
};

static_assert(sizeof(NODO) == 32);
static_assert(offsetof(NODO, tplh) == offsetof(NODO, tphl) + 4);  // read as one pair by the run

// One fan-out entry as the run evaluates it: the gate and its inputs, so the
// input values are read while the gate's record (kind, delays, pending
// events: all needed to schedule) is fetched.
struct Ramo {
    int16_t porta;   // the gate
    int16_t ent[3];  // its inputs
};

struct TabelaNodos {
    std::vector<NODO> hash;        // by node index; size = largest index loaded + 1
    std::vector<int16_t> fan;      // the fan-out of every node, ascending gate index
    std::vector<int32_t> fan_ini;  // node i drives fan[fan_ini[i], fan_ini[i + 1])
    // Made by each run from hash and fan (execucao.h), for the run alone:
    std::vector<int16_t> valores;   // valor_novo of every node, dense: what gates read
    std::vector<Ramo> ramos;        // fan in evaluation order, oscillators left out
    std::vector<int32_t> ramo_ini;  // node i: ramos[ramo_ini[i], ramo_ini[i + 1])
};

struct Simulador;

// The record of index ind, nullptr when the index holds none.
template <class Tabela>  // TabelaNodos, const or not
auto* nodo_de(Tabela& t, int16_t ind) {
    auto* q = ind > 0 && ind < static_cast<int32_t>(t.hash.size())
                  ? &t.hash[static_cast<size_t>(ind)]
                  : nullptr;
    return q != nullptr && q->presente ? q : nullptr;
}
NODO* nodo(Simulador& s, int16_t ind);  // nodo_de(s.nodos, ind)
const NODO* nodo(const Simulador& s, int16_t ind);

// Largest index holding a record (0 when the table is empty): scans in
// ascending order go from 1 to here.
int16_t ultimo_ind(const Simulador& s);

// Sets constroi of every record to `valor` ("simset todos/nenhum").
void poe_constroi(Simulador& s, int16_t valor);

// Calls f(gate index) for each fan-out entry of `ind`, in evaluation order.
template <class F>
void percorre_fanout(const TabelaNodos& t, int16_t ind, F&& f) {
    if (ind < 0 || static_cast<size_t>(ind) + 1 >= t.fan_ini.size()) return;
    for (int32_t i = t.fan_ini[ind]; i < t.fan_ini[ind + 1]; i++) f(t.fan[i]);
}
