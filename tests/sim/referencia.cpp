/*
 * Simulates gates with one time-ordered linked list of events and keeps a trace, messages and the
 * value changes of chosen nodes. The constructor turns the records into a node table with fan-out
 * lists. init_evento has to come before the stimuli and oscillators, because it starts the list at
 * instant 0 and they are inserted behind its events; gera_oscil also sets the end time that simula
 * needs. While simula applies events, poe_evento queues or cancels the outputs of the gates they
 * reach, and libera records events as it frees them.
 */
#include "tests/sim/referencia.h"

#include <cstdio>

#include "sim/execucao.h"
#include "sim/opera.h"

namespace teste_sim {

Referencia::Referencia(const std::vector<RegistroPre>& pre, int tamanho) : hash(tamanho) {
    for (const RegistroPre& r : pre) {
        Nodo q;
        q.presente = true;
        q.oper = r.oper;
        q.ent[0] = r.e1;
        q.ent[1] = r.e2;
        q.ent[2] = r.e3;
        q.tphl = r.tphl;
        q.tplh = r.tplh;
        hash[r.ind] = q;
    }
    // Nodes 1 and 2 are the constants 0 and 1 that init_evento drives, so a record given for
    // either is wiped here, before its inputs can enter a fan-out list.
    for (int k : {1, 2}) {
        hash[k] = Nodo{};
        hash[k].presente = true;
    }
    for (int i = 1; i < tamanho; i++) {
        if (!hash[i].presente) continue;
        for (int16_t k : hash[i].ent) {
            if (k == 0) continue;
            if (!hash[k].presente) {
                hash[k] = Nodo{};
                hash[k].presente = true;
            }
            hash[k].dest.push_back(static_cast<int16_t>(i));
        }
    }
}

Referencia::~Referencia() {
    while (topo) {
        Ev* p = topo->prox;
        delete topo;
        topo = p;
    }
}

// Returns the list head, which changes only when the list was empty; otherwise t must not precede
// the head, or there is no event to insert after. A forced event skips the cancelling. With alem,
// t has wrapped past 32 bits: the output can still cancel earlier ones but is not queued.
Referencia::Ev* Referencia::poe_evento(uint32_t t, int16_t n, int16_t v, Ev* lista, bool forca,
                                       bool alem) {
    if (!forca) {
        // Inertial: a new evaluation supersedes the node's unapplied gate
        // events; nothing when the value is already on its way (by a gate
        // event: stimuli do not count) or there, unless a stimulus comes
        // after that gate event: then the output is made as well.
        int16_t esperado = hash[n].valor_novo;
        bool depois = false;  // the node's last unapplied event is forced
        for (Ev* p = lista; p; p = p->prox) {
            if (p->ind != n || p->aplicado) continue;
            depois = p->forcado && !p->com_porta;
            if (!depois) esperado = p->valor;
        }
        // The node's value just before this output lands (a gate's event
        // lands after the stimuli of its instant); with so_forcados, once its
        // gate events are superseded. A stimulus that takes the node
        // elsewhere first makes the output needed.
        auto antes = [&](bool so_forcados) {
            int16_t r = hash[n].valor_novo;
            for (Ev* p = lista; p && p->instante <= t; p = p->prox) {
                if (p->ind != n || p->aplicado) continue;
                if (!so_forcados)
                    r = p->valor;
                else if (p->forcado)
                    r = p->valor_estimulo;
            }
            return r;
        };
        const bool presente = v == hash[n].valor_novo;
        // With the node at 0 and a gate event 1 at 10, a new 1 due at 12 leaves the event at 10
        // standing. With a stimulus 1 at 8 and an output 0 due at 10, antes gives 1, so the 0 is
        // queued although the node is 0 now.
        if (v == esperado && (!depois || alem || (presente && antes(false) == v))) return lista;
        // The output only restores the present value: node at 0, gate event 1 at 10, new output 0
        // at 12. The 1 is removed and nothing is queued, so the short pulse vanishes.
        const bool volta = alem || (presente && antes(true) == v);
        for (Ev* p = lista; p && p->prox && v != esperado;) {
            Ev* x = p->prox;
            // Unless the output is dropped, a gate event due exactly at t stays, because the
            // insertion below overwrites it in place.
            const bool sai = x->ind == n && !x->aplicado && (volta || x->instante != t);
            if (sai && !x->forcado) {
                p->prox = x->prox;
                delete x;
                continue;
            }
            if (sai && x->com_porta) {  // the gate's value goes, the stimulus stays
                x->valor = x->valor_estimulo;
                x->com_porta = false;
            }
            p = x;
        }
        if (volta) return lista;
    }
    Ev* novo = new Ev{t, n, v, forca, false, nullptr};
    novo->valor_estimulo = v;
    if (lista == nullptr) return novo;
    Ev* ultimo = nullptr;  // last event not later than t
    for (Ev* p = lista; p && p->instante <= t; p = p->prox) {
        // An applied event cannot be reused: a zero-delay output needs a new event behind it, for
        // the next pass.
        if (p->instante == t && p->ind == n && !p->aplicado) {
            p->valor = v;
            if (forca) {
                p->forcado = true;
                p->com_porta = false;
                p->valor_estimulo = v;
            } else if (p->forcado) {
                // The gate's value wins the tie, while valor_estimulo keeps the stimulus in case a
                // later evaluation cancels the output.
                p->com_porta = true;
            }
            delete novo;
            return lista;
        }
        ultimo = p;
    }
    novo->prox = ultimo->prox;
    ultimo->prox = novo;
    return lista;
}

void Referencia::init_evento() {
    topo = new Ev{0, 1, 0, true, false, nullptr};
    topo->prox = new Ev{0, 2, 1, true, false, nullptr};
}

void Referencia::gera_entrada(const std::vector<RegistroEnt>& ent) {
    for (const RegistroEnt& r : ent)
        if (r.ind > 0 && r.ind < static_cast<int>(hash.size()) && hash[r.ind].presente)
            topo = poe_evento(r.instante, r.ind, r.valor, topo, true);
}

void Referencia::gera_oscil(uint32_t tf) {
    tfinal = tf;
    for (int i = 1; i < static_cast<int>(hash.size()); i++) {
        const Nodo& q = hash[i];
        if (!q.presente || q.oper != 7) continue;
        if (q.tphl == 0 && q.tplh == 0 && tfinal > 0) {
            char m[100];
            snprintf(m, sizeof m, "\nOscilador %i com periodo nulo ignorado\n\n", i);
            saida += m;
            continue;
        }
        uint32_t t = 0;
        // tphl is the time spent at 1 and tplh the time at 0: with 3, 2 and tfinal 7 the events
        // are 1 at 0, 0 at 3, 1 at 5 and 0 at 8. The breaks stop a wrapped t from starting over
        // near 0.
        while (t < tfinal) {
            topo = poe_evento(t, static_cast<int16_t>(i), 1, topo, true);
            if (t + q.tphl < t) break;
            t += q.tphl;
            topo = poe_evento(t, static_cast<int16_t>(i), 0, topo, true);
            if (t + q.tplh < t) break;
            t += q.tplh;
        }
    }
}

void Referencia::libera(Ev* de, Ev* ate) {
    while (de != ate) {
        traco.push_back(EventoVisto{de->instante, de->ind, de->valor});
        Nodo& q = hash[de->ind];
        if (q.constroi == 1 && (q.trans.empty() || q.trans.back().second != de->valor))
            q.trans.emplace_back(de->instante, de->valor);
        Ev* p = de->prox;
        delete de;
        de = p;
    }
    topo = ate;
}

void Referencia::simula() {
    Ev* lista = topo;
    uint32_t instante = 0, cont = 0;
    Ev* livre = lista;
    bool fim = false;
    while (!fim && lista && instante < tfinal) {
        instante = lista->instante;
        if (cont > 20) {
            libera(livre, lista);
            livre = lista;
            cont = 0;
        }
        if (instante >= tfinal) break;
        for (uint32_t passes = 1;; passes++) {
            int n = 0;  // prepara
            // All new values of the instant are set before any gate is evaluated. If one AND input
            // rises as another falls, both evaluations see the final pair and no false 1 is
            // queued. Outputs with zero delay fall outside n and wait for the next pass.
            for (Ev* p = lista; p && p->instante == instante; p = p->prox, n++) {
                hash[p->ind].valor_novo = p->valor;
                p->aplicado = true;
            }
            for (int k = 0; lista && lista->instante == instante && k < n; k++, cont++) {
                Ev* p = lista;  // transita
                Nodo& q = hash[p->ind];
                if (q.valor != q.valor_novo) {
                    q.valor = q.valor_novo;
                    for (int16_t f : q.dest) {  // gera_trans
                        const Nodo& g = hash[f];
                        if (g.oper == 7) continue;
                        auto val = [&](int16_t k2) {
                            return k2 == 0 ? int16_t{2} : hash[k2].valor_novo;
                        };
                        int16_t v = opera(val(g.ent[0]), val(g.ent[1]), val(g.ent[2]), g.oper);
                        uint32_t d = v == 0 ? g.tphl : g.tplh;
                        // The search starts at p, which is never removed, so the returned head can
                        // be ignored.
                        poe_evento(p->instante + d, f, v, p, false, p->instante + d < p->instante);
                    }
                }
                lista = p->prox;
            }
            if (!lista || lista->instante != instante) break;
            // Zero-delay feedback could add events to this instant forever; past the limit the run
            // ends and the unapplied events stay in the list.
            if (passes == limite_passos(hash.size())) {
                char m[100];
                snprintf(m, sizeof m, "\nInstante %lu nao estabiliza: simulacao encerrada\n\n",
                         static_cast<unsigned long>(instante));
                saida += m;
                fim = true;
                break;
            }
        }
    }
    if (cont > 0) libera(livre, lista);
}

std::vector<EventoVisto> Referencia::lista() const {
    std::vector<EventoVisto> r;
    for (Ev* p = topo; p; p = p->prox) r.push_back(EventoVisto{p->instante, p->ind, p->valor});
    return r;
}

}  // namespace teste_sim
