// The state of one run of the simulator: what the original kept in globals,
// owned here for the life of the process and handed to every command.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "display/layout.h"
#include "platform/diretorio.h"
#include "platform/grafico.h"
#include "preproc/preproc.h"
#include "shell/comandos.h"
#include "shell/leitor.h"
#include "sim/simulador.h"

struct Sessao {
    TabelaComandos comandos;         // comm: names and actions, by command number
    Leitor leitor;                   // buffer, lin_process, scratch
    Caminhos caminhos;               // cur_path, cir_path, mac_path, cmd_path
    std::string nome_arquivo;        // the last name formed: "simula" takes its .ENT from it
    std::string nome_cir;            // the circuit file of the last "ledef"
    std::string nome_carregado;      // the circuit file whose netlist the table holds
    uint32_t tinicial = 0;           // start of the display window (its end is sim.tfinal)
    int16_t f_defin = 0;             // 1 once "ledef" loaded a circuit that was not run yet
    bool simulado = false;           // the loaded circuit was run: its transitions can be exported
    uint32_t tfinal_simulado = 0;    // how far that run went: its final time, or where it stopped
    std::string nome_simulado;       // the circuit file of that run
    std::vector<int16_t> gravados;   // the nodes that run recorded, in node order
    std::vector<std::string> ondas;  // the waveform list; its size is top_ond
    Layout tela = layout_de(ADAPTADOR_VGA);  // set at start by video_set
    Preproc pre;                             // lab_princ, ultimo_ind, the gate library
    Simulador sim;                           // the node table, events, tfinal
};

// Start-up and the prompt loop; returns the exit status (15 after "dos").
int tarvek_main();

// Reads TARVEK.CFG from the start directory into s.caminhos.
void config(Sessao& s);

// Runs the command file named by the next parameter ("batch").
void batch(Sessao& s);
