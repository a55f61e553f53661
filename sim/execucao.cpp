#include "sim/execucao.h"

#include "platform/console.h"
#include "platform/relogio.h"
#include "platform/teclado.h"
#include "sim/mensagens.h"
#include "sim/opera.h"
#include "sim/simulador.h"

namespace {

// First occupied wheel slot among the instants agora + [0, n) (1 <= n <= RODA),
// scanning from agora on (wrapping); -1 when none. A slot found may lie past
// n within the last word scanned: it is still the first occupied one.
int32_t primeira_da_roda(const Agenda& a, uint32_t n) {
    constexpr uint32_t PALAVRAS = RODA / 64;
    const uint32_t i = a.agora & RODA_MASCARA;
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

// The next instant with live events and its cell (now in the wheel): makes
// its stimulus and oscillator events, drops cells whose events were all
// removed. false when nothing is pending.
bool proximo_instante(Simulador& s, uint32_t& t, int32_t& cel) {
    Agenda& a = s.agenda;
    constexpr uint64_t NENHUM = ~uint64_t{0};
    for (;;) {
        uint64_t te = NENHUM;  // the next lazily made stimulus
        if (a.prox_estim < a.estim.size()) te = a.estim[a.prox_estim].instante;
        uint64_t tg = te;  // the next lazily made events
        if (!a.osc.empty() && a.osc.front().t < tg) tg = a.osc.front().t;
        // Only the wheel up to tg matters (far cells are all past the wheel).
        const uint64_t alcance = tg - a.agora;
        const int32_t r =
            primeira_da_roda(a, alcance < RODA ? static_cast<uint32_t>(alcance) + 1 : RODA);
        uint64_t tc = r >= 0           ? a.cel[r].instante
                      : a.fila.empty() ? NENHUM
                                       : a.cel[a.fila.front()].instante;
        const uint64_t tn = tc < tg ? tc : tg;
        if (tn == NENHUM) return false;
        t = static_cast<uint32_t>(tn);
        if (t != a.agora) avanca_agora(a, t);
        if (tg == tn) {
            if (te == tn) gera_estim_em(s, t);
            gera_oscil_em(s, t);
        }
        cel = static_cast<int32_t>(t & RODA_MASCARA);
        if (a.cel[cel].vivos > 0) return true;
        tira_celula(a, cel);  // every event removed
    }
}

// One pass over the events now in cell c (instant t); returns how many it
// processed.
uint32_t passo(Simulador& s, int32_t c, uint32_t t) {
    Agenda& a = s.agenda;
    TabelaNodos& tab = s.nodos;
    std::vector<NODO>& hash = tab.hash;
    int32_t e = a.cel[c].ini;
    a.cel[c].ini = a.cel[c].fim = a.cel[c].fim_fixos = -1;
    a.cel[c].vivos = 0;

    // The pass: apply every event, unlink removed ones (rare) in place; the
    // cell's FIFO ends in -1, so what is left is the list ini .. fim.
    int32_t ini = e, fim = -1;
    int32_t* liga = &ini;  // the link that points at e
    while (e >= 0) {
        Evento& x = a.ev[e];
        const int32_t p = x.prox;
        if (x.cancelado) {
            *liga = p;
            solta_evento(a, e);
        } else {
            NODO& q = hash[x.ind_nodo];
            q.valor_novo = tab.valores[x.ind_nodo] = x.valor;
            q.pend_ini = x.prox_nodo;  // the node's earliest unapplied event
            if (q.pend_ini < 0) q.pend_fim = -1;
            liga = &x.prox;
            fim = e;
        }
        e = p;
    }
    // The tables the loop reads do not move during a run; the event pool may
    // (agenda_poe can grow it), so it is always reached through a.ev.
    NODO* const nodos = hash.data();
    const int16_t* const val = tab.valores.data();
    const Ramo* const ramos = tab.ramos.data();
    const int32_t* const ramo_ini = tab.ramo_ini.data();
    uint32_t n = 0;
    for (e = ini; e >= 0; e = a.ev[e].prox, n++) {  // commit each change, evaluate fan-out
        const int16_t ind = a.ev[e].ind_nodo;
        NODO& q = nodos[ind];
        if (q.constroi == 1) grava(s.grav, ind, t, a.ev[e].valor);
        if (s.traco) s.traco->push_back(EventoVisto{t, ind, a.ev[e].valor});
        if (q.valor == q.valor_novo) continue;
        q.valor = q.valor_novo;
        for (const Ramo *r = ramos + ramo_ini[ind], *fim_r = ramos + ramo_ini[ind + 1]; r < fim_r;
             r++) {
            const int16_t v = opera_rapida(val[r->ent[0]], val[r->ent[1]], val[r->ent[2]], r->oper);
            const uint32_t quando = t + r->atraso[v != 0];
            if (quando < t) continue;  // past 2^32 - 1: beyond every tfinal
            agenda_poe(s, tab, a, quando, r->porta, v, false);
        }
    }
    if (ini >= 0) {  // processed and recorded: the whole pass goes back to the pool
        a.ev[fim].prox = a.ev_livre;
        a.ev_livre = ini;
    }
    s.eventos_processados += n;
    return n;
}

// Esc pressed? Polls the keyboard only when the budget (instants plus events
// since the last poll) is spent: a poll reads the clock, a few % of a
// one-event instant, and a budget takes microseconds. The first call always
// polls, so an Esc already waiting stops the run before its first instant;
// later, tec_espia asks the system only every few ms anyway and its answer
// does not change in between, so this only delays by microseconds when a
// new Esc is seen.
constexpr int64_t ORCAMENTO_ESPIA = 256;

bool esc_pedido(int64_t& orcamento) {
    if (--orcamento > 0) return false;
    orcamento = ORCAMENTO_ESPIA;
    return tec_espia() == TECLA_ESC;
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
            tab.ramos.push_back(
                Ramo{tab.fan[i], g.oper, {g.ent[0], g.ent[1], g.ent[2]}, {g.tphl, g.tplh}});
        }
        tab.ramo_ini[k + 1] = static_cast<int32_t>(tab.ramos.size());
    }
}

}  // namespace

void simula(Simulador& s) {
    Agenda& a = s.agenda;
    if (s.nodos.fan_ini.size() != s.nodos.hash.size() + 1)  // not linked: no fan-out
        s.nodos.fan_ini.assign(s.nodos.hash.size() + 1, 0);
    prepara_tabelas(s.nodos);
    s.eventos_processados = 0;
    tec_renova();
    uint32_t instante = 0;  // present instant
    uint32_t eventos = 0;   // processed since the last release
    int liberacoes = 0;     // releases since the last progress line
    int32_t relogio0 = relogio_ticks();
    bool fim = false;
    int64_t orcamento = 0;  // see esc_pedido
    uint32_t t;
    int32_t c;
    while (!fim && instante < s.tfinal && proximo_instante(s, t, c) && !esc_pedido(orcamento)) {
        instante = t;
        if (eventos > 20) {  // a release of the batch
            eventos = 0;
            if (++liberacoes > 50) {
                liberacoes = 0;
                if (instante != 0) {
                    float passados = static_cast<float>((relogio_ticks() - relogio0) / 18.2);
                    long double previsto = static_cast<long double>(s.tfinal) / instante * passados;
                    con_printf(MSG_PROGRESSO, static_cast<double>(passados),
                               static_cast<double>(previsto));
                }
            }
        }
        if (instante >= s.tfinal) break;
        for (uint32_t passes = 1;; passes++) {
            const uint32_t feitos = passo(s, c, instante);
            eventos += feitos;
            orcamento -= feitos;
            if (a.cel[c].vivos == 0) break;
            if (passes == LIMITE_PASSOS) {
                con_printf(MSG_INSTAVEL, static_cast<unsigned long>(instante));
                fim = true;
                break;
            }
            if (tec_espia() == TECLA_ESC) {
                fim = true;
                break;
            }
        }
        if (!fim) tira_celula(a, c);
    }
    agenda_limpa(s);
    if (tec_espia() == TECLA_ESC) {
        tec_le();
        con_puts(MSG_INTERROMPIDA);
    }
}
