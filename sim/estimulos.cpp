#include "sim/estimulos.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/arquivo.h"
#include "platform/console.h"
#include "sim/mensagens.h"
#include "sim/simulador.h"
#include "sim/texto.h"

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

struct RegistroEnt {
    unsigned long instante;
    const char *ini_nome, *fim_nome;
    int valor;
};

// One record "%lu %ms %i" at p in its plainest form: unsigned decimal instant
// of at most 19 digits and a name, each followed by a blank, and a decimal
// value of at most 9 digits ("0" not followed by a digit or x) that ends at a
// non-digit. The text ends in a NUL. Then moves p past it; otherwise false, p
// at the record, for fscanf to take over (signs, octal, hex, overflow, a NUL,
// the end).
bool le_registro_simples(const char*& p, RegistroEnt& r) {
    const char* i = p;
    unsigned long instante, valor;
    if (!decimal_simples(i, 19, false, instante) || !branco(*i)) return false;
    while (branco(*i)) i++;
    r.ini_nome = i;
    i = fim_da_palavra(i);
    if (i == r.ini_nome || !branco(*i)) return false;
    r.fim_nome = i;
    if (!decimal_simples(i, 9, true, valor)) return false;
    r.instante = instante;
    r.valor = static_cast<int>(valor);
    p = i;
    return true;
}

// What busca answered for names of up to 8 bytes: a stimulus file names the
// same signals over and over, and the labels do not change while it is read.
// Every name is kept (no more than the file has records): a table of fixed
// size let the names of a wide circuit's inputs push each other out.
class NomesLembrados {
   public:
    int16_t busca(const char* nome, size_t tam, BuscaLabel b, const void* contexto) {
        if (tam == 0 || tam > 8) return b(nome, contexto);
        // The bytes, none of them NUL: the name itself, never 0 (a free place).
        uint64_t chave = 0;
        for (size_t i = 0; i < tam; i++)
            chave |= uint64_t{static_cast<unsigned char>(nome[i])} << (8 * i);
        Vaga& v = vagas_[lugar(chave)];
        if (v.chave == chave) return v.ind;
        v = Vaga{chave, b(nome, contexto)};
        const int16_t ind = v.ind;  // v moves when the table grows
        if (++usadas_ * 2 > vagas_.size()) cresce();
        return ind;
    }

   private:
    struct Vaga {
        uint64_t chave = 0;
        int16_t ind = 0;
    };
    // The place of chave, or the free place where it goes.
    size_t lugar(uint64_t chave) const {
        const int desloc = std::countl_zero(vagas_.size()) + 1;  // 64 - log2(size)
        size_t i = static_cast<size_t>((chave * 0x9E3779B97F4A7C15u) >> desloc);
        while (vagas_[i].chave != 0 && vagas_[i].chave != chave) i = (i + 1) & (vagas_.size() - 1);
        return i;
    }
    void cresce() {
        std::vector<Vaga> velhas(vagas_.size() * 2);
        velhas.swap(vagas_);
        for (const Vaga& v : velhas)
            if (v.chave != 0) vagas_[lugar(v.chave)] = v;
    }
    std::vector<Vaga> vagas_ = std::vector<Vaga>(1024);
    size_t usadas_ = 0;
};

// A label that no node answers to (a macro's parameter that its body leaves
// unused) is as unknown to the stimulus file as it is to "exam": 0.
struct BuscaComNodo {
    BuscaLabel busca;
    const void* contexto;
    const TabelaNodos* nodos;
};
int16_t busca_com_nodo(const char* nome, const void* c) {
    const BuscaComNodo& b = *static_cast<const BuscaComNodo*>(c);
    const int16_t ind = b.busca(nome, b.contexto);
    return ind != 0 && nodo_de(*b.nodos, ind) != nullptr ? ind : 0;
}

// "%lu" reads 64 bits here. An instant that 32 bits hold, or a negative one
// that wraps into them as a 32-bit conversion wraps it, is taken; a larger one
// lies past 2^32 - 1, so past every final time: it is never scheduled, rather
// than wrapped round to an early instant.
bool instante_de_32_bits(unsigned long instante) {
    return instante <= UINT32_MAX || instante >= 0ul - UINT32_MAX;
}

}  // namespace

bool gera_entrada(Simulador& s, const std::string& nome, BuscaLabel busca, const void* contexto) {
    // Read as bytes up to a Ctrl-Z: what text mode changes besides (CR LF to
    // LF) turns blanks into blanks, which the record format cannot tell apart,
    // and text mode would hand the bytes over one by one.
    FILE* f = abre_binario(nome);
    if (f == nullptr) {
        con_puts(MSG_ABERTURA);
        return false;
    }
    // Records are gathered, then scheduled in stable instant order: the same
    // list as scheduling them in file order, without searching per record.
    std::vector<EventoVisto> regs;
    NomesLembrados lembrados;
    const BuscaComNodo com_nodo{busca, contexto, &s.nodos};
    auto registra = [&](unsigned long instante, const char* nome_sinal, size_t tam, int valor) {
        const int16_t ind = lembrados.busca(nome_sinal, tam, busca_com_nodo, &com_nodo);
        if (ind == 0) {
            con_puts(MSG_LABEL);
            con_printf("%s\n", nome_sinal);
        } else if (instante_de_32_bits(instante)) {
            regs.push_back(
                EventoVisto{static_cast<uint32_t>(instante), ind, static_cast<int16_t>(valor)});
        }
    };
    {  // the text is let go before the events are made
        // The whole text, then plain records parsed by hand; from the first one
        // that is not plain, fscanf over the rest gives its exact conversions.
        std::string texto;
        const size_t tamanho = le_texto(f, texto, true);
        const char* p = texto.data();
        for (RegistroEnt r; le_registro_simples(p, r);) {
            // The blank after the name, which the record already passed.
            texto[static_cast<size_t>(r.fim_nome - texto.data())] = '\0';
            registra(r.instante, r.ini_nome, static_cast<size_t>(r.fim_nome - r.ini_nome), r.valor);
        }
        const size_t pos = static_cast<size_t>(p - texto.data());
        if (pos < tamanho) {
            FILE* resto = fmemopen(texto.data() + pos, tamanho - pos, "r");
            unsigned long instante;
            char* nome_sinal = nullptr;
            int valor;
            while (resto && fscanf(resto, "%lu %ms %i", &instante, &nome_sinal, &valor) == 3) {
                registra(instante, nome_sinal, strlen(nome_sinal), valor);
                free(nome_sinal);
                nome_sinal = nullptr;
            }
            free(nome_sinal);
            if (resto) fclose(resto);
        }
    }
    if (!std::is_sorted(regs.begin(), regs.end(), [](const EventoVisto& x, const EventoVisto& y) {
            return x.instante < y.instante;
        }))
        std::stable_sort(regs.begin(), regs.end(), [](const EventoVisto& x, const EventoVisto& y) {
            return x.instante < y.instante;
        });
    // Nodes without inputs get no gate events: their stimuli can wait in
    // order until the run reaches them (eventos.h). Otherwise all are made now.
    // Every record names a node: the lookup answers 0 for a label without one.
    const bool tardios = std::all_of(regs.begin(), regs.end(), [&s](const EventoVisto& r) {
        const NODO* q = nodo_de(s.nodos, r.ind_nodo);
        return q->ent[0] == 0 && q->ent[1] == 0 && q->ent[2] == 0;
    });
    if (tardios) {
        Agenda& a = s.agenda;
        a.estim.erase(a.estim.begin(), a.estim.begin() + static_cast<std::ptrdiff_t>(a.prox_estim));
        a.prox_estim = 0;
        if (a.estim.empty()) {
            a.estim = std::move(regs);
        } else {  // after the earlier ones of each instant
            a.estim.insert(a.estim.end(), regs.begin(), regs.end());
            std::stable_sort(
                a.estim.begin(), a.estim.end(),
                [](const EventoVisto& x, const EventoVisto& y) { return x.instante < y.instante; });
        }
    } else {
        for (const EventoVisto& r : regs) poe_evento(s, r.instante, r.ind_nodo, r.valor, 1);
    }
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
    // A run to 0 makes no oscillator event, so none is refused either.
    if (s.tfinal == 0) return;
    std::vector<NODO>& hash = s.nodos.hash;
    for (int32_t i = 1; i < static_cast<int32_t>(hash.size()); i++) {
        const NODO& q = hash[i];
        if (!q.presente || q.oper != OP_OSCILADOR) continue;
        if (q.tphl == 0 && q.tplh == 0) {
            con_printf(MSG_OSC_NULO, i);
            continue;
        }
        a.osc.push_back(Oscil{0, q.tphl, q.tplh, static_cast<int16_t>(i), 1});
        std::push_heap(a.osc.begin(), a.osc.end(), OscDepois{});
    }
}

void osc_segue(Agenda& a) {
    if (!osc_avanca(a.osc.front(), a.tfinal_osc)) {
        std::pop_heap(a.osc.begin(), a.osc.end(), OscDepois{});
        a.osc.pop_back();
    } else {
        desce_topo(a.osc);
    }
}

void gera_oscil_em(Simulador& s, uint32_t t) {
    Agenda& a = s.agenda;
    while (!a.osc.empty() && a.osc.front().t == t) {
        const Oscil& o = a.osc.front();
        agenda_poe(s, s.nodos, a, o.t, o.ind, o.fase, true);
        osc_segue(a);
    }
    if (!a.osc_adiante || a.osc.empty()) return;
    // Half a wheel ahead at most, so that the run's own events still find
    // their cells in it; an instant already in use stops it (its events came
    // first), and the run comes back at the oscillator's next instant. There
    // is one oscillator: it is stepped in a copy, with no heap to keep.
    Oscil o = a.osc.front();
    while (o.t - a.agora < RODA / 2) {
        if (celula_em_uso(a, static_cast<int32_t>(o.t & RODA_MASCARA))) break;
        Celula& x = a.cel[celula_de(a, o.t)];
        x.vivos = 1;
        // The node's pending chain is left empty: nothing but this oscillator
        // ever schedules it, and it reads none of it.
        x.portas.push_back(entrada_rapida(o.ind, o.fase));
        if (!osc_avanca(o, a.tfinal_osc)) {
            a.osc.clear();
            return;
        }
    }
    a.osc.front() = o;
}

bool osc_pode_adiantar(const Simulador& s) {
    const Agenda& a = s.agenda;
    if (a.osc.size() != 1) return false;
    const Oscil& o = a.osc.front();
    auto cabe = [](uint32_t d) { return d >= 1 && d < RODA / 2; };
    if (!cabe(o.tphl) || !cabe(o.tplh)) return false;
    const NODO* q = nodo_de(s.nodos, o.ind);
    if (q == nullptr || q->pend_ini >= 0 || q->pend_fim != -1) return false;
    for (size_t i = a.prox_estim; i < a.estim.size(); i++)
        if (a.estim[i].ind_nodo == o.ind) return false;
    return true;
}
