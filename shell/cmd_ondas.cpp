#include "shell/acoes.h"
#include "shell/sessao.h"

void cmd_vis_mais(Sessao&) {}
void cmd_vislist(Sessao&) {}
void cmd_vis_menos(Sessao&) {}
void cmd_visclear(Sessao&) {}
void cmd_mostra(Sessao&) {}
void cmd_png(Sessao&) {}
