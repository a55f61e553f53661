#include "shell/acoes.h"
#include "shell/sessao.h"

void cmd_mem(Sessao&) {}
void cmd_help(Sessao&) {}
void cmd_sleep(Sessao&) {}
void cmd_dirb(Sessao&) {}
void cmd_dirc(Sessao&) {}
void cmd_cls(Sessao&) {}
void cmd_pause(Sessao&) {}
