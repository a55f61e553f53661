// Circuit generator for the benchmarks and the differential test against Icarus Verilog.
//
// Each family is written twice from one gate list: as our own files (NAME.CIR, the
// macros it calls, NAME.ENT) and as one Verilog netlist (NAME.v) of gate primitives
// with #(rise, fall) = (tplh, tphl), the flip-flops expanded into the very NAND
// networks the preprocessor makes of them, the oscillators as always blocks and the
// stimuli as an initial block. Everything is a function of the parameters and the
// seed, so a figure can be reproduced from its command line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class Familia {
    cadeia,     // chain of inverters, its input toggled
    somador,    // ripple-carry adder, one call of the full-adder macro @SOMA per bit
    contador,   // 8-bit ripple counters of flip-flops on one oscillator
    aleatoria,  // wide acyclic random network under random input vectors
    oscilador,  // one 20 ns oscillator driving a few gates, for very long runs
};

struct Parametros {
    Familia familia = Familia::aleatoria;
    int tamanho = 1000;        // gates (cadeia, aleatoria), bits (somador), flip-flops (contador)
    uint32_t tfinal = 100000;  // end of the run, ns
    uint64_t semente = 1;      // seed of every random choice
    uint32_t periodo = 1000;   // ns between input vectors (toggles for cadeia)
    uint32_t atraso_max = 20;  // random delays are 1..atraso_max ns (aleatoria)
    int niveis = 20;           // depth of the random network: bounds its settling time
    bool ff7474 = false;       // contador: D flip-flops instead of JK
    bool dump = false;         // Verilog: $dumpvars of the main module into NAME_iv.vcd
};

struct Arquivo {
    std::string nome;   // file name, no directory
    std::string texto;  // whole contents
};

struct Circuito {
    std::string nome;                 // base name of NAME.CIR, NAME.ENT, NAME.v
    std::vector<Arquivo> arquivos;    // .CIR, the .MAC it calls, .ENT, .v
    std::vector<std::string> sinais;  // labels of the main circuit, named alike on both sides
    int portas = 0;                   // basic gates after expansion (flip-flops count 6 or 9)
    uint32_t tfinal = 0;
};

// One line of a circuit: a library gate (AND2 ... XOR2, OSCILADOR, FF7474, FF7473)
// with its pins in library order, outputs last.
struct Porta {
    std::string tipo;
    std::vector<std::string> pinos;
    uint32_t tphl = 10, tplh = 10;
};

// One record of the stimulus file: at `instante` the input `sinal` takes `valor`.
struct Estimulo {
    uint32_t instante;
    std::string sinal;
    int valor;
};

const char* nome_familia(Familia f);
// false when `nome` names no family.
bool familia_de(const std::string& nome, Familia& f);

Circuito gera(const Parametros& p, const std::string& nome);

// A circuit given line by line, for directed cases. Signals that no line drives
// are the inputs; every signal is a label of the main circuit.
Circuito monta(const std::string& nome, const std::vector<Porta>& portas,
               const std::vector<Estimulo>& estimulos, uint32_t tfinal, bool dump);

// Writes every file of `c` into `dir` (which must exist); false on a write error.
bool grava(const Circuito& c, const std::string& dir);
