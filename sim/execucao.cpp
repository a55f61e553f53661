#include "sim/execucao.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/relogio.h"
#include "platform/teclado.h"
#include "sim/mensagens.h"
#include "sim/opera.h"
#include "sim/simulador.h"

namespace {

int32_t tira_topo(Agenda& a) {
    int32_t c = a.fila.front();
    std::pop_heap(a.fila.begin(), a.fila.end(),
                  [&a](int32_t x, int32_t y) { return a.cel[x].instante > a.cel[y].instante; });
    a.fila.pop_back();
    return c;
}

// The next instant with live events: makes its oscillator events, drops
// cells whose events were all removed. false when nothing is pending.
bool proximo_instante(Simulador& s, uint32_t& t) {
    Agenda& a = s.agenda;
    for (;;) {
        while (!a.fila.empty() && a.cel[a.fila.front()].vivos == 0) tira_celula(a, tira_topo(a));
        if (!a.osc.empty() &&
            (a.fila.empty() || a.osc.front().t <= a.cel[a.fila.front()].instante)) {
            gera_oscil_em(s, a.osc.front().t);
            continue;
        }
        if (a.fila.empty()) return false;
        t = a.cel[a.fila.front()].instante;
        return true;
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

    int32_t ini = -1, fim = -1;  // the pass: apply every event, drop removed ones
    while (e >= 0) {
        int32_t p = a.ev[e].prox;
        if (a.ev[e].cancelado) {
            solta_evento(a, e);
        } else {
            NODO& q = hash[a.ev[e].ind_nodo];
            q.valor_novo = tab.valores[a.ev[e].ind_nodo] = a.ev[e].valor;
            q.pend_ini = a.ev[e].prox_nodo;  // the node's earliest unapplied event
            if (q.pend_ini < 0) q.pend_fim = -1;
            a.ev[e].prox = -1;
            if (fim >= 0)
                a.ev[fim].prox = e;
            else
                ini = e;
            fim = e;
        }
        e = p;
    }
    uint32_t n = 0;
    for (e = ini; e >= 0; e = a.ev[e].prox, n++) {  // commit each change, evaluate fan-out
        const int16_t ind = a.ev[e].ind_nodo;
        if (int32_t p = a.ev[e].prox; p >= 0) {  // fetch the next event's gates early
            int32_t j = tab.fan_ini[a.ev[p].ind_nodo], fim_j = tab.fan_ini[a.ev[p].ind_nodo + 1];
            for (int k = 0; k < 4 && j < fim_j; k++, j++) __builtin_prefetch(&hash[tab.fan[j]]);
        }
        NODO& q = hash[ind];
        if (q.constroi == 1) grava(s.grav, ind, t, a.ev[e].valor);
        if (s.traco) s.traco->push_back(EventoVisto{t, ind, a.ev[e].valor});
        if (q.valor == q.valor_novo) continue;
        q.valor = q.valor_novo;
        for (int32_t i = tab.fan_ini[ind], fim_fan = tab.fan_ini[ind + 1]; i < fim_fan; i++) {
            int16_t f = tab.fan[i];
            const NODO& g = hash[f];
            if (g.oper == OP_OSCILADOR) continue;
            const int16_t* val = tab.valores.data();
            int16_t v = opera_rapida(val[g.ent[0]], val[g.ent[1]], val[g.ent[2]], g.oper);
            uint32_t quando = t + (v == 0 ? g.tphl : g.tplh);
            if (quando < t) continue;  // past 2^32 - 1: beyond every tfinal
            agenda_poe(s, tab, a, quando, f, v, false);
        }
    }
    if (ini >= 0) {  // processed and recorded: the whole pass goes back to the pool
        a.ev[fim].prox = a.ev_livre;
        a.ev_livre = ini;
    }
    return n;
}

}  // namespace

void simula(Simulador& s) {
    Agenda& a = s.agenda;
    if (s.nodos.fan_ini.size() != s.nodos.hash.size() + 1)  // not linked: no fan-out
        s.nodos.fan_ini.assign(s.nodos.hash.size() + 1, 0);
    s.nodos.valores.resize(s.nodos.hash.size());
    for (size_t i = 0; i < s.nodos.hash.size(); i++)
        s.nodos.valores[i] = s.nodos.hash[i].valor_novo;
    tec_renova();
    uint32_t instante = 0;  // present instant
    uint32_t eventos = 0;   // processed since the last release
    int liberacoes = 0;     // releases since the last progress line
    int32_t relogio0 = relogio_ticks();
    bool fim = false;
    uint32_t t;
    while (!fim && instante < s.tfinal && proximo_instante(s, t) && tec_espia() != TECLA_ESC) {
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
        int32_t c = tira_topo(a);
        for (uint32_t passes = 1;; passes++) {
            eventos += passo(s, c, instante);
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
