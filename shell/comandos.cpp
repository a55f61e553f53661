/*
 * Turns a command line into a number and runs the action stored under that number. cmd_proc strips
 * the spaces, cuts the name off and looks it up, which leaves the parameters in lin_process for
 * the action that proc_comm calls. init_comm has to run first, since the search compares names
 * from the table.
 */
#include "shell/comandos.h"

#include <cstring>

#include "platform/console.h"
#include "platform/teclado.h"
#include "shell/acoes.h"
#include "shell/sessao.h"

namespace {
void nada(Sessao&) {}
void inexistente(Sessao&) {
    con_puts("\nComando inexistente\n\n");
}
}  // namespace

void init_comm(TabelaComandos& t) {
    // A row's position is its command's number, so inserting or moving one breaks CMD_DOS,
    // CMD_BATCH and CMD_VAZIO.
    static constexpr Comando tabela[NUM_COMANDOS + 1] = {
        {nullptr, inexistente},
        {"ledefin", nada},
        {"preproc", nada},
        {"ledef", cmd_ledef},
        {"simula", cmd_simula},
        {"tsimula", nada},
        {"vis", nada},
        {"vis+", cmd_vis_mais},
        {"vislist", cmd_vislist},
        {"vis-", cmd_vis_menos},
        {"visclear", cmd_visclear},
        {"tempo", cmd_tempo},
        {"simset", cmd_simset},
        {"simclear", nada},
        {"mem", cmd_mem},
        {"dos", nada},  // ends the program at the prompt; nothing in a command file
        {"mostra", cmd_mostra},
        {"setlist", cmd_setlist},
        {"help", cmd_help},
        {"sleep", cmd_sleep},
        {"dirb", cmd_dirb},
        {"dirc", cmd_dirc},
        {"exam", cmd_exam},
        {"atraso", cmd_atraso},
        {"aleat", cmd_aleat},
        {"batch", nada},  // run by the prompt loop; nothing in a command file
        {"apres", nada},
        {"indet", cmd_indet},
        {"cls", cmd_cls},
        {"", nada},
        {"pause", cmd_pause},
        {"vcd", cmd_vcd},
        {"png", cmd_png},
    };
    for (int i = 0; i <= NUM_COMANDOS; i++) t.comm[i] = tabela[i];
}

int busca_comando(const TabelaComandos& t, const char* nome) {
    // Starts at 1 because entry 0 has a null name, which strcmp cannot take.
    for (int i = 1; i <= NUM_COMANDOS; i++)
        if (strcmp(nome, t.comm[i].nome) == 0) return i;
    return CMD_INEXISTENTE;
}

int cmd_proc(Sessao& s, int tipo) {
    Leitor& l = s.leitor;
    if (tipo == 0 && le_linha("Tarvek> ", l.buffer, TAM_LINHA) < 0) return -1;
    tira_espaco(l);
    if (tipo == 1) con_printf("-- %s\n", l.lin_process);
    // "VIS+(A,B)" leaves "VIS+" in scratch and "A,B)" in lin_process.
    le_param(l, '(', '(');
    // Only the name is lowered; the parameters keep their case.
    for (char* c = l.scratch; *c; c++)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
    return busca_comando(s.comandos, l.scratch);
}

void proc_comm(Sessao& s, int comando) {
    if (comando < 0 || comando > NUM_COMANDOS) comando = CMD_INEXISTENTE;
    s.comandos.comm[comando].acao(s);
}
