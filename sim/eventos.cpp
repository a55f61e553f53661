/*
 * Keeps a run's pending events: schedules them, takes superseded ones back, and lists what is
 * left. Instants beyond the wheel get cells from a pool, reached by hash and ordered by heap; as
 * the present advances, traz_longes moves each into its wheel slot. Nodes, cells and pool events
 * refer to each other by index, so releasing an event or a cell has to leave no index to it
 * behind. agenda_limpa resets them all together, and init_evento calls it before making the first
 * events.
 */
#include "sim/eventos.h"

#include <algorithm>
#include <iterator>

#include "sim/simulador.h"

namespace {

// Multiplicative hash: the product's top bits pick the bucket. With 64 buckets desloc is 26, so
// instant 1 goes to bucket 39. With one bucket or none desloc would be 32, a shift C++ leaves
// undefined, hence the test.
uint32_t balde_de(const Agenda& a, uint32_t t) {
    return a.desloc >= 32 ? 0 : (t * 2654435761u) >> a.desloc;
}

// c must be RODA or more. The link serves the hash chain while the cell is in use and the free
// list afterwards, so a cell can be in one of them at a time.
int32_t& prox_longe(Agenda& a, int32_t c) {
    return a.prox_hash[static_cast<size_t>(c) - RODA];
}

// The standard heap keeps its largest element on top; comparing the other way round puts the
// earliest instant there.
bool mais_tarde(const Agenda& a, int32_t x, int32_t y) {
    return a.cel[x].instante > a.cel[y].instante;
}

// Doubles the buckets (at least 64) and re-threads every cell in the hash.
void amplia_hash(Agenda& a) {
    size_t n = a.balde.empty() ? 64 : a.balde.size() * 2;
    a.balde.assign(n, -1);
    int bits = 0;
    while ((size_t{1} << bits) < n) bits++;
    a.desloc = 32 - bits;
    for (int32_t c = RODA; c < static_cast<int32_t>(a.cel.size()); c++) {
        // A free cell's link belongs to the free list; threading it here would break that list.
        if (a.cel[c].vivos < 0) continue;
        uint32_t h = balde_de(a, a.cel[c].instante);
        prox_longe(a, c) = a.balde[h];
        a.balde[h] = c;
    }
}

}  // namespace

// Making a cell may grow `cel`, so a Celula reference held across this call may dangle; keep the
// index instead.
int32_t celula_longe(Agenda& a, uint32_t t) {
    if (a.cache >= 0 && a.cel[a.cache].instante == t) return a.cache;
    if (!a.balde.empty())
        for (int32_t c = a.balde[balde_de(a, t)]; c >= 0; c = prox_longe(a, c))
            if (a.cel[c].instante == t) return a.cache = c;
    int32_t c;
    if (a.cel_livre >= 0) {
        c = a.cel_livre;
        a.cel_livre = prox_longe(a, c);
    } else {
        a.cel.emplace_back();
        a.prox_hash.push_back(-1);
        c = static_cast<int32_t>(a.cel.size()) - 1;
    }
    // Must come before amplia_hash: a reused cell still has vivos -1 and would be skipped there as
    // free, leaving it out of the hash.
    abre_celula(a.cel[c], t);
    prox_longe(a, c) = -1;
    // Keeps at most one cell per bucket on average: the first cell makes 64 buckets, the 65th
    // makes 128.
    if (static_cast<size_t>(++a.n_cel) > a.balde.size()) {
        amplia_hash(a);  // threads c too
    } else {
        uint32_t h = balde_de(a, t);
        prox_longe(a, c) = a.balde[h];
        a.balde[h] = c;
    }
    a.fila.push_back(c);
    std::push_heap(a.fila.begin(), a.fila.end(),
                   [&a](int32_t x, int32_t y) { return mais_tarde(a, x, y); });
    return a.cache = c;
}

namespace {

// Takes far cell c out of the hash and back to the pool (its events stay put).
void solta_longe(Agenda& a, int32_t c) {
    // Walks the links themselves, so the head and the middle of a chain are unlinked alike. There
    // is no end test: c must be in the hash, with its instant unchanged since it was threaded.
    int32_t* p = &a.balde[balde_de(a, a.cel[c].instante)];
    while (*p != c) p = &prox_longe(a, *p);
    *p = prox_longe(a, c);
    a.n_cel--;
    a.cel[c].vivos = -1;
    prox_longe(a, c) = a.cel_livre;
    a.cel_livre = c;
    if (a.cache == c) a.cache = -1;
}

int32_t tira_fila(Agenda& a) {
    int32_t c = a.fila.front();
    std::pop_heap(a.fila.begin(), a.fila.end(),
                  [&a](int32_t x, int32_t y) { return mais_tarde(a, x, y); });
    a.fila.pop_back();
    return c;
}

}  // namespace

void tira_celula(Agenda& a, int32_t c) {
    Celula& x = a.cel[c];
    for (int32_t e = x.fix_ini; e >= 0;) {
        // Read first, as solta_evento reuses `prox` for the free list.
        int32_t p = a.ev[e].prox;
        solta_evento(a, e);
        e = p;
    }
    for (Entrada e : x.portas)
        if (e < 0) solta_evento(a, evento_da_entrada(e));
    x.portas.clear();
    x.fix_ini = x.fix_fim = -1;  // as a free wheel cell must be (the run opens them in place)
    if (c < static_cast<int32_t>(RODA)) {
        x.vivos = 0;
        a.ocupado[c >> 6] &= ~(uint64_t{1} << (c & 63));
        return;
    }
    // Far cells reach the wheel before their instant comes: one dropped here
    // has already left the heap.
    solta_longe(a, c);
}

void traz_longes(Agenda& a, uint32_t t) {
    // Unsigned distance: with t 5000, a cell at 6023 (distance 1023) moves to slot 903 and one at
    // 6024 waits. No far cell may be earlier than t, or the difference would wrap and hold up the
    // queue.
    while (!a.fila.empty() && a.cel[a.fila.front()].instante - t < RODA) {
        const int32_t c = tira_fila(a);
        const uint32_t r = a.cel[c].instante & RODA_MASCARA;
        Celula& x = a.cel[r];  // free: no cell is earlier than t
        Celula& y = a.cel[c];
        x.instante = y.instante;
        x.vivos = y.vivos;
        x.fix_ini = y.fix_ini;
        x.fix_fim = y.fix_fim;
        // The events need no change on the move: they are pool events, whose cell is found again
        // from their instant.
        x.portas.swap(y.portas);  // both keep an array; y's is now empty
        a.ocupado[r >> 6] |= uint64_t{1} << (r & 63);
        solta_longe(a, c);
    }
}

// With a node at 0 and a quick 1 pending, output 1 changes nothing, output 0 removes the entry,
// and output 2 returns false, for the caller to turn the event into a pool one.
bool rapido_resolvido(Agenda& a, NODO& q, int16_t v) {
    Celula& c = a.cel[slot_rapido(q.pend_fim)];
    Entrada& x = c.portas[static_cast<size_t>(q.pend_ini)];
    if (valor_rapido(x) == v) return true;
    if (v != q.valor_novo) return false;
    // Zeroed, not erased: other nodes' pend_ini are positions in this array and would shift.
    x = ENTRADA_REMOVIDA;
    c.vivos--;
    q.pend_ini = q.pend_fim = -1;
    return true;
}

void agenda_alem(Simulador& s, int16_t n, int16_t v) {
    Agenda& a = s.agenda;
    NODO& q = s.nodos.hash[n];
    if (q.pend_fim <= -2) {
        if (rapido_resolvido(a, q, v)) return;
        torna_geral(a, q, n);
    }
    if (q.pend_ini < 0 || v == valor_esperado(a, q, n)) return;
    tira_inerciais(s, n, nullptr);  // nothing pending is at its instant
}

void torna_geral(Agenda& a, NODO& q, int16_t n) {
    Celula& c = a.cel[slot_rapido(q.pend_fim)];
    const int32_t e = novo_evento(a);
    Entrada& x = c.portas[static_cast<size_t>(q.pend_ini)];
    a.ev[e] = Evento{c.instante, n, valor_rapido(x), -1, -1, 0, 0, valor_rapido(x)};
    // Same position and same live count, so the order within the instant holds.
    x = entrada_pool(e);
    q.pend_ini = q.pend_fim = e;
    // The run's quick events do not mark porta_ate; without this, the walks that stop there could
    // miss the event.
    marca_porta(a, n, c.instante);
}

void gera_estim_em(Simulador& s, uint32_t t) {
    Agenda& a = s.agenda;
    for (; a.prox_estim < a.estim.size() && a.estim[a.prox_estim].instante == t; a.prox_estim++) {
        const EventoVisto& r = a.estim[a.prox_estim];
        agenda_poe(s, s.nodos, a, r.instante, r.ind_nodo, r.valor, true);
    }
}

void gera_estim_todos(Simulador& s) {
    Agenda& a = s.agenda;
    while (a.prox_estim < a.estim.size()) {
        const EventoVisto& r = a.estim[a.prox_estim++];
        agenda_poe(s, s.nodos, a, r.instante, r.ind_nodo, r.valor, true);
    }
    a.estim.clear();
    a.prox_estim = 0;
}

// Removes the node's pending gate events and keeps the forced ones, relinking the chain. An event
// at *poupa is spared, as the caller is about to replace it in place. Gate 10, stimulus 20, gate
// 30 with none spared leaves 20 alone, both first and last.
void tira_inerciais(Simulador& s, int16_t ind, const uint32_t* poupa) {
    Agenda& a = s.agenda;
    NODO& q = s.nodos.hash[ind];
    const uint32_t ate = porta_ate(a, ind);
    int32_t ant = -1;
    for (int32_t e = q.pend_ini; e >= 0; e = a.ev[e].prox_nodo) {
        Evento& x = a.ev[e];
        // Past the node's last gate event only stimuli remain, all kept.
        if (x.instante > ate) return;
        a.vistos++;
        const bool poupado = poupa && x.instante == *poupa;
        if (x.forcado == FORCADO_COM_PORTA && !poupado) {
            x.valor = x.valor_estimulo;  // the gate's output is taken back
            x.forcado = FORCADO;
        }
        if (x.forcado || poupado) {
            ant = e;
            continue;
        }
        // Marked, not released: its cell still lists it, and a reused index would appear there as
        // another event. The lower live count lets the run drop a cell with nothing left.
        x.cancelado = 1;
        a.cel[celula_de(a, x.instante)].vivos--;
        if (ant >= 0)
            a.ev[ant].prox_nodo = x.prox_nodo;
        else
            q.pend_ini = x.prox_nodo;
    }
    q.pend_fim = ant;
}

void agenda_limpa(Simulador& s) {
    Agenda& a = s.agenda;
    a.ev.clear();
    a.ev_livre = -1;
    a.cel.clear();
    a.cel.resize(RODA);
    a.prox_hash.clear();
    a.cel_livre = -1;
    a.agora = 0;
    std::fill(std::begin(a.ocupado), std::end(a.ocupado), uint64_t{0});
    a.n_cel = 0;
    // The bucket count and desloc stay as they are, so a later run need not grow the hash again.
    std::fill(a.balde.begin(), a.balde.end(), -1);
    a.fila.clear();
    a.cache = -1;
    a.estim.clear();
    a.prox_estim = 0;
    a.osc.clear();
    a.osc_adiante = false;
    a.porta_ate.clear();
    a.vistos = 0;
    // These index the pool and the cells just emptied.
    for (NODO& q : s.nodos.hash) q.pend_ini = q.pend_fim = -1;
}

void init_evento(Simulador& s) {
    agenda_limpa(s);
    poe_evento(s, 0, 1, 0, 1);
    poe_evento(s, 0, 2, 1, 1);
}

void poe_evento(Simulador& s, uint32_t instante, int16_t ind_nodo, int16_t valor, int16_t forca) {
    if (nodo(s, ind_nodo) == nullptr) return;
    // Left for later, a lazy stimulus of the same node and instant would overwrite this newer
    // value.
    if (s.agenda.prox_estim < s.agenda.estim.size()) gera_estim_todos(s);  // they came first
    agenda_poe(s, s.nodos, s.agenda, instante, ind_nodo, valor, forca == 1);
}

std::vector<EventoVisto> pendentes(const Simulador& s) {
    const Agenda& a = s.agenda;
    struct Item {
        EventoVisto e;
        bool fixo;
    };
    std::vector<int32_t> cels;
    for (int32_t c = 0; c < static_cast<int32_t>(a.cel.size()); c++)
        if (celula_em_uso(a, c)) cels.push_back(c);
    // Slot order is not time order: with the present at 1000, instant 1030 sits in slot 6, ahead
    // of slot 1000.
    std::sort(cels.begin(), cels.end(),
              [&a](int32_t x, int32_t y) { return a.cel[x].instante < a.cel[y].instante; });
    std::vector<Item> l;
    for (int32_t c : cels) {
        const Celula& x = a.cel[c];
        for (int32_t e = x.fix_ini; e >= 0; e = a.ev[e].prox) {
            const Evento& y = a.ev[e];
            if (!y.cancelado) l.push_back(Item{{y.instante, y.ind_nodo, y.valor}, true});
        }
        for (Entrada e : x.portas) {
            if (e > 0) {
                l.push_back(Item{{x.instante, nodo_rapido(e), valor_rapido(e)}, false});
                continue;
            }
            if (e == ENTRADA_REMOVIDA) continue;
            const Evento& y = a.ev[evento_da_entrada(e)];
            if (!y.cancelado) l.push_back(Item{{y.instante, y.ind_nodo, y.valor}, false});
        }
    }
    // A forced event as agenda_poe makes it: replaces the node's event of its
    // instant, else goes after the forced events of the instant.
    auto poe_fixo = [&l](EventoVisto x) {
        size_t i = 0;
        while (i < l.size() && l[i].e.instante < x.instante) i++;
        // Ends just past the instant's last forced event, or at its start when there is none, so
        // that a new one goes before the gate events.
        size_t fim_fixos = i;
        for (; i < l.size() && l[i].e.instante == x.instante; i++) {
            if (l[i].e.ind_nodo == x.ind_nodo) {
                l[i].e.valor = x.valor;
                return;
            }
            if (l[i].fixo) fim_fixos = i + 1;
        }
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(fim_fixos), Item{x, true});
    };
    // The lazy stimuli, then the oscillators' events still to be made, one
    // oscillator after the other.
    for (size_t k = a.prox_estim; k < a.estim.size(); k++) poe_fixo(a.estim[k]);
    // A copy, since stepping through the coming events must leave the agenda as it is. The heap
    // runs by time, hence the sort by index.
    std::vector<Oscil> osc = a.osc;
    std::sort(osc.begin(), osc.end(), [](const Oscil& x, const Oscil& y) { return x.ind < y.ind; });
    for (Oscil o : osc) {
        do {
            poe_fixo(EventoVisto{o.t, o.ind, o.fase});
        } while (osc_avanca(o, a.tfinal_osc));
    }
    std::vector<EventoVisto> r;
    for (const Item& i : l) r.push_back(i.e);
    return r;
}
