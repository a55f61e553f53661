// The configuration reader: the input as TARVEK.CFG in the start directory,
// read by config, then a command file run with "batch" from the directories
// it named. The start directory holds the layout of the examples
// (circuitos, macros, comandos) with one circuit that needs all three.
//
// Only our directories hold FZ.CIR and FZ.CMD, so whatever the input names,
// nothing is written outside the private directory.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "shell/sessao.h"
#include "tests/fuzz/apoio.h"

namespace {

void monta(const std::string& dir) {
    static bool feito = false;
    if (feito) return;
    feito = true;
    escreve(subdir_fuzz("cfg/circuitos") + "/FZ.CIR", "@FZ(A, B, S)\nOSCILADOR(K)[20, 30]\n");
    escreve(dir + "/circuitos/FZ.ENT", "0 A 0\n0 B 1\n100 A 1\n");
    escreve(subdir_fuzz("cfg/macros") + "/@FZ.MAC", "XOR2(_P1, _P2, _P3)\n");
    escreve(subdir_fuzz("cfg/comandos") + "/FZ.CMD",
            "ledef(FZ)\nsimula(300)\nexam(S)\ndirc\ndirb\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    const std::string dir = subdir_fuzz("cfg");
    monta(dir);
    escreve(dir + "/TARVEK.CFG", std::string_view(reinterpret_cast<const char*>(dados), tam));
    if (chdir(dir.c_str()) != 0) abort();
    auto s = std::make_unique<Sessao>();
    init_comm(s->comandos);
    config(*s);
    strcpy(s->leitor.buffer, "batch(FZ)");
    if (cmd_proc(*s, 1) != CMD_BATCH) abort();
    batch(*s);
    return 0;
}
