// The netlist reader: the input as a .PRE file, loaded, linked and run with
// its oscillators for a bounded time.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "sim/simulador.h"
#include "tests/fuzz/apoio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    const std::string& dir = dir_fuzz();
    escreve(dir + "/P.PRE", std::string_view(reinterpret_cast<const char*>(dados), tam));
    auto s = std::make_unique<Simulador>();
    if (lecirc(*s, "P.PRE") != 1) abort();  // the file is there
    interliga(*s);
    // Linking again must rebuild the same fan-out.
    const auto fan = s->nodos.fan;
    const auto fan_ini = s->nodos.fan_ini;
    interliga(*s);
    if (s->nodos.fan != fan || s->nodos.fan_ini != fan_ini) abort();
    init_evento(*s);
    s->tfinal = TFINAL_FUZZ;
    gera_oscil(*s);
    simula(*s);
    confere_gravacoes(*s);
    return 0;
}
