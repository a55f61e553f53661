#include "shell/acoes.h"
#include "shell/sessao.h"

void cmd_ledef(Sessao&) {}
void cmd_simula(Sessao&) {}
void cmd_tempo(Sessao&) {}
void cmd_simset(Sessao&) {}
void cmd_setlist(Sessao&) {}
void cmd_exam(Sessao&) {}
void cmd_atraso(Sessao&) {}
void cmd_aleat(Sessao&) {}
void cmd_indet(Sessao&) {}
void cmd_vcd(Sessao&) {}
