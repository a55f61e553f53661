// gera_circuito FAMILY SIZE [options]: writes NAME.CIR (+ .MAC), NAME.ENT and NAME.v.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/gerador.h"

namespace {

// Does not return: main and valor call it with no return after it and count on the process ending
// here.
void uso() {
    fprintf(stderr,
            "uso: gera_circuito FAMILIA TAMANHO [-t tfinal] [-s semente] [-p periodo]\n"
            "       [-a atraso_max] [-n niveis] [-o nome] [-d dir] [--ff7474] [--dump]\n"
            "FAMILIA: cadeia somador contador aleatoria oscilador\n");
    exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) uso();
    Parametros p;
    if (!familia_de(argv[1], p.familia)) uso();
    p.tamanho = atoi(argv[2]);
    std::string nome = argv[1], dir = ".";
    for (int i = 3; i < argc; i++) {
        std::string a = argv[i];
        // Takes the word after the current option and moves i onto it, so the loop's own increment
        // lands on the next option: in "-t 500 --dump", i goes from -t to 500, then to --dump.
        auto valor = [&]() -> const char* {
            if (i + 1 >= argc) uso();
            return argv[++i];
        };
        if (a == "-t")
            p.tfinal = strtoul(valor(), nullptr, 10);
        else if (a == "-s")
            p.semente = strtoull(valor(), nullptr, 10);
        else if (a == "-p")
            p.periodo = strtoul(valor(), nullptr, 10);
        else if (a == "-a")
            p.atraso_max = strtoul(valor(), nullptr, 10);
        else if (a == "-n")
            p.niveis = atoi(valor());
        else if (a == "-o")
            nome = valor();
        else if (a == "-d")
            dir = valor();
        else if (a == "--ff7474")
            p.ff7474 = true;
        else if (a == "--dump")
            p.dump = true;
        else
            uso();
    }
    // atoi gives 0 for text that is not a number, so such a size stops here. A zero periodo would
    // keep the stimulus loops of gera at the same instant for ever, and a zero atraso_max would
    // make the random delay draw divide by zero.
    if (p.tamanho <= 0 || p.periodo == 0 || p.atraso_max == 0) uso();
    Circuito c = gera(p, nome);
    if (!grava(c, dir)) {
        perror(dir.c_str());
        return 1;
    }
    printf("%s %d portas %zu sinais tfinal %u\n", c.nome.c_str(), c.portas, c.sinais.size(),
           c.tfinal);
    return 0;
}
