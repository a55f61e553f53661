// Pending events of a run (the agenda).
//
// Observable order: events stand by instant; within one instant, first the
// events made before the run (the two constant events, the stimuli, the
// oscillators, in that order), then those that gate evaluation scheduled,
// first scheduled first. Scheduling node n at instant t while an unapplied
// event of n at t exists replaces that event's value in place.
//
// Structure: one cell (Celula) per instant: a FIFO of the forced events of
// the instant (pool events linked by Evento::prox), then an array of its gate
// events in scheduling order. Cells of the instants in [agora, agora + RODA)
// sit in a timing wheel, slot instant & (RODA - 1), with a bitmap of occupied
// slots: gate delays are short, so almost every lookup is one index and the
// next instant one bit scan. Cells of later instants come from a pool, found
// through a small chained hash by instant and ordered by a binary heap; they
// move into the wheel as the present (agora) reaches them. Per node, the
// chain of its unapplied pool events in ascending instant (NODO::pend_ini),
// so replacement and inertial removal never scan an instant. Removed events
// are only marked (cancelado) and dropped when their instant is reached.
// Events and cells come from pools with free lists and cells keep their
// arrays: steady state allocates nothing.
//
// Quick gate events: a gate output scheduled into a wheel cell while its node
// has nothing pending needs no pool event: the array entry holds node and
// value (Entrada > 0) and the node records its place (pend_fim <= -2). Any
// other scheduling for that node first turns it into a pool event in place,
// but for the two commonest: the same value again (nothing to do) and a
// return to the present value, which removes the quick event in place
// (ENTRADA_REMOVIDA). An oscillator that runs alone puts its coming events in
// free wheel cells as quick entries too (gera_oscil_em), its node's pending
// chain left empty.
//
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/nodos.h"

struct Simulador;

struct Evento {
    uint32_t instante;       // when the value takes effect, ns
    int16_t ind_nodo;        // node whose value changes
    int16_t valor;           // value it takes
    int32_t prox;            // next in its cell's forced FIFO, or in the free list
    int32_t prox_nodo;       // next unapplied event of the same node
    uint8_t forcado;         // FORCADO or FORCADO_COM_PORTA: never removed by inertial delay
    uint8_t cancelado;       // removed: skipped and dropped when its instant comes
    int16_t valor_estimulo;  // a forced event's own value, under a gate's (FORCADO_COM_PORTA)
};

// Evento::forcado: made with forca 1 (stimuli, oscillators); and one whose
// value a gate output then replaced at its instant. Should that output be
// superseded, the event goes back to its own value: what the user wrote is
// never lost, and an output taken back never lands.
inline constexpr uint8_t FORCADO = 1;
inline constexpr uint8_t FORCADO_COM_PORTA = 2;
static_assert(sizeof(Evento) == 20, "the event pool's record stays 20 bytes");

// One event as a list shows it.
struct EventoVisto {
    uint32_t instante;
    int16_t ind_nodo;
    int16_t valor;
    bool operator==(const EventoVisto&) const = default;
};

inline constexpr uint32_t RODA = 1024;  // wheel slots, a power of two
inline constexpr uint32_t RODA_MASCARA = RODA - 1;

// An entry of a cell's gate array: a quick event, node n taking value v as
// n | v << 16 (> 0: n is a node), a quick event removed (0), or a pool
// event e as ~e.
using Entrada = int32_t;
inline constexpr Entrada ENTRADA_REMOVIDA = 0;

constexpr Entrada entrada_pool(int32_t e) {
    return ~e;
}
constexpr int32_t evento_da_entrada(Entrada x) {
    return ~x;
}
constexpr Entrada entrada_rapida(int16_t n, int16_t v) {
    return static_cast<Entrada>(static_cast<uint32_t>(n) | static_cast<uint32_t>(v) << 16);
}
constexpr int16_t nodo_rapido(Entrada x) {
    return static_cast<int16_t>(x & 0xffff);
}
constexpr int16_t valor_rapido(Entrada x) {
    return static_cast<int16_t>(x >> 16);
}

// NODO::pend_fim of a node whose only pending event is a quick one in wheel
// slot c (its position in the slot's array is pend_ini), and back.
constexpr int32_t pend_rapido(uint32_t c) {
    return -2 - static_cast<int32_t>(c);
}
constexpr uint32_t slot_rapido(int32_t pend_fim) {
    return static_cast<uint32_t>(-2 - pend_fim) & RODA_MASCARA;
}

// A cell's gate events: a growable array with a 32-bit count, as the run
// reads the count (a quick event's position) on every scheduling.
class ListaEntradas {
   public:
    ListaEntradas() = default;
    ListaEntradas(ListaEntradas&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_) {
        o.p_ = nullptr;
        o.n_ = o.cap_ = 0;
    }
    ListaEntradas& operator=(ListaEntradas&& o) noexcept {
        swap(o);
        return *this;
    }
    ListaEntradas(const ListaEntradas&) = delete;
    ListaEntradas& operator=(const ListaEntradas&) = delete;
    ~ListaEntradas() { delete[] p_; }

    uint32_t size() const { return n_; }
    Entrada* data() { return p_; }
    const Entrada* data() const { return p_; }
    Entrada& operator[](size_t i) { return p_[i]; }
    const Entrada* begin() const { return p_; }
    const Entrada* end() const { return p_ + n_; }
    void clear() { n_ = 0; }
    void push_back(Entrada x) {
        if (n_ == cap_) cresce();
        p_[n_++] = x;
    }
    void swap(ListaEntradas& o) noexcept {
        std::swap(p_, o.p_);
        std::swap(n_, o.n_);
        std::swap(cap_, o.cap_);
    }

   private:
    [[gnu::noinline]] void cresce() {
        const uint32_t cap = cap_ != 0 ? cap_ * 2 : 8;
        Entrada* p = new Entrada[cap];
        std::copy(p_, p_ + n_, p);
        delete[] p_;
        p_ = p;
        cap_ = cap;
    }
    Entrada* p_ = nullptr;
    uint32_t n_ = 0, cap_ = 0;
};

struct Celula {
    uint32_t instante = 0;
    // Events not cancelled. A free cell has no forced events, an empty array
    // and vivos 0 in the wheel (where its bit in Agenda::ocupado tells that it
    // is free), -1 among the far ones.
    int32_t vivos = 0;
    int32_t fix_ini = -1;  // forced events, FIFO; -1 = none
    int32_t fix_fim = -1;
    ListaEntradas portas;  // gate events, first scheduled first
};
static_assert(sizeof(Celula) == 32, "a cell is found by a shift and never straddles two lines");

// One oscillator's next event (value `fase` at `t`) and its half periods.
struct Oscil {
    uint32_t t;
    uint32_t tphl, tplh;
    int16_t ind;
    int16_t fase;  // 1 or 0
};

struct Agenda {
    std::vector<Evento> ev;  // event pool
    int32_t ev_livre = -1;
    // [0, RODA): the wheel; beyond: pool of far cells (free list cel_livre).
    std::vector<Celula> cel = std::vector<Celula>(RODA);
    int32_t cel_livre = -1;
    // Far cell c: the next cell of its hash bucket, or of the free list, at
    // [c - RODA] (kept apart so that a cell stays 32 bytes).
    std::vector<int32_t> prox_hash;
    uint32_t agora = 0;                // no cell is earlier; the wheel covers agora + [0, RODA)
    uint64_t ocupado[RODA / 64] = {};  // occupied wheel slots
    int32_t n_cel = 0;                 // far cells (in the hash)
    std::vector<int32_t> balde;        // hash buckets of far cells by instant
    int desloc = 32;                   // 32 - log2(buckets)
    std::vector<int32_t> fila;         // heap of far cells, earliest instant on top
    int32_t cache = -1;                // last far cell found
    std::vector<EventoVisto> estim;    // lazy stimuli, stable by instant
    size_t prox_estim = 0;             // next of them to make
    std::vector<Oscil> osc;            // heap of oscillators by (t, ind)
    uint32_t tfinal_osc = 0;           // tfinal when the oscillators were set up
    bool osc_adiante = false;          // this run may make oscillator events ahead (gera_oscil_em)
    // By node: no pending event of it that a gate made or changed lies past
    // this instant (absent: none at all). A stimulated gate output may have
    // thousands of stimuli pending; the scheduling rule looks at its gate
    // events only, so it stops here instead of walking them all.
    std::vector<uint32_t> porta_ate;
    uint64_t vistos = 0;  // pending events the scheduling rule walked: its cost
};

// Node n has a pending event at t that a gate made or changed.
inline void marca_porta(Agenda& a, int16_t n, uint32_t t) {
    const size_t i = static_cast<size_t>(n);
    if (i >= a.porta_ate.size()) a.porta_ate.resize(i + 1, 0);
    if (t > a.porta_ate[i]) a.porta_ate[i] = t;
}

inline uint32_t porta_ate(const Agenda& a, int16_t n) {
    const size_t i = static_cast<size_t>(n);
    return i < a.porta_ate.size() ? a.porta_ate[i] : 0;
}

// Releases every pending event and oscillator and empties every node's
// pending chain.
void agenda_limpa(Simulador& s);

// New pending list: releases the old one and makes (0, 1, 0), (0, 2, 1).
void init_evento(Simulador& s);

// Schedules value `valor` for node `ind_nodo` at `instante` (poe_evento).
// forca exactly 1: the event is made whatever the node's value (stimuli,
// oscillators). Otherwise (gate evaluation) a value equal to the node's
// valor_novo removes the node's unapplied unforced events (inertial delay: a
// pulse shorter than the gate's delay is swallowed) and makes nothing, unless
// a pending stimulus changes the node before it would land.
// Indices without a record are ignored.
void poe_evento(Simulador& s, uint32_t instante, int16_t ind_nodo, int16_t valor, int16_t forca);

// The pending list as one ordered list, oscillator events up to their end
// included, as if all had been made up front. For tests and tools: cost is
// linear in the list and in the oscillator events.
std::vector<EventoVisto> pendentes(const Simulador& s);

// ---- Inner operations of the run (execucao.cpp, estimulos.cpp). ----

int32_t celula_longe(Agenda& a, uint32_t t);   // finds or makes the far cell of t
void traz_longes(Agenda& a, uint32_t t);       // far cells now in reach move into the wheel
void gera_estim_em(Simulador& s, uint32_t t);  // makes the lazy stimuli of instant t
void gera_estim_todos(Simulador& s);           // makes every lazy stimulus now

// Makes free far cell x the cell of instant t.
inline void abre_celula(Celula& x, uint32_t t) {
    x.instante = t;
    x.vivos = 0;
    x.fix_ini = x.fix_fim = -1;
}

// Finds or makes the cell of instant t (t >= a.agora).
inline int32_t celula_de(Agenda& a, uint32_t t) {
    if (t - a.agora >= RODA) return celula_longe(a, t);
    // Opened without a branch: a free wheel cell is as a new one is, but for
    // its instant, and a live one in reach is already the cell of t.
    const int32_t c = static_cast<int32_t>(t & RODA_MASCARA);
    a.cel[c].instante = t;
    a.ocupado[c >> 6] |= uint64_t{1} << (c & 63);
    return c;
}

// Cell c holds an instant (else it is free).
inline bool celula_em_uso(const Agenda& a, int32_t c) {
    if (c < static_cast<int32_t>(RODA)) return (a.ocupado[c >> 6] >> (c & 63)) & 1;
    return a.cel[c].vivos >= 0;
}
void tira_inerciais(Simulador& s, int16_t ind, const uint32_t* poupa);

// Drops a cell and the events left in it, all of them removed ones: a cell
// with a live quick event is never dropped (its node points into it).
void tira_celula(Agenda& a, int32_t c);

// The present moves to t, the earliest pending instant.
inline void avanca_agora(Agenda& a, uint32_t t) {
    a.agora = t;
    if (!a.fila.empty() && a.cel[a.fila.front()].instante - t < RODA) traz_longes(a, t);
}

inline int32_t novo_evento(Agenda& a) {
    if (a.ev_livre >= 0) {
        int32_t e = a.ev_livre;
        a.ev_livre = a.ev[e].prox;
        return e;
    }
    a.ev.push_back(Evento{});
    return static_cast<int32_t>(a.ev.size()) - 1;
}

inline void solta_evento(Agenda& a, int32_t e) {
    a.ev[e].prox = a.ev_livre;
    a.ev_livre = e;
}

// Puts gate event e (instant `instante`) at the end of its cell.
inline void poe_no_fim(Agenda& a, uint32_t instante, int32_t e) {
    Celula& c = a.cel[celula_de(a, instante)];
    c.vivos++;
    c.portas.push_back(entrada_pool(e));
}

// A gate output v for node n that would take effect past 2^32 - 1: never
// made, as it lies past every tfinal, but it supersedes the node's pending
// gate events (or swallows a pulse) as any other output does.
void agenda_alem(Simulador& s, int16_t n, int16_t v);

// A quick pending event of node n becomes a pool event in its place.
void torna_geral(Agenda& a, NODO& q, int16_t n);

// A gate output v for a node whose one pending event is quick, in place for
// the two commonest cases: true when v is that event's value (nothing to do)
// or the present value (the pulse is swallowed: the entry is removed).
bool rapido_resolvido(Agenda& a, NODO& q, int16_t v);

// The value a node's gate events are bringing: that of its last pending
// gate event, else its present one. Stimuli and oscillators pending on the
// node do not count: a gate output that they would give too must still be
// made, and a pulse still swallowed. `mudado_depois`: a stimulus or
// oscillator event is pending after the last gate event, so the node may not
// keep that event's value.
inline int16_t valor_esperado(Agenda& a, const NODO& q, int16_t n, bool* mudado_depois = nullptr) {
    int16_t v = q.valor_novo;
    const uint32_t ate = porta_ate(a, n);
    for (int32_t e = q.pend_ini; e >= 0 && a.ev[e].instante <= ate; e = a.ev[e].prox_nodo) {
        a.vistos++;
        if (a.ev[e].forcado != FORCADO) v = a.ev[e].valor;
    }
    if (mudado_depois) *mudado_depois = q.pend_fim >= 0 && a.ev[q.pend_fim].forcado == FORCADO;
    return v;
}

// The value node q holds just before a gate output for instant t lands: its
// pending events up to t counted (a gate's event lands after the stimuli of
// its instant); with `so_forcados`, only its stimuli and oscillator events, at
// their own values: what is left once its gate events are superseded.
inline int16_t valor_antes(Agenda& a, const NODO& q, uint32_t t, bool so_forcados) {
    int16_t v = q.valor_novo;
    for (int32_t e = q.pend_ini; e >= 0 && a.ev[e].instante <= t; e = a.ev[e].prox_nodo) {
        a.vistos++;
        const Evento& x = a.ev[e];
        if (!so_forcados)
            v = x.valor;
        else if (x.forcado)
            v = x.valor_estimulo;
    }
    return v;
}

// The scheduling rule for a node known to hold a record.
inline void agenda_poe(Simulador& s, TabelaNodos& t, Agenda& a, uint32_t instante, int16_t n,
                       int16_t v, bool forca) {
    NODO& q = t.hash[n];
    if (q.pend_fim <= -2) {
        if (!forca && rapido_resolvido(a, q, v)) return;
        torna_geral(a, q, n);
    }
    int32_t ant = q.pend_fim, seg = -1;  // the new event goes between ant and seg
    if (!forca) {
        // Inertial delay: a new evaluation supersedes the node's pending gate
        // events. A value already on its way, or already there, needs nothing;
        // one that returns to the present value swallows the pulse. But when a
        // stimulus would have taken the node elsewhere by the time the output
        // lands, the output is made: the gate still drives that value.
        if (ant < 0) {  // nothing pending (pend_ini < 0 as well): the common case
            if (v == q.valor_novo) return;
            const int32_t e = novo_evento(a);
            a.ev[e] = Evento{instante, n, v, -1, -1, 0, 0, v};
            q.pend_ini = q.pend_fim = e;
            marca_porta(a, n, instante);
            poe_no_fim(a, instante, e);
            return;
        }
        bool mudado_depois;
        if (v == valor_esperado(a, q, n, &mudado_depois)) {
            // On its way by a gate event: nothing to do, unless a stimulus
            // comes after that event; then this output is made too.
            if (!mudado_depois) return;
            if (v == q.valor_novo && valor_antes(a, q, instante, false) == v) return;
        } else {
            const bool volta = v == q.valor_novo && valor_antes(a, q, instante, true) == v;
            tira_inerciais(s, n, volta ? nullptr : &instante);
            if (volta) return;
        }
        ant = q.pend_fim;
        marca_porta(a, n, instante);
    }
    if (ant >= 0 && a.ev[ant].instante >= instante) {
        if (a.ev[ant].instante != instante) {
            ant = -1;
            seg = q.pend_ini;
            while (a.ev[seg].instante < instante) {
                a.vistos++;
                ant = seg;
                seg = a.ev[seg].prox_nodo;
            }
        } else {
            seg = ant;
        }
        if (a.ev[seg].instante == instante) {  // same node, same instant: replace
            Evento& x = a.ev[seg];
            x.valor = v;
            if (forca) {
                x.forcado = FORCADO;
                x.valor_estimulo = v;
            } else if (x.forcado) {
                x.forcado = FORCADO_COM_PORTA;
            }
            return;
        }
    }
    int32_t e = novo_evento(a);
    Evento& x = a.ev[e];
    x.instante = instante;
    x.ind_nodo = n;
    x.valor = v;
    x.prox = -1;
    x.prox_nodo = seg;
    x.forcado = forca ? FORCADO : 0;
    x.cancelado = 0;
    x.valor_estimulo = v;
    if (ant >= 0)
        a.ev[ant].prox_nodo = e;
    else
        q.pend_ini = e;
    if (seg < 0) q.pend_fim = e;

    if (!forca) {  // gate events: at the end of the instant
        poe_no_fim(a, instante, e);
        return;
    }
    // Forced events: after the others of their kind, before the gate events.
    Celula& c = a.cel[celula_de(a, instante)];
    c.vivos++;
    if (c.fix_fim >= 0)
        a.ev[c.fix_fim].prox = e;
    else
        c.fix_ini = e;
    c.fix_fim = e;
}
