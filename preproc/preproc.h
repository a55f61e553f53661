// Netlist preprocessor: a circuit file (.CIR) with its macro calls into a flat
// netlist file (.PRE) of basic gates, and the top-level label list.
//
// The shell owns one Preproc for the life of the process. A run replaces
// lab_princ, which then stays until the next run: it is the only link between
// the names the user types and the nodes of the loaded netlist.
//
// Directories: the circuit is read and the netlist written in cir_path, macro
// files are opened in mac_path; a run ends in cur_path.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/diretorio.h"
#include "preproc/labels.h"
#include "shell/leitor.h"

inline constexpr int NUM_BIBLIO = 16;        // entries of the gate library
inline constexpr int MAX_NIVEIS_MACRO = 64;  // macro expansions nested at most

struct Preproc {
    std::unique_ptr<Labels> lab_princ;  // top-level labels of the last run; null before one
    int16_t ultimo_ind = 3;             // next node index to hand out
    std::array<const char*, NUM_BIBLIO> biblio{};  // library names by position (init_biblio)
    std::vector<std::string> param;                // the parameters of the line being translated
    std::vector<std::string> macros;               // expansions in progress, outermost first
    bool abandona = false;  // a recursive call was refused: unwind to the top-level line
};

// Preprocesses the circuit file `nome` (a name with its extension, as
// muda_nome formed it) from cir_path into the netlist of the same name with
// extension .PRE there, using l for its lines (the shell's tokenizer buffers).
//
// Returns 0 when the circuit needs more than LIMITE_NOS nodes (MSG_LIMITE), or
// when the netlist could not be written whole (MSG_ABERTURA): the message is
// shown, the .PRE is left empty, lab_princ holds only the constants and
// ultimo_ind is 3, so nothing stale can be loaded; the caller must not load.
// Returns 1 otherwise, also when the circuit cannot be opened or the netlist
// not created (the message is shown, labels and counter are kept, and the
// caller goes on as after any run). Every other problem is reported on the
// console when it occurs and the netlist holds what was written.
int preproc(Preproc& p, Leitor& l, const Caminhos& c, const std::string& nome);
