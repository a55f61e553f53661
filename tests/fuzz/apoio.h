// Support of the fuzz targets. Each target feeds one input to one reader the
// way the program would, inside a private directory made once per process,
// with the console silenced, no keyboard, a fixed clock and a fatal path that
// throws; so a run depends on its bytes alone and can never end the process.
//
// Every target defines LLVMFuzzerTestOneInput; it runs under libFuzzer or
// under the replayer (repete.cpp) over the seed folders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Simulador;

// Longest run a target asks for, ns: bounds the work of every input.
inline constexpr uint32_t TFINAL_FUZZ = 10000;

// The private directory, made and set up on the first call (removed at exit).
// Every call enters it again: the readers change directories as they go.
const std::string& dir_fuzz();

// For the length of one input: the private directory entered, and at the end
// the directory the process started in again, so that the fuzzer's relative
// corpus paths still hold between inputs.
struct NaPasta {
    NaPasta() { dir_fuzz(); }
    ~NaPasta();
    NaPasta(const NaPasta&) = delete;
    NaPasta& operator=(const NaPasta&) = delete;
};

// A subdirectory of the private one, made when missing.
std::string subdir_fuzz(const std::string& nome);

// Removes the files of `dir` that the input or an earlier run left there.
void limpa_dir(const std::string& dir);

// Writes `bytes` as the file `caminho`, exactly.
void escreve(const std::string& caminho, std::string_view bytes);

// Several files packed in one input: the first has the name `primeiro` and
// runs to the first line "=== NAME"; each such line opens the next file,
// named NAME. Names are cut to a plain file name (letters, digits, "@#_.-",
// at most 16); an empty one drops its file. At most MAX_PACOTE files.
inline constexpr int MAX_PACOTE = 80;
struct ArquivoPacote {
    std::string nome;
    std::string_view conteudo;
};
std::vector<ArquivoPacote> desempacota(std::string_view entrada, const char* primeiro);

// The engine's promises about the last run, checked after every fuzzed run:
// each node's recorded transitions come in time order, before tfinal, and
// two in a row never hold the same value. Aborts (a finding) when broken.
void confere_gravacoes(const Simulador& s);
