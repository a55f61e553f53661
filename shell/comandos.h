// The command table: names, numbers and actions in one place. The number of a
// command is its index here; it also numbers the sections of the help file.
#pragma once

struct Sessao;
struct Leitor;

inline constexpr int NUM_COMANDOS = 32;  // 1 to 30 as always, 31 "vcd", 32 "png"

// Command numbers the shell itself acts on.
enum NumeroComando {
    CMD_INEXISTENTE = 0,
    CMD_DOS = 15,
    CMD_BATCH = 25,
    CMD_VAZIO = 29,  // the empty name: an empty command line
};

using AcaoComando = void (*)(Sessao&);

struct Comando {
    const char* nome;
    AcaoComando acao;  // run by proc_comm; the parameters are still in lin_process
};

// comm: entries 1 to NUM_COMANDOS; entry 0 is never searched.
struct TabelaComandos {
    Comando comm[NUM_COMANDOS + 1];
};

// Fills the table. Called once at start, before any command or help is read.
void init_comm(TabelaComandos& t);

// The number of the command named `nome`, compared byte for byte; 0 when none.
int busca_comando(const TabelaComandos& t, const char* nome);

// Prepares one command line and returns the number of the command it names.
// tipo 0: the line is read from the keyboard after the prompt; tipo 1: the
// line is the one in buffer (from a command file) and is echoed as "-- line".
// Returns -1 when tipo is 0 and the input has ended.
int cmd_proc(Sessao& s, int tipo);

// Runs command `comando` on the parameters left in lin_process.
void proc_comm(Sessao& s, int comando);
