// The circuit reader: a .CIR with its macro files through the preprocessor,
// then its netlist loaded, linked and run for a bounded time, as "ledef" and
// "simula" do.
//
// Input: the text of C.CIR, then any files it needs, each opened by a line
// "=== NAME" (apoio.h): "=== @M.MAC", "=== #LIB.MAC", "=== C.ENT".
#include <sys/stat.h>

#include <memory>
#include <string_view>

#include "preproc/preproc.h"
#include "sim/simulador.h"
#include "tests/fuzz/apoio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    const std::string dir = subdir_fuzz("cir");
    limpa_dir(dir);
    for (const ArquivoPacote& a :
         desempacota(std::string_view(reinterpret_cast<const char*>(dados), tam), "C.CIR"))
        escreve(dir + "/" + a.nome, a.conteudo);

    auto l = std::make_unique<Leitor>();
    auto p = std::make_unique<Preproc>();
    const Caminhos c{dir, dir, dir, dir};
    if (preproc(*p, *l, c, "C.CIR") == 0) return 0;  // refused: nothing to load
    auto s = std::make_unique<Simulador>();
    if (lecirc(*s, dir + "/C.PRE") != 1) return 0;
    interliga(*s);
    init_evento(*s);
    struct stat st;
    if (stat((dir + "/C.ENT").c_str(), &st) == 0)
        gera_entrada(*s, dir + "/C.ENT", busca_label, p->lab_princ.get());
    s->tfinal = TFINAL_FUZZ;
    gera_oscil(*s);
    simula(*s);
    confere_gravacoes(*s);
    return 0;
}
