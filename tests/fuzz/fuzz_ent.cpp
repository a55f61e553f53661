// The stimulus reader: the input as the .ENT file of a fixed circuit that
// holds every gate kind, both flip-flops, a bus, an oscillator and a latch,
// run for a bounded time as "simula" does.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/arquivo.h"
#include "preproc/preproc.h"
#include "sim/simulador.h"
#include "tests/fuzz/apoio.h"

namespace {

constexpr std::string_view CIRCUITO =
    "{ Um de cada: portas, flip-flops, barramento, oscilador e uma trava }\n"
    "OSCILADOR(CK)[30, 20]\n"
    "AND3(A, B, C, G1)\n"
    "OR3(A, B, C, G2)[3, 7]\n"
    "NAND3(A, B, C, G3)\n"
    "NOR3(A, B, C, G4)\n"
    "AND2(A, B, G5)\n"
    "OR2(A, B, G6)[0, 0]\n"
    "NAND2(A, B, G7)\n"
    "NOR2(A, B, G8)\n"
    "INV(A, NA)[1, 1]\n"
    "XOR2(A, NA, RISCO)\n"
    "FF7474(CK, CL, PR, D, Q, QN)\n"
    "FF7473(CK, CL, J, K, Q1, NQ1)\n"
    "TRI(A, EA, X)\n"
    "TRIB(B, EB, Y)\n"
    "TRI(C, EC, Z)\n"
    "BUS3(X, Y, Z, BUS)\n"
    "NAND2(S, QB, QA)\n"
    "NAND2(R, QA, QB)\n"
    "@M(A, B, SM)\n";
constexpr std::string_view MACRO = "XOR2(_P1, _P2, T)\nINV(T, _P3)[2, 2]\n";

// The circuit is preprocessed once; its labels are only read afterwards.
const Preproc& circuito(const std::string& dir) {
    static std::unique_ptr<Preproc> p;
    if (!p) {
        escreve(dir + "/F.CIR", CIRCUITO);
        escreve(dir + "/@M.MAC", MACRO);
        p = std::make_unique<Preproc>();
        Leitor l;
        const Caminhos c{dir, dir, dir, dir};
        if (preproc(*p, l, c, "F.CIR") != 1 || !p->lab_princ) abort();
    }
    return *p;
}

// The stimuli as the file format defines them: fscanf record by record,
// each scheduled in file order. gera_entrada must give the same list.
// An instant that 32 bits cannot hold, even as a wrapped negative, lies past
// every final time and is never scheduled.
std::vector<EventoVisto> referencia(const std::string& ent, const Preproc& p) {
    auto s = std::make_unique<Simulador>();
    if (lecirc(*s, ent.substr(0, ent.size() - 3) + "PRE") != 1) abort();
    interliga(*s);
    init_evento(*s);
    FILE* f = abre_texto(ent);
    unsigned long instante;
    char* nome = nullptr;
    int valor;
    while (fscanf(f, "%lu %ms %i", &instante, &nome, &valor) == 3) {
        const bool cabe = instante <= 0xFFFFFFFFul || -instante <= 0xFFFFFFFFul;
        if (int16_t ind = busca_label(nome, p.lab_princ.get()); ind != 0 && cabe)
            poe_evento(*s, static_cast<uint32_t>(instante), ind, static_cast<int16_t>(valor), 1);
        free(nome);
        nome = nullptr;
    }
    free(nome);
    fecha(f);
    return pendentes(*s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    const std::string dir = subdir_fuzz("ent");
    const Preproc& p = circuito(dir);
    escreve(dir + "/F.ENT", std::string_view(reinterpret_cast<const char*>(dados), tam));
    auto s = std::make_unique<Simulador>();
    if (lecirc(*s, dir + "/F.PRE") != 1) abort();
    interliga(*s);
    init_evento(*s);
    if (!gera_entrada(*s, dir + "/F.ENT", busca_label, p.lab_princ.get())) abort();
    if (pendentes(*s) != referencia(dir + "/F.ENT", p)) {
        fprintf(stderr, "gera_entrada difere da leitura registro a registro\n");
        abort();
    }
    s->tfinal = TFINAL_FUZZ;
    gera_oscil(*s);
    simula(*s);
    confere_gravacoes(*s);
    return 0;
}
