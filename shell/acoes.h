// The actions of the commands, one function each, grouped by what they touch.
// Each takes its parameters from lin_process with le_param(',', ')').
#pragma once

struct Sessao;

// Circuit and simulation (cmd_circuito.cpp).
void cmd_ledef(Sessao& s);
void cmd_simula(Sessao& s);
void cmd_tempo(Sessao& s);
void cmd_simset(Sessao& s);
void cmd_setlist(Sessao& s);
void cmd_exam(Sessao& s);
void cmd_atraso(Sessao& s);
void cmd_aleat(Sessao& s);
void cmd_indet(Sessao& s);
void cmd_vcd(Sessao& s);

// Waveform list and display (cmd_ondas.cpp).
void cmd_vis_mais(Sessao& s);
void cmd_vislist(Sessao& s);
void cmd_vis_menos(Sessao& s);
void cmd_visclear(Sessao& s);
void cmd_mostra(Sessao& s);
void cmd_png(Sessao& s);

// Utilities (cmd_util.cpp).
void cmd_mem(Sessao& s);
void cmd_help(Sessao& s);
void cmd_sleep(Sessao& s);
void cmd_dirb(Sessao& s);
void cmd_dirc(Sessao& s);
void cmd_cls(Sessao& s);
void cmd_pause(Sessao& s);
