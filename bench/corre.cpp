// corre NAME TFINAL [--registra | --conta]: preprocesses NAME.CIR of the working
// directory, loads it, reads NAME.ENT and simulates to TFINAL, as "ledef" and
// "simula" do, and prints the engine's figures on one line of the standard error
// (the standard output has the engine's own messages and progress lines):
//   eventos N preproc S carga S entrada S simula S
// entrada: the pending list made and NAME.ENT read; simula: the oscillators
// set up and the run, what bench_motor times.
// N is the engine's count of processed events (-1 if it kept none); --conta gives
// it instead from the trace of released events, as a check, and adds
// "instantes N", the instants that processed one at least (memory and time grow
// with it, so its figures are not the engine's). Recording is off unless --registra is given, so
// the figures are those of the engine, not of the transition lists (the Verilog
// side dumps nothing either).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/contagem.h"
#include "platform/diretorio.h"
#include "preproc/preproc.h"
#include "shell/leitor.h"
#include "sim/simulador.h"

namespace {

double segundos_desde(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "uso: corre NOME TFINAL [--registra | --conta]\n");
        return 2;
    }
    const std::string nome = argv[1];
    const uint32_t tfinal = static_cast<uint32_t>(strtoul(argv[2], nullptr, 10));
    const bool registra = argc > 3 && strcmp(argv[3], "--registra") == 0;
    const bool conta = argc > 3 && strcmp(argv[3], "--conta") == 0;

    std::string dir = dir_atual();
    Caminhos c{dir, dir, dir, dir};
    Leitor l;
    static Preproc p;
    static Simulador s;
    std::vector<EventoVisto> traco;

    auto t0 = std::chrono::steady_clock::now();
    if (!preproc(p, l, c, nome + ".CIR")) return 1;
    double t_pre = segundos_desde(t0);

    t0 = std::chrono::steady_clock::now();
    if (lecirc(s, nome + ".PRE") != 1) return 1;
    interliga(s);
    if (!registra) poe_constroi(s, 0);
    if (conta) s.traco = &traco;
    double t_carga = segundos_desde(t0);

    t0 = std::chrono::steady_clock::now();
    init_evento(s);
    if (!gera_entrada(s, nome + ".ENT", busca_label, p.lab_princ.get())) return 1;
    double t_entrada = segundos_desde(t0);

    t0 = std::chrono::steady_clock::now();
    s.tfinal = tfinal;
    gera_oscil(s);
    simula(s);
    double t_sim = segundos_desde(t0);

    long long n = conta ? static_cast<long long>(traco.size()) : eventos_de(s);
    fprintf(stderr, "eventos %lld preproc %.4f carga %.4f entrada %.4f simula %.4f", n, t_pre,
            t_carga, t_entrada, t_sim);
    if (conta) {  // the trace is in time order: its instants are where the time changes
        long long instantes = 0;
        for (size_t i = 0; i < traco.size(); i++)
            instantes += i == 0 || traco[i].instante != traco[i - 1].instante;
        fprintf(stderr, " instantes %lld", instantes);
    }
    fprintf(stderr, "\n");
    return 0;
}
