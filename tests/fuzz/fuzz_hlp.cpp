// The help file reader: the input as TARVEK.HLP in the start directory, every
// section shown by number and by command name, then the start-up test.
#include <memory>
#include <string_view>

#include "platform/erro.h"
#include "shell/ajuda.h"
#include "shell/comandos.h"
#include "tests/fuzz/apoio.h"

namespace {

// check() ends the program on a changed file through plat_sai, which runs the
// exit work first: work that throws brings the fuzzer back instead.
struct SaidaEvitada {};
void evita_saida() {
    throw SaidaEvitada{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    const std::string& dir = dir_fuzz();
    escreve(dir + "/TARVEK.HLP", std::string_view(reinterpret_cast<const char*>(dados), tam));
    auto t = std::make_unique<TabelaComandos>();
    init_comm(*t);
    // One past the last section as well: a file may hold more than it should.
    for (int i = 0; i <= NUM_COMANDOS + 1; i++) print_help(i);
    for (int i = 1; i <= NUM_COMANDOS; i++) help(*t, t->comm[i].nome);
    help(*t, "nenhum");
    plat_ao_sair(evita_saida);
    try {
        check();
    } catch (const SaidaEvitada&) {
    }
    return 0;
}
