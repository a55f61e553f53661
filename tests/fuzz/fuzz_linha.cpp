// The command line reader: the input as a command file (read line by line as
// "batch" reads it) and then as typed at the prompt (the keyboard queue), each
// line prepared by cmd_proc and run by proc_comm in a fresh session, over a
// directory that holds two small circuits, their stimuli and a command file.
//
// Left out, because no input reaches what they do: "sleep" (waits 3 s) and
// "cls" (clears the real terminal). "mostra" draws into pictures (no window)
// and takes its keys and zoom answers from the rest of the input.
// Commands that write a file named by the line run only with a plain name, so
// that every file written stays in the private directory; "simula" runs only
// up to TFINAL_FUZZ.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/arquivo.h"
#include "platform/teclado.h"
#include "shell/numeros.h"
#include "shell/sessao.h"
#include "tests/fuzz/apoio.h"

namespace {

constexpr const char* FIXOS[][2] = {
    {"C.CIR",
     "{ Somador com uma macro, tres estados e um oscilador }\n"
     "@MEIA(A, B, S1, C1)\n"
     "@MEIA(S1, CIN, S, C2)\n"
     "OR2(C1, C2, COUT)[4, 6]\n"
     "TRI(S, EN, BUS)\n"
     "OSCILADOR(CK)[25, 25]\n"
     "FF7474(CK, CL, /1, QN, Q, QN)\n"},
    {"@MEIA.MAC", "XOR2(_P1, _P2, _P3)\nAND2(_P1, _P2, _P4)\n"},
    {"C.ENT", "0 A 0\n0 B 0\n0 CIN 0\n0 EN 1\n0 CL 0\n100 A 1\n120 CL 1\n200 B 1\n300 CIN 1\n"},
    {"K.CIR", "OSCILADOR(K)[1, 1]\nINV(K, NK)[0, 0]\nNAND2(NK, R, R)[0, 0]\n"},
    {"B.CMD", "ledef(C)\nsimula(500)\nexam(S, COUT)\nvcd(C)\n"},
};

bool pode_rodar(const Sessao& s, int comando) {
    switch (comando) {
        case 19:  // sleep
        case 28:  // cls
            return false;
        case 3:   // ledef
        case 25:  // batch
        case 31:  // vcd
        case 32:  // png
            return strchr(s.leitor.lin_process, '/') == nullptr;
        case 4: {  // simula
            Leitor copia = s.leitor;
            le_param(copia, ',', ')');
            return valor_numero(copia.scratch) <= TFINAL_FUZZ;
        }
        default:
            return true;
    }
}

std::unique_ptr<Sessao> nova_sessao(const std::string& dir) {
    auto s = std::make_unique<Sessao>();
    init_comm(s->comandos);
    s->caminhos = Caminhos{dir, dir, dir, dir};
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    setenv("TARVEK_TELA", "png", 1);
    const std::string dir = subdir_fuzz("linha");
    limpa_dir(dir);
    for (const auto& f : FIXOS) escreve(dir + "/" + f[0], f[1]);
    const std::string_view bytes(reinterpret_cast<const char*>(dados), tam);

    // As a command file.
    escreve(dir + "/L.TXT", bytes);
    {
        auto s = nova_sessao(dir);
        FILE* f = abre_texto(dir + "/L.TXT");
        int fim;
        do {
            fim = le_buffer(s->leitor, f);
            int n = cmd_proc(*s, 1);
            if (pode_rodar(*s, n)) proc_comm(*s, n);
        } while (fim != 1);
        fecha(f);
    }

    // As typed: the rest of the input stays queued as keys while each command
    // runs, so an Esc in it can stop a run.
    {
        auto s = nova_sessao(dir);
        tec_esvazia();
        tec_injeta(bytes.data(), bytes.size());
        for (int n; (n = cmd_proc(*s, 0)) >= 0 && n != CMD_DOS;) {
            if (!pode_rodar(*s, n)) continue;
            if (n == CMD_BATCH)
                batch(*s);
            else
                proc_comm(*s, n);
        }
        tec_esvazia();
    }
    return 0;
}
