// Commands that load a circuit, set its delays and what is recorded, run it
// and show the result.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "display/vcd.h"
#include "platform/arquivo.h"
#include "platform/console.h"
#include "platform/relogio.h"
#include "preproc/labels.h"
#include "preproc/nomes.h"
#include "preproc/preproc.h"
#include "shell/acoes.h"
#include "shell/mensagens.h"
#include "shell/numeros.h"
#include "shell/sessao.h"
#include "sim/simulador.h"

namespace {

// Leaves the parameter's text in leitor.scratch, where the next call overwrites it; 0 means
// another parameter follows, so the loops below run until the result is non-zero.
int proximo_param(Sessao& s) {
    return le_param(s.leitor, ',', ')');
}

// The node a typed label names, or nullptr when the labels or the table do
// not know it (both are reported as an unknown label).
NODO* nodo_do_label(Sessao& s, const char* nome) {
    // Index 0 is the "not found" answer and no node has it, so it must not reach the table lookup.
    int16_t ind = retorna_ind(nome, s.pre.lab_princ.get());
    return ind == 0 ? nullptr : nodo(s.sim, ind);
}

// Only top-level labels are searched: a node created inside a macro expansion was named in that
// expansion's own list, so it yields null here and lista_nomes counts it as unnamed.
const char* nome_do_nodo(const Sessao& s, int16_t ind) {
    return retorna_lab(ind, s.pre.lab_princ.get());
}

// Prints, in node order, the name of every node that `escolhe` picks, with
// `formato`; returns how many of them have no name.
template <class Escolhe>
int lista_nomes(const Sessao& s, Escolhe escolhe, const char* formato) {
    int sem_nome = 0;
    for (int i = 1; i <= ultimo_ind(s.sim); i++) {
        const NODO* n = nodo(s.sim, static_cast<int16_t>(i));
        if (!n || !escolhe(*n)) continue;
        if (const char* nome = nome_do_nodo(s, static_cast<int16_t>(i)))
            con_printf(formato, nome);
        else
            sem_nome++;
    }
    return sem_nome;
}

}  // namespace

// Takes a circuit through three stages: preproc flattens it to a .PRE, lecirc loads that into the
// node table, and interliga links the nodes. f_defin becomes 1 only after the last one, because
// cmd_simula relies on it to know the table can be run.
void cmd_ledef(Sessao& s) {
    Leitor& l = s.leitor;
    proximo_param(s);
    if (l.scratch[0] == '\0') {
        con_puts(MSG_PARAMETROS);
        return;
    }
    // The name leaves scratch before preproc runs, since preproc reads the circuit through the
    // same Leitor. Typing "soma" gives "soma.CIR" here and "soma.PRE" for the load below.
    s.nome_arquivo = muda_nome(l.scratch, "CIR", ".CIR");
    s.nome_cir = s.nome_arquivo;
    if (preproc(s.pre, l, s.caminhos, s.nome_arquivo) == 0) {
        // Refused: the labels are fresh, so the table goes too (its .PRE was
        // left empty) and the last run can no longer be exported.
        s.f_defin = 0;
        s.simulado = false;
        esvazia_tabela(s.sim);
        s.nome_carregado = s.nome_cir;
        return;
    }
    s.nome_arquivo = muda_nome(s.nome_cir, "PRE", ".PRE");
    // preproc ends in cur_path, so the circuit directory has to be entered again to find the .PRE.
    bool sem_dir = !muda_dir(s.caminhos.cir_path);
    if (sem_dir) con_puts(MSG_SUBDIRETORIO);
    int16_t lido = lecirc(s.sim, s.nome_arquivo);
    muda_dir(s.caminhos.cur_path);
    // A load that failed leaves the previous circuit in the table, and that
    // is what the next run simulates and names.
    if (lido == 1) {
        s.simulado = false;
        s.nome_carregado = s.nome_cir;
    }
    if (sem_dir || lido != 1) {
        // A table read but left unlinked must not be simulated.
        if (lido == 1) s.f_defin = 0;
        return;
    }
    interliga(s.sim);
    s.f_defin = 1;
}

// A run uses up the loaded circuit: f_defin returns to 0, so another "simula" is refused until
// "ledef" succeeds again. The results outlive that through simulado, gravados and the copied name
// and time, which cmd_vcd reads.
void cmd_simula(Sessao& s) {
    Leitor& l = s.leitor;
    proximo_param(s);
    if (l.scratch[0] == '\0') {
        con_puts(MSG_PARAMETROS);
        return;
    }
    const uint32_t final = valor_numero(l.scratch);
    init_evento(s.sim);
    if (s.f_defin == 0) {
        con_puts(MSG_SEM_CIRCUITO);
        return;
    }
    s.nome_arquivo = muda_nome(s.nome_arquivo, "ENT", ".ENT");
    if (!muda_dir(s.caminhos.cir_path)) con_puts(MSG_SUBDIRETORIO);
    // A failure here leaves f_defin at 1, so the command can be repeated without loading again,
    // and the earlier tfinal is still in place because the new one is stored only afterwards.
    if (!gera_entrada(s.sim, s.nome_arquivo, busca_label, s.pre.lab_princ.get())) {
        muda_dir(s.caminhos.cur_path);
        return;
    }
    s.sim.tfinal = final;
    gera_oscil(s.sim);
    simula(s.sim);
    s.f_defin = 0;
    s.simulado = true;
    // Copied because "tempo" and the zoom of "mostra" change sim.tfinal later, and the export must
    // keep the extent of this run.
    s.tfinal_simulado = s.sim.alcancado;
    s.nome_simulado = s.nome_carregado;
    s.gravados.clear();  // what the export shows, whatever "simset" says later
    for (int i = 1; i <= ultimo_ind(s.sim); i++)
        if (const NODO* n = nodo(s.sim, i); n && n->constroi == 1)
            s.gravados.push_back(static_cast<int16_t>(i));
    // One undetermined node is enough for the warning; "indet" lists them.
    for (int i = 1; i <= ultimo_ind(s.sim); i++) {
        const NODO* n = nodo(s.sim, i);
        if (n && n->valor == 2) {
            con_puts("*** Sinais indeterminados encontrados apos simulacao. ***\n");
            break;
        }
    }
    muda_dir(s.caminhos.cur_path);
}

// An empty first parameter keeps the current start: with tinicial at 100, "(,500)" gives the
// window 100 to 500. An end equal to or below the start is refused and the old end stays.
void cmd_tempo(Sessao& s) {
    Leitor& l = s.leitor;
    int ultimo = proximo_param(s);
    if (l.scratch[0] != '\0') s.tinicial = valor_numero(l.scratch);
    if (!ultimo) {
        proximo_param(s);
        uint32_t v = valor_numero(l.scratch);
        if (v > s.tinicial)
            s.sim.tfinal = v;
        else
            con_puts(MSG_TEMPO_INICIAL);
    }
    con_printf("Tempo: %" PRIu32 " a %" PRIu32 "\n", s.tinicial, s.sim.tfinal);
}

void cmd_simset(Sessao& s) {
    Leitor& l = s.leitor;
    int ultimo;
    do {
        ultimo = proximo_param(s);
        if (strcmp(l.scratch, "todos") == 0) {
            poe_constroi(s.sim, 1);
        } else if (strcmp(l.scratch, "nenhum") == 0) {
            poe_constroi(s.sim, 0);
        } else if (NODO* n = nodo_do_label(s, l.scratch)) {
            n->constroi = 1;
        } else {
            con_puts(MSG_LABEL);
            con_printf("%s\n", l.scratch);
        }
    } while (!ultimo);
}

void cmd_setlist(Sessao& s) {
    int sem_nome = lista_nomes(
        s, [](const NODO& n) { return n.constroi == 1; }, "%s\n");
    if (sem_nome != 0) con_printf("E mais %i gates internos (sem label).\n", sem_nome);
}

void cmd_exam(Sessao& s) {
    Leitor& l = s.leitor;
    int ultimo;
    do {
        ultimo = proximo_param(s);
        if (const NODO* n = nodo_do_label(s, l.scratch))
            con_printf("Onda :%s\ntphl = %" PRIu32 "\ttplh = %" PRIu32 " (nanosegundos)\n",
                       l.scratch, n->tphl, n->tplh);
        else
            con_printf("Label nao encontrado :%s\n", l.scratch);
    } while (!ultimo);
}

// Parameters are label, tphl and tplh; a list that stops early leaves the remaining delays as they
// were, so "(A,20)" changes only tphl.
void cmd_atraso(Sessao& s) {
    Leitor& l = s.leitor;
    int ultimo = proximo_param(s);
    NODO* n = nodo_do_label(s, l.scratch);
    if (!n) {
        con_printf("Label nao encontrado :%s\n", l.scratch);
        return;
    }
    if (ultimo) return;
    ultimo = proximo_param(s);
    n->tphl = valor_numero(l.scratch);
    if (ultimo) return;
    proximo_param(s);
    n->tplh = valor_numero(l.scratch);
}

// Needs four bounds, lowest and highest tphl and then lowest and highest tplh; with fewer, it
// returns before touching a node.
void cmd_aleat(Sessao& s) {
    Leitor& l = s.leitor;
    aleat_semente(hora_do_dia());
    uint32_t v[4];
    for (int i = 0; i < 4; i++) {
        int ultimo = proximo_param(s);
        v[i] = valor_numero(l.scratch);
        if (ultimo && i < 3) return;
    }
    // Both bounds are included: 5 and 8 give a range of 4, remainders 0 to 3 and delays 5 to 8.
    // Bounds 0 and 4294967295 wrap the range to 0, which is refused because the modulo below would
    // divide by zero.
    const uint32_t faixa_hl = v[1] - v[0] + 1u, faixa_lh = v[3] - v[2] + 1u;
    if (faixa_hl == 0 || faixa_lh == 0) {
        con_puts(MSG_PARAMETROS);
        return;
    }
    for (int i = 1; i <= ultimo_ind(s.sim); i++) {
        NODO* n = nodo(s.sim, i);
        // Only nodes with both delays still at 10 are drawn, so values set by "atraso" or an
        // earlier draw are kept unless they are exactly 10 and 10.
        if (!n || n->oper == 7 || n->tphl != 10 || n->tplh != 10) continue;
        n->tphl = v[0] + static_cast<uint32_t>(aleat_proximo()) % faixa_hl;
        n->tplh = v[2] + static_cast<uint32_t>(aleat_proximo()) % faixa_lh;
    }
}

void cmd_indet(Sessao& s) {
    int sem_nome = lista_nomes(
        s, [](const NODO& n) { return n.valor == 2; }, "%s\t");
    if (sem_nome != 0) con_printf("\nE mais %i sinais internos indeterminados", sem_nome);
    con_puts("\n");
}

void cmd_vcd(Sessao& s) {
    Leitor& l = s.leitor;
    proximo_param(s);
    if (!s.simulado) {
        // f_defin tells a circuit that is loaded but not yet run from having none ready.
        con_puts(s.f_defin ? MSG_NAO_SIMULADO : MSG_SEM_CIRCUITO);
        return;
    }
    if (l.scratch[0] == '\0') {
        con_puts(MSG_PARAMETROS);
        return;
    }
    // Not into nome_arquivo, which names the .ENT of the next "simula".
    const std::string nome = muda_nome(l.scratch, "VCD", ".VCD");
    if (!muda_dir(s.caminhos.cir_path)) con_puts(MSG_SUBDIRETORIO);
    FILE* f = cria_texto(nome);
    if (!f) {
        con_puts(MSG_ABERTURA);
    } else {
        // The scope is the circuit's name up to its first dot, "soma" for "soma.CIR"; without a
        // dot, find returns npos and substr keeps the whole name.
        std::string escopo = s.nome_simulado.substr(0, s.nome_simulado.find('.'));
        escreve_vcd(f, s.sim, s.pre.lab_princ.get(), s.gravados, escopo, s.tfinal_simulado);
        // Buffered output may fail only when it is flushed at the close, so the result of fecha is
        // tested too.
        if (!fecha(f)) con_puts(MSG_ABERTURA);
    }
    muda_dir(s.caminhos.cur_path);
}
