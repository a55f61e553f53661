#include "sim/estimulos.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/arquivo.h"
#include "platform/console.h"
#include "sim/mensagens.h"
#include "sim/simulador.h"

namespace {

// Heap order: earliest time on top, then lowest index.
struct OscDepois {
    bool operator()(const Oscil& x, const Oscil& y) const {
        return x.t != y.t ? x.t > y.t : x.ind > y.ind;
    }
};

// Restores the heap after its top moved later (cheaper than pop and push).
void desce_topo(std::vector<Oscil>& h) {
    OscDepois depois;
    size_t i = 0, n = h.size();
    for (;;) {
        size_t f = 2 * i + 1;
        if (f >= n) return;
        if (f + 1 < n && depois(h[f], h[f + 1])) f++;
        if (!depois(h[i], h[f])) return;
        std::swap(h[i], h[f]);
        i = f;
    }
}

}  // namespace

bool gera_entrada(Simulador& s, const std::string& nome, BuscaLabel busca, const void* contexto) {
    FILE* f = abre_texto(nome);
    if (f == nullptr) {
        con_puts(MSG_ABERTURA);
        return false;
    }
    // Records are gathered, then scheduled in stable instant order: the same
    // list as scheduling them in file order, without searching per record.
    std::vector<EventoVisto> regs;
    unsigned long instante;
    char* nome_sinal = nullptr;
    int valor;
    while (fscanf(f, "%lu %ms %i", &instante, &nome_sinal, &valor) == 3) {
        int16_t ind = busca(nome_sinal, contexto);
        if (ind == 0) {
            con_puts(MSG_LABEL);
            con_printf("%s\n", nome_sinal);
        } else {
            regs.push_back(
                EventoVisto{static_cast<uint32_t>(instante), ind, static_cast<int16_t>(valor)});
        }
        free(nome_sinal);
        nome_sinal = nullptr;
    }
    free(nome_sinal);
    if (!std::is_sorted(regs.begin(), regs.end(), [](const EventoVisto& x, const EventoVisto& y) {
            return x.instante < y.instante;
        }))
        std::stable_sort(regs.begin(), regs.end(), [](const EventoVisto& x, const EventoVisto& y) {
            return x.instante < y.instante;
        });
    for (const EventoVisto& r : regs) poe_evento(s, r.instante, r.ind_nodo, r.valor, 1);
    if (!fecha(f)) con_puts(MSG_ABERTURA);
    return true;
}

bool osc_avanca(Oscil& o, uint32_t tfinal) {
    uint32_t d = o.fase == 1 ? o.tphl : o.tplh;
    uint32_t t = o.t + d;
    if (t < o.t) return false;                     // past 2^32 - 1
    if (o.fase == 0 && t >= tfinal) return false;  // no further pair
    o.t = t;
    o.fase = o.fase == 1 ? 0 : 1;
    return true;
}

void gera_oscil(Simulador& s) {
    Agenda& a = s.agenda;
    a.osc.clear();
    a.tfinal_osc = s.tfinal;
    std::vector<NODO>& hash = s.nodos.hash;
    for (int32_t i = 1; i < static_cast<int32_t>(hash.size()); i++) {
        const NODO& q = hash[i];
        if (!q.presente || q.oper != OP_OSCILADOR) continue;
        if (q.tphl == 0 && q.tplh == 0) {
            con_printf(MSG_OSC_NULO, i);
            continue;
        }
        if (s.tfinal == 0) continue;
        a.osc.push_back(Oscil{0, q.tphl, q.tplh, static_cast<int16_t>(i), 1});
        std::push_heap(a.osc.begin(), a.osc.end(), OscDepois{});
    }
}

void gera_oscil_em(Simulador& s, uint32_t t) {
    Agenda& a = s.agenda;
    while (!a.osc.empty() && a.osc.front().t == t) {
        Oscil& o = a.osc.front();
        agenda_poe(s, s.nodos, a, o.t, o.ind, o.fase, true);
        if (!osc_avanca(o, a.tfinal_osc)) {
            std::pop_heap(a.osc.begin(), a.osc.end(), OscDepois{});
            a.osc.pop_back();
        } else {
            desce_topo(a.osc);
        }
    }
}
