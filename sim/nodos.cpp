/*
 * Node lookups, the highest occupied index and the bulk change of the record flag, all passing
 * over slots without a record.
 */
#include "sim/nodos.h"

#include "sim/simulador.h"

NODO* nodo(Simulador& s, int16_t ind) {
    return nodo_de(s.nodos, ind);
}

const NODO* nodo(const Simulador& s, int16_t ind) {
    return nodo_de(s.nodos, ind);
}

int16_t ultimo_ind(const Simulador& s) {
    // An empty table starts at -1, so the loop is skipped.
    for (int32_t i = static_cast<int32_t>(s.nodos.hash.size()) - 1; i > 0; i--)
        if (s.nodos.hash[i].presente) return static_cast<int16_t>(i);
    return 0;
}

void poe_constroi(Simulador& s, int16_t valor) {
    for (NODO& q : s.nodos.hash)
        if (q.presente) q.constroi = valor;
}
