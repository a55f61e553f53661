#include "sim/execucao.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/console.h"
#include "platform/relogio.h"
#include "platform/teclado.h"
#include "sim/mensagens.h"
#include "sim/opera.h"
#include "sim/progresso.h"
#include "sim/simulador.h"

namespace {

// Fan-out entries a pass copies per changed node at least, and the spare
// entries at the end of TabelaNodos::ramos that such a copy may read.
constexpr int32_t CABECA = 4;
constexpr int32_t LOTE = 256;  // gate outputs worked out before they are scheduled

// Room for k + CABECA more gathered entries after the first `usados` (never
// needed when each node changes once a pass; kept so that no count can overrun
// the buffer). Returns where the next entry goes.
[[gnu::noinline]] Ramo* cresce_juntos(std::vector<Ramo>& v, size_t usados, int32_t k) {
    v.resize(v.size() * 2 + static_cast<size_t>(k) + CABECA);
    return v.data() + usados;
}

// First occupied wheel slot among the instants inicio + [0, n) (1 <= n <= RODA,
// inicio in the wheel), scanning from inicio on (wrapping); -1 when none. A
// slot found may lie past n within the last word scanned: it is still the
// first occupied one.
int32_t primeira_da_roda(const Agenda& a, uint32_t inicio, uint32_t n) {
    constexpr uint32_t PALAVRAS = RODA / 64;
    const uint32_t i = inicio & RODA_MASCARA;
    uint32_t w = i >> 6;
    uint64_t b = a.ocupado[w] & (~uint64_t{0} << (i & 63));
    for (uint32_t k = ((i & 63) + n - 1) >> 6;; k--) {
        if (b != 0)
            return static_cast<int32_t>((w << 6) | static_cast<uint32_t>(__builtin_ctzll(b)));
        if (k == 0) return -1;
        w = (w + 1) & (PALAVRAS - 1);
        b = a.ocupado[w];
    }
}

// The same for the instants t + [1, n] (0 <= n <= RODA - 1), t being the
// instant in progress, whose slot it marks free on the way: the search then
// reads that word from a register instead of waiting for the store that frees
// it, which would wait for the stores that marked it (a sparse circuit's
// instants all mark and free slots of one word, one after the other).
int32_t primeira_depois(Agenda& a, uint32_t t, uint32_t n) {
    constexpr uint32_t PALAVRAS = RODA / 64;
    const uint32_t i = t & RODA_MASCARA;
    uint32_t w = i >> 6;
    const uint64_t x = a.ocupado[w] & ~(uint64_t{1} << (i & 63));
    a.ocupado[w] = x;
    if (n == 0) return -1;
    uint64_t b = x & (~uint64_t{1} << (i & 63));  // the slots after t's
    for (uint32_t k = ((i & 63) + n) >> 6;; k--) {
        if (b != 0)
            return static_cast<int32_t>((w << 6) | static_cast<uint32_t>(__builtin_ctzll(b)));
        if (k == 0) return -1;
        w = (w + 1) & (PALAVRAS - 1);
        b = a.ocupado[w];
    }
}

// The keyboard is polled for Esc once every ESPIA_A_CADA processed events
// (each instant processes one at least), and at the first instant, so that an
// Esc already waiting stops the run before it: a poll reads the clock, the
// cost of a few dozen one-event instants (a poll every 256 instants and
// events took 1.5 % of a small circuit's run), and 4096 events take some tens
// of microseconds. tec_espia asks the system only every few ms anyway, and
// its answer does not change in between.
constexpr uint64_t ESPIA_A_CADA = 4096;

// The run's rarer paths, out of line so that the loop keeps its registers.
[[gnu::noinline]] void agenda_poe_geral(Simulador& s, uint32_t quando, int16_t n, int16_t v) {
    agenda_poe(s, s.nodos, s.agenda, quando, n, v, false);
}

[[gnu::noinline]] void mostra_progresso(uint32_t tfinal, uint32_t instante, int32_t relogio0) {
    float passados = static_cast<float>((relogio_ticks() - relogio0) / 18.2);
    long double previsto = static_cast<long double>(tfinal) / instante * passados;
    char linha[128];
    linha_de_progresso(linha, sizeof linha, static_cast<double>(passados),
                       static_cast<double>(previsto));
    con_puts(linha);
}

// The earliest instant at which the run makes events itself (the lazy
// stimuli, the oscillators); NENHUM when there is none.
constexpr uint64_t NENHUM = ~uint64_t{0};

uint64_t proximo_gerado(const Agenda& a) {
    uint64_t tg = NENHUM;
    if (a.prox_estim < a.estim.size()) tg = a.estim[a.prox_estim].instante;
    if (!a.osc.empty() && a.osc.front().t < tg) tg = a.osc.front().t;
    return tg;
}

// The largest fan-out that one entry of a cell's gate array can gather: that
// of a gate (the run schedules there for gates alone), of a node whose gate
// event came from outside the run, or of an oscillator that makes its events
// ahead.
uint32_t maior_fanout_de_porta(const Simulador& s) {
    const TabelaNodos& tab = s.nodos;
    auto fanout = [&tab](int16_t n) {
        return static_cast<uint32_t>(tab.ramo_ini[n + 1] - tab.ramo_ini[n]);
    };
    uint32_t maior = 0;
    for (size_t i = 0; i + CABECA < tab.ramos.size(); i++)
        maior = std::max(maior, fanout(tab.ramos[i].porta));
    const Agenda& a = s.agenda;
    for (const Celula& x : a.cel)
        for (const Entrada e : x.portas)
            if (e != ENTRADA_REMOVIDA)
                maior = std::max(
                    maior, fanout(e > 0 ? nodo_rapido(e) : a.ev[evento_da_entrada(e)].ind_nodo));
    if (a.osc_adiante)
        for (const Oscil& o : a.osc) maior = std::max(maior, fanout(o.ind));
    return maior;
}

// The run proper. SIMPLES: every value in the run is 0 to 3 (a gate is one
// lookup in TABELA_OPERA, its output may be a quick event) and no gate output
// can fall past 2^32 - 1; else values outside that range go through opera,
// every scheduling through agenda_poe, and outputs past 2^32 - 1 are
// dropped. VIGIA: some node records its transitions, or the trace is kept.
//
// The hot state lives in locals: the pools (ev, cel) are re-read only after a
// call that may grow them. The common scheduling, a gate output with nothing
// pending into a later wheel cell, is written out here as a quick event; the
// others go through agenda_poe.
//
// BLOCO: the fan-out of a changed node is copied BLOCO entries at a time (1, 2
// or CABECA), chosen for the circuit by bloco_de_copia. ATRASOS (simple form
// only): what the gates' delays allow, as below.
inline constexpr int QUAISQUER = 0;
// Every gate delay lies in 1 .. RODA - 1, so an output always lands in a later
// wheel cell and the quick form need not look where.
inline constexpr int CURTOS = 1;
// CURTOS, and each gate's two delays are the same: an output's instant does
// not wait for the output.
inline constexpr int IGUAIS = 2;

// PEQUENO (simple form only): a circuit of a few hundred nodes at most, whose
// gates' outcomes repeat with its own period, so that the processor predicts
// them: a pass evaluates the fan-out of each node it changed where it lies,
// in commit order, as a pass of one event does, instead of gathering them for
// the batches, which pay where the outcomes are coin tosses; a pass of two
// quick events has a path of its own.
constexpr size_t NOS_DE_PEQUENO = 256;

// What a run keeps from one of its loops to the other (RAPIDO, below).
struct Corrida {
    std::vector<Ramo> juntos;      // the gates a pass gathered
    std::vector<int16_t> mudados;  // the nodes a small circuit's pass changed
    uint32_t maior_fanout = 0;
    uint64_t processados = 0, corte = 20, espia = 0, raro = 0, tg = 0, seguinte = 0;
    int liberacoes = 0;
    int32_t relogio0 = 0;
    uint32_t parada = 0;
    bool acabou = false;  // the run is over
};

// RAPIDO (simple form only): the loop of the instants that need none of the
// rarer steps of the search, each earlier than every made event, every far
// cell's reach and tfinal, with a live cell. The other loop hands over to it
// whenever the next instant is such a one and takes back the first that is
// not. Each is compiled on its own: the common loop carries none of the
// other's tests and state (a sparse circuit's instant runs about 14 fewer
// instructions, and g++ spills less).
template <bool SIMPLES, bool VIGIA, int32_t BLOCO, int ATRASOS, bool PEQUENO, bool RAPIDO>
void corre_instantes(Simulador& s, Corrida& k) {
    static_assert(SIMPLES || !RAPIDO);
    constexpr bool NA_RODA = ATRASOS != QUAISQUER;
    Agenda& a = s.agenda;
    TabelaNodos& tab = s.nodos;
    NODO* const nodos = tab.hash.data();
    int16_t* const val = tab.valores.data();
    const Ramo* const ramos = tab.ramos.data();
    const int32_t* const ramo_ini = tab.ramo_ini.data();
    std::vector<EventoVisto>* const traco = s.traco;
    const int8_t* const tabela = &TABELA_OPERA.r[0][0];
    Evento* ev = a.ev.data();
    Celula* cel = a.cel.data();
    uint32_t agora = a.agora;  // a.agora, kept where stores to cells cannot hide it
    // The earliest far cell's instant, NENHUM when none: only the general
    // scheduling (always followed by recarrega) and traz_longes change it.
    auto primeiro_longe = [&a] { return a.fila.empty() ? NENHUM : a.cel[a.fila.front()].instante; };
    uint64_t tl = primeiro_longe();
    const uint32_t tfinal = s.tfinal;
    uint64_t processados = k.processados;  // Simulador::eventos_processados
    uint64_t corte = k.corte;              // more processed than this: a release of the batch
    int liberacoes = k.liberacoes;         // releases since the last progress line
    const int32_t relogio0 = k.relogio0;
    uint64_t espia = k.espia;  // processed events at the next keyboard poll
    // Processed events at which the next release or poll is due: one test an
    // instant for both.
    uint64_t raro = k.raro;
    uint32_t parada = k.parada;  // Simulador::alcancado
    uint64_t tg = k.tg;          // the next instant with made events (NENHUM: none)
    // The instant of the next search's first occupied wheel cell (NENHUM:
    // none), when the instant before knew it; 0: search.
    uint64_t seguinte = k.seguinte;
    auto guarda = [&] {
        k.processados = processados;
        k.corte = corte;
        k.liberacoes = liberacoes;
        k.espia = espia;
        k.raro = raro;
        k.parada = parada;
        k.tg = tg;
        k.seguinte = seguinte;
    };
    // The instants before this one need none of the search's rarer steps: no
    // made event is due, no far cell comes within reach, tfinal is not reached.
    auto teto = [&] {
        uint64_t x = tg < tfinal ? tg : tfinal;
        if (tl != NENHUM && tl - (RODA - 1) < x) x = tl - (RODA - 1);
        return x;
    };
    uint64_t limite_rapido = RAPIDO ? teto() : 0;
    auto recarrega = [&] {
        ev = a.ev.data();
        cel = a.cel.data();
        tl = primeiro_longe();
        if constexpr (RAPIDO) limite_rapido = teto();
    };
    // The gates a pass evaluates, gathered first: the fan-out of each node it
    // changes, in commit order. One loop over them all then ends once a pass
    // instead of once a node. A pass changes each node once at most, so the
    // whole fan-out fits; it is copied in blocks of CABECA entries (ramos has
    // that many spare entries at its end).
    std::vector<Ramo>& juntos_v = k.juntos;
    const uint32_t maior_fanout = k.maior_fanout;
    Ramo* juntos = juntos_v.data();
    Ramo* juntos_fim = juntos + juntos_v.size();

    // The earliest instant that the instant's quick outputs went to (NENHUM:
    // none); 0 once a general scheduling may have changed the wheel.
    uint64_t menor_novo = NENHUM;

    // Gate output v for node n (record q) at instant `quando`: agora + the
    // gate's delay, which only the general form lets pass 2^32 - 1 (then
    // quando < agora). The quick form never adds to the cell of the pass in
    // progress.
    auto agenda_porta = [&](uint32_t quando, int16_t n, NODO& q, int16_t v) {
        if (!SIMPLES || q.pend_fim != -1 || (!NA_RODA && quando - agora - 1 >= RODA - 1)) {
            if (!SIMPLES && quando < agora)
                agenda_alem(s, n, v);
            else
                agenda_poe_geral(s, quando, n, v);
            recarrega();
            menor_novo = 0;
            return;
        }
        if (v == q.valor_novo) return;  // nothing pending, nothing changes
        // Opened without a branch, as celula_de does (whether the cell is new
        // is a coin toss on wide networks).
        const uint32_t c = quando & RODA_MASCARA;
        Celula& x = cel[c];
        x.instante = quando;
        x.vivos++;
        a.ocupado[c >> 6] |= uint64_t{1} << (c & 63);
        menor_novo = quando < menor_novo ? quando : menor_novo;
        q.pend_ini = static_cast<int32_t>(x.portas.size());
        q.pend_fim = pend_rapido(c);
        x.portas.push_back(entrada_rapida(n, v));
    };

    // Applies quick event e; its node.
    auto aplica_rapido = [&](Entrada e) -> int16_t {
        const int16_t n = nodo_rapido(e);
        NODO& q = nodos[n];
        q.valor_novo = val[n] = valor_rapido(e);
        q.pend_ini = q.pend_fim = -1;
        return n;
    };

    auto aplica_evento = [&](int32_t e) {
        const Evento& x = ev[e];
        if (x.cancelado) return;
        NODO& q = nodos[x.ind_nodo];
        q.valor_novo = val[x.ind_nodo] = x.valor;
        q.pend_ini = x.prox_nodo;  // the node's earliest unapplied event
        if (q.pend_ini < 0) q.pend_fim = -1;
    };

    // The output v of the gate of fan-out entry r (record g), and when it
    // would take effect after instant t.
    auto saida = [&](const Ramo& r, const NODO& g, uint32_t t, int16_t& v)
                     __attribute__((always_inline))
                         ->uint32_t {
        if constexpr (SIMPLES) {
            // Unsigned, so that the row and column need no sign extension.
            auto sem_sinal = [](int16_t x) {
                return static_cast<uint32_t>(static_cast<uint16_t>(x));
            };
            v = tabela[(sem_sinal(g.oper) << 6) + ((sem_sinal(val[r.ent[0]]) << 4) |
                                                   (sem_sinal(val[r.ent[1]]) << 2) |
                                                   sem_sinal(val[r.ent[2]]))];
        } else {
            v = opera_rapida(val[r.ent[0]], val[r.ent[1]], val[r.ent[2]], g.oper);
        }
        // Which delay is a coin toss on wide networks: loaded from the pair at
        // an offset, without a branch (the compiler makes one of a plain
        // choice here) and without a shift that waits on the output. With
        // IGUAIS there is no choice.
        uint32_t atraso = g.tphl;
        if constexpr (ATRASOS != IGUAIS)
            std::memcpy(&atraso, reinterpret_cast<const char*>(&g.tphl) + (v != 0) * sizeof atraso,
                        sizeof atraso);
        return t + atraso;
    };

    // Evaluates the gate of fan-out entry r at instant t.
    auto avalia_porta = [&](const Ramo* r, uint32_t t) __attribute__((always_inline)) {
        NODO& g = nodos[r->porta];
        int16_t v;
        const uint32_t quando = saida(*r, g, t, v);
        agenda_porta(quando, r->porta, g, v);
    };
    // The gates [r, fim), in order.
    auto avalia = [&](const Ramo* r, const Ramo* fim, uint32_t t) {
        for (; r < fim; r++) avalia_porta(r, t);
    };
    // The gates [r, fim) and then [r2, fim2), in one loop.
    auto avalia_dois = [&](const Ramo* r, const Ramo* fim, const Ramo* r2, const Ramo* fim2,
                           uint32_t t) {
        for (;;) {
            for (; r < fim; r++) avalia_porta(r, t);
            if (r2 == fim2) return;
            r = r2;
            fim = fim2;
            r2 = fim2;
        }
    };

    // The same for the gates a pass gathered. Whether a gate's output changes
    // anything is a coin toss on wide networks, so the outputs are worked out
    // first, in batches, and only those that may schedule something are kept
    // (without a branch); scheduling them in turn then does what evaluating
    // all in turn would: an output that changes nothing with nothing pending
    // is exactly what agenda_poe ignores, and scheduling a gate changes no
    // other gate's record.
    struct Saida {
        int16_t porta, v;
        uint32_t quando;
    };
    Saida lote[LOTE];
    auto avalia_juntos = [&](const Ramo* r, const Ramo* fim, uint32_t t) {
        while (r < fim) {
            const Ramo* const ate = fim - r > LOTE ? r + LOTE : fim;
            uint32_t k = 0;
            for (; r < ate; r++) {
                const NODO& g = nodos[r->porta];
                int16_t v;
                const uint32_t quando = saida(*r, g, t, v);
                lote[k] = Saida{r->porta, v, quando};
                k += (g.pend_fim != -1) | (v != g.valor_novo);
            }
            for (uint32_t i = 0; i < k; i++)
                agenda_porta(lote[i].quando, lote[i].porta, nodos[lote[i].porta], lote[i].v);
        }
    };

    // Records a processed event of node ind (now valor_novo); true when it
    // changes the node, whose fan-out is then evaluated.
    auto registra = [&](int16_t ind, uint32_t t) __attribute__((always_inline))->bool {
        NODO& q = nodos[ind];
        if constexpr (VIGIA) {
            // In line: a recorded run makes one for almost every event.
            if (q.constroi == 1) grava(s.grav, ind, t, q.valor_novo);
            if (traco) traco->push_back(EventoVisto{t, ind, q.valor_novo});
        }
        if (q.valor == q.valor_novo) return false;
        q.valor = q.valor_novo;
        return true;
    };

    // A small circuit's pass keeps the nodes it changes instead (see PEQUENO).
    int16_t* const mudados = k.mudados.data();
    int16_t* mudados_fim = mudados;

    // Commits node ind, gathering its fan-out at w when it changes (a small
    // circuit keeps ind). Without `testa`, the caller has made sure that the
    // room left holds it.
    auto commita = [&](int16_t ind, uint32_t t, Ramo * &w, auto testa)
        __attribute__((always_inline)) {
        if (!registra(ind, t)) return;
        if constexpr (PEQUENO) {
            *mudados_fim++ = ind;
            return;
        }
        const Ramo* r = ramos + ramo_ini[ind];
        const int32_t k = ramo_ini[ind + 1] - ramo_ini[ind];
        if constexpr (decltype(testa)::value) {
            if (juntos_fim - w < k + CABECA) {
                w = cresce_juntos(juntos_v, static_cast<size_t>(w - juntos), k);
                juntos = juntos_v.data();
                juntos_fim = juntos + juntos_v.size();
            }
        }
        int32_t j = 0;
        do {
            for (int32_t i = j; i < j + BLOCO; i++) {
                uint64_t x;  // through a register: 8-byte stores, which avalia's loads forward from
                std::memcpy(&x, r + i, sizeof x);
                asm("" : "+r"(x));
                std::memcpy(w + i, &x, sizeof x);
            }
            j += BLOCO;
        } while (j < k);
        w += k;
    };

    // One pass over wheel cell c (instant t): the forced events, then the gate
    // events from position i0 on, as they stand when the pass starts; events it
    // schedules at t form the next pass. Applies and commits each in turn (a
    // pass holds one live event per node at most: a second one replaces it
    // in place), then evaluates the gates of the changed nodes in that order,
    // all values of the pass in place; processed pool events go back to the
    // pool. Returns how many it processed; i0 moves past the pass.
    auto passo = [&](int32_t c, uint32_t t, uint32_t& i0) -> uint32_t {
        Celula& x = cel[c];
        const int32_t f = x.fix_ini;
        x.fix_ini = x.fix_fim = -1;
        x.vivos = 0;
        const uint32_t i1 = static_cast<uint32_t>(x.portas.size());
        const Entrada* const portas = x.portas.data();  // does not move before avalia
        if (f < 0 ? i1 - i0 == 1 : i1 == i0 && ev[f].prox < 0) {
            // One event, most instants of a small circuit: applied, and its
            // fan-out evaluated where it lies, with nothing to gather.
            int32_t p = f;  // its pool event, if any
            int16_t nd;
            if (f < 0) {
                const Entrada e = portas[i0];
                if (e > 0) {
                    nd = aplica_rapido(e);
                } else if (e < 0) {
                    p = evento_da_entrada(e);
                } else {  // removed
                    i0 = i1;
                    return 0;
                }
            }
            i0 = i1;
            if (p >= 0) {
                aplica_evento(p);
                const bool vivo = !ev[p].cancelado;
                nd = ev[p].ind_nodo;
                solta_evento(a, p);
                if (!vivo) return 0;
            }
            if (registra(nd, t)) avalia(ramos + ramo_ini[nd], ramos + ramo_ini[nd + 1], t);
            return 1;
        }
        if constexpr (PEQUENO) {
            if (f < 0 && i1 - i0 == 2 && portas[i0] > 0 && portas[i0 + 1] > 0) {
                // Both applied and committed, then each one's fan-out
                // evaluated in that order, as the batches would.
                const int16_t n1 = aplica_rapido(portas[i0]);
                const int16_t n2 = aplica_rapido(portas[i0 + 1]);
                i0 = i1;
                const bool m1 = registra(n1, t);
                const bool m2 = registra(n2, t);
                const Ramo* const r1 = ramos + ramo_ini[n1];
                const Ramo* const r2 = ramos + ramo_ini[n2];
                avalia_dois(r1, m1 ? ramos + ramo_ini[n1 + 1] : r1, r2,
                            m2 ? ramos + ramo_ini[n2 + 1] : r2, t);
                return 2;
            }
        }
        // Applying and committing go together: a commit reads only its own
        // node, and the gates, which read the others, are evaluated after.
        uint32_t n = i1 - i0;  // less the removed pool events
        Ramo* w = juntos;
        if (f >= 0) {
            int32_t ultimo = f;
            for (int32_t e = f; e >= 0; e = ev[e].prox) {
                ultimo = e;
                if (ev[e].cancelado) continue;
                aplica_evento(e);
                n++;
                commita(ev[e].ind_nodo, t, w, std::true_type{});
            }
            ev[ultimo].prox = a.ev_livre;
            a.ev_livre = f;
        }
        // The room for the array's part is looked at once, for the largest
        // fan-out of a gate; only a pass too big for that looks per node.
        auto percorre = [&](auto testa) __attribute__((always_inline)) {
            for (uint32_t i = i0; i < i1; i++) {
                const Entrada e = portas[i];
                if (e > 0) {
                    commita(aplica_rapido(e), t, w, testa);
                    continue;
                }
                if (e == ENTRADA_REMOVIDA) {
                    n--;
                    continue;
                }
                const int32_t p = evento_da_entrada(e);
                if (!ev[p].cancelado) {
                    aplica_evento(p);
                    commita(ev[p].ind_nodo, t, w, testa);
                } else {
                    n--;
                }
                solta_evento(a, p);
            }
        };
        if (PEQUENO ||  // nothing gathered
            static_cast<uint64_t>(juntos_fim - w) >= uint64_t{i1 - i0} * maior_fanout + CABECA)
            percorre(std::false_type{});
        else
            percorre(std::true_type{});
        i0 = i1;
        if constexpr (PEQUENO) {
            for (const int16_t* m = mudados; m < mudados_fim; m++)
                avalia(ramos + ramo_ini[*m], ramos + ramo_ini[*m + 1], t);
            mudados_fim = mudados;
        } else {
            avalia_juntos(juntos, w, t);
        }
        return n;
    };

    // The state the other loop left (RAPIDO: it never makes events, so tg and
    // parada stay).
    auto retoma = [&] {
        processados = k.processados;
        corte = k.corte;
        liberacoes = k.liberacoes;
        espia = k.espia;
        raro = k.raro;
        seguinte = k.seguinte;
        agora = a.agora;
        recarrega();
        juntos = juntos_v.data();
        juntos_fim = juntos + juntos_v.size();
    };
    // The instant of the first occupied wheel slot from agora on, looking as
    // far as tg (a slot found may lie past it); NENHUM when there is none.
    auto ocupada_ate_tg = [&]() -> uint64_t {
        const uint64_t alcance = tg - agora;
        const int32_t r =
            primeira_da_roda(a, agora, alcance < RODA ? static_cast<uint32_t>(alcance) + 1 : RODA);
        return r >= 0 ? cel[r].instante : NENHUM;
    };
    const uint32_t limite = limite_passos(tab.hash.size());
    while (tfinal != 0) {
        if constexpr (SIMPLES && !RAPIDO) {
            if (seguinte != 0 && seguinte < teto()) {  // the next instant is a plain one
                guarda();
                corre_instantes<SIMPLES, VIGIA, BLOCO, ATRASOS, PEQUENO, true>(s, k);
                if (k.acabou) return;
                retoma();
            }
        }
        // The next instant with live events, its cell now in the wheel; its
        // lazily made events are made; cells whose events were all removed
        // are dropped on the way.
        uint32_t t;
        int32_t c;
        if constexpr (RAPIDO) {
            // The known next instant, or the first occupied slot up to tg;
            // any other case goes back to the other loop.
            const uint64_t tn = seguinte != 0 ? seguinte : ocupada_ate_tg();
            seguinte = tn;  // what the other loop takes up, should this one stop here
            if (tn >= limite_rapido) {
                guarda();
                return;
            }
            t = static_cast<uint32_t>(tn);
            c = static_cast<int32_t>(t & RODA_MASCARA);
            if (cel[c].vivos <= 0) {  // its cell is dropped there
                guarda();
                return;
            }
            a.agora = agora = t;
        } else {
            for (;;) {
                // Far cells are all past the wheel, and only the wheel up to tg
                // matters.
                uint64_t tc = seguinte != 0 ? seguinte : ocupada_ate_tg();
                if (tl < tc) tc = tl;
                seguinte = 0;
                const uint64_t tn = tc < tg ? tc : tg;
                if (tn == NENHUM) goto fim_da_corrida;
                t = static_cast<uint32_t>(tn);
                if (t != agora) {
                    a.agora = agora = t;
                    if (tl - t < RODA) {
                        traz_longes(a, t);
                        recarrega();
                    }
                }
                if (tg == tn) {
                    if (a.prox_estim < a.estim.size() && a.estim[a.prox_estim].instante == t)
                        gera_estim_em(s, t);
                    gera_oscil_em(s, t);
                    recarrega();
                    tg = proximo_gerado(a);
                }
                c = static_cast<int32_t>(t & RODA_MASCARA);
                if (cel[c].vivos > 0) break;
                tira_celula(a, c);  // every event removed
                recarrega();
            }
        }
        if (processados >= raro) {
            if (processados >= espia) {
                espia = processados + ESPIA_A_CADA;
                if (tec_espia() == TECLA_ESC) {
                    parada = std::min(t, tfinal);  // all before t is done
                    break;
                }
            }
            if (processados > corte) {  // a release of the batch (more than 20 events)
                corte = processados + 20;
                if (++liberacoes > 50) {
                    liberacoes = 0;
                    if (t != 0) mostra_progresso(tfinal, t, relogio0);
                }
            }
            raro = std::min(corte + 1, espia);
        }
        if (!RAPIDO && t >= tfinal) break;
        // The next search's answer as the wheel stands before the passes (t's
        // own slot marked free on the way: only a general scheduling can open
        // its cell again, and then it is freed after the passes). With the
        // passes' earliest quick output, it gives the next instant by a
        // branch, which the processor predicts: a sparse circuit's next
        // instant then need not wait for the wheel's words that the passes
        // write, unless an output lands earlier.
        uint64_t antes = NENHUM;
        if constexpr (SIMPLES) {
            const uint64_t alcance = tg - t;
            const int32_t r = primeira_depois(a, t,
                                              alcance <= 1     ? 0
                                              : alcance < RODA ? static_cast<uint32_t>(alcance)
                                                               : RODA - 1);
            if (r >= 0) antes = cel[r].instante;
            menor_novo = NENHUM;
        }
        uint32_t i0 = 0;  // where the next pass starts in the cell's gate events
        for (uint32_t passes = 1;; passes++) {
            const uint32_t feitos = passo(c, t, i0);
            processados += feitos;
            if (cel[c].vivos == 0) break;
            if (passes == limite) {
                con_printf(MSG_INSTAVEL, static_cast<unsigned long>(t));
                parada = t;
                goto fim_da_corrida;
            }
            if (passes >= PASSOS_SEM_ESC && tec_espia() == TECLA_ESC) {
                parada = t;
                goto fim_da_corrida;
            }
        }
        {  // the cell goes; what the last pass left is removed pool events
            Celula& x = cel[c];
            const Entrada* p = x.portas.data();
            for (uint32_t i = i0, n = static_cast<uint32_t>(x.portas.size()); i < n; i++)
                if (p[i] < 0) solta_evento(a, evento_da_entrada(p[i]));
            x.portas.clear();  // vivos is 0 already: the passes ended on it
            if (!SIMPLES || menor_novo == 0) a.ocupado[c >> 6] &= ~(uint64_t{1} << (c & 63));
        }
        if constexpr (SIMPLES) {
            // The earlier of the two, as the search would find it.
            if (menor_novo == 0) {
                seguinte = 0;
            } else if (menor_novo < antes) {
                asm volatile("");  // a branch, not a select, which would wait
                seguinte = menor_novo;
            } else {
                seguinte = antes;
            }
        }
    }
fim_da_corrida:
    guarda();
    k.acabou = true;
}

template <bool SIMPLES, bool VIGIA, int32_t BLOCO, int ATRASOS = QUAISQUER, bool PEQUENO = false>
void corre(Simulador& s) {
    Corrida k;
    k.juntos.resize(s.nodos.ramos.size() + CABECA);
    k.maior_fanout = maior_fanout_de_porta(s);
    k.mudados.resize(PEQUENO ? s.nodos.hash.size() + 1 : 0);
    k.relogio0 = relogio_ticks();
    k.parada = s.tfinal;
    k.tg = proximo_gerado(s.agenda);
    corre_instantes<SIMPLES, VIGIA, BLOCO, ATRASOS, PEQUENO, false>(s, k);
    s.eventos_processados = k.processados;
    s.alcancado = k.parada;
}

// The run's copies of the values and of the fan-out (nodos.h).
void prepara_tabelas(TabelaNodos& tab) {
    const std::vector<NODO>& hash = tab.hash;
    tab.valores.resize(hash.size());
    for (size_t i = 0; i < hash.size(); i++) tab.valores[i] = hash[i].valor_novo;
    tab.ramos.clear();
    tab.ramos.reserve(tab.fan.size());
    tab.ramo_ini.assign(hash.size() + 1, 0);
    for (size_t k = 0; k < hash.size(); k++) {
        for (int32_t i = tab.fan_ini[k]; i < tab.fan_ini[k + 1]; i++) {
            const NODO& g = hash[tab.fan[i]];
            if (g.oper == OP_OSCILADOR) continue;  // never evaluated
            tab.ramos.push_back(Ramo{tab.fan[i], {g.ent[0], g.ent[1], g.ent[2]}});
        }
        tab.ramo_ini[k + 1] = static_cast<int32_t>(tab.ramos.size());
    }
    tab.ramos.resize(tab.ramos.size() + CABECA);  // read, never evaluated (see corre)
}

// The narrowest copy block (1, 2 or CABECA entries) that holds the fan-out of
// all but a sixteenth of the nodes that drive a gate: each further block of a
// copy is a loop end that mispredicts as often as it is needed, while every
// entry of a block costs a load and a store. A chain or a shift register
// copies one entry a change instead of four.
int32_t bloco_de_copia(const TabelaNodos& tab) {
    int64_t com_fanout = 0, acima_de_1 = 0, acima_de_2 = 0;
    for (size_t n = 0; n + 1 < tab.ramo_ini.size(); n++) {
        const int32_t k = tab.ramo_ini[n + 1] - tab.ramo_ini[n];
        com_fanout += k > 0;
        acima_de_1 += k > 1;
        acima_de_2 += k > 2;
    }
    if (acima_de_1 * 16 <= com_fanout) return 1;
    if (acima_de_2 * 16 <= com_fanout) return 2;
    return CABECA;
}

// The simple form of the run, with the copy block of the circuit (a small one
// gathers little and keeps the widest).
template <bool VIGIA, int ATRASOS>
void corre_simples(Simulador& s) {
    if (s.nodos.hash.size() <= NOS_DE_PEQUENO) return corre<true, VIGIA, CABECA, ATRASOS, true>(s);
    switch (bloco_de_copia(s.nodos)) {
        case 1:
            return corre<true, VIGIA, 1, ATRASOS>(s);
        case 2:
            return corre<true, VIGIA, 2, ATRASOS>(s);
        default:
            return corre<true, VIGIA, CABECA, ATRASOS>(s);
    }
}

template <bool VIGIA>
void corre_simples(Simulador& s, int atrasos) {
    switch (atrasos) {
        case IGUAIS:
            return corre_simples<VIGIA, IGUAIS>(s);
        case CURTOS:
            return corre_simples<VIGIA, CURTOS>(s);
        default:
            return corre_simples<VIGIA, QUAISQUER>(s);
    }
}

// Every value the run can meet lies in 0 to 3 (the nodes' present values,
// the pending and lazily made events: the whole pool is looked at, free
// entries too, as a false "no" only costs speed; gates make nothing else),
// and every gate kind has its row in TABELA_OPERA.
bool valores_simples(const Simulador& s) {
    auto fora = [](int16_t v) { return static_cast<uint16_t>(v) > 3; };
    for (const NODO& q : s.nodos.hash)
        if (fora(q.valor_novo) || q.oper < 0 || q.oper >= 11) return false;
    for (const Evento& e : s.agenda.ev)
        if (fora(e.valor)) return false;
    for (const EventoVisto& e : s.agenda.estim)
        if (fora(e.valor)) return false;
    return true;
}

// The shortest and the longest delay of the gates that the run evaluates, and
// whether each has the same two.
struct Atrasos {
    uint32_t menor = UINT32_MAX, maior = 0;
    bool iguais = true;
};

Atrasos atrasos_das_portas(const TabelaNodos& tab) {
    Atrasos x;
    for (size_t i = 0; i + CABECA < tab.ramos.size(); i++) {
        const NODO& g = tab.hash[tab.ramos[i].porta];
        x.menor = std::min({x.menor, g.tplh, g.tphl});
        x.maior = std::max({x.maior, g.tplh, g.tphl});
        x.iguais = x.iguais && g.tplh == g.tphl;
    }
    return x;
}

// No gate output of the run can fall past 2^32 - 1: the run's instants stay
// under tfinal.
bool sem_estouro(const Simulador& s, const Atrasos& x) {
    return s.tfinal == 0 || s.tfinal - 1 + uint64_t{x.maior} <= UINT32_MAX;
}

}  // namespace

void simula(Simulador& s) {
    if (s.nodos.fan_ini.size() != s.nodos.hash.size() + 1)  // not linked: no fan-out
        s.nodos.fan_ini.assign(s.nodos.hash.size() + 1, 0);
    prepara_tabelas(s.nodos);
    s.eventos_processados = 0;
    tec_renova();
    bool vigia = s.traco != nullptr;
    for (const NODO& q : s.nodos.hash) vigia = vigia || (q.presente && q.constroi == 1);
    const Atrasos atrasos = atrasos_das_portas(s.nodos);
    if (valores_simples(s) && sem_estouro(s, atrasos)) {
        const bool curtos = atrasos.menor >= 1 && atrasos.maior <= RODA - 1;
        const int forma = !curtos ? QUAISQUER : atrasos.iguais ? IGUAIS : CURTOS;
        s.agenda.osc_adiante = osc_pode_adiantar(s);
        if (vigia)
            corre_simples<true>(s, forma);
        else
            corre_simples<false>(s, forma);
    } else {
        corre<false, true, CABECA>(s);
    }
    agenda_limpa(s);
    if (tec_espia() == TECLA_ESC) {
        tec_le();
        con_puts(MSG_INTERROMPIDA);
    }
}
