/*
 * Gives the fuzz targets a shared, process-wide setting and the tools to feed and check their
 * readers. The first dir_fuzz call records the starting directory, makes the private one and sets
 * up the environment; later calls only enter it again and call tec_esvazia. NaPasta wraps one
 * input in that entry and the way back. Packed inputs are split here without copying their
 * contents, and the engine's record is walked after a run.
 */
#include "tests/fuzz/apoio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/console.h"
#include "platform/erro.h"
#include "platform/teclado.h"
#include "sim/simulador.h"

namespace fs = std::filesystem;

namespace {

std::string dir_privado;
std::string dir_inicial;  // where the process started

// Runs from atexit, where an exception would end the process, hence the error_code overload.
void remove_privado() {
    std::error_code ec;
    fs::remove_all(dir_privado, ec);
}

void prepara() {
    // Must be read before the first chdir, since NaPasta's destructor returns here.
    dir_inicial = fs::current_path().string();
    const char* tmp = getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so the template has to be a writable string. An empty
    // TMPDIR counts as unset.
    std::string modelo = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvek-fuzz-XXXXXX";
    if (!mkdtemp(modelo.data())) {
        perror("mkdtemp");
        abort();
    }
    // A non-empty dir_privado is also what tells dir_fuzz that the set-up has been done.
    dir_privado = modelo;
    atexit(remove_privado);

    // Keys and lines come from the queue only: standard input is at its end
    // at once, so nothing can wait for a key.
    setenv("TARVEK_TECLADO", "stdin", 1);
    int nulo = open("/dev/null", O_RDONLY);
    if (nulo >= 0) {
        dup2(nulo, STDIN_FILENO);
        close(nulo);
    }
    setenv("TARVEK_HORA", "36000", 1);  // "aleat" seeds from the time of day
    erro_lanca(true);
    // TARVEK_FUZZ_ECO=1 shows what the readers print, to study one input.
    if (!getenv("TARVEK_FUZZ_ECO")) con_desvia(fopen("/dev/null", "w"));
}

}  // namespace

const std::string& dir_fuzz() {
    if (dir_privado.empty()) prepara();
    if (chdir(dir_privado.c_str()) != 0) {
        perror(dir_privado.c_str());
        abort();
    }
    tec_esvazia();
    return dir_privado;
}

NaPasta::~NaPasta() {
    if (chdir(dir_inicial.c_str()) != 0) perror(dir_inicial.c_str());
}

// libFuzzer writes a crashing input while the reader is still in some
// directory of its own: unless told otherwise, it goes where the run began.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; i++)
        if (std::string_view((*argv)[i]).starts_with("-artifact_prefix=")) return 0;
    // Static, because the new argv points into both objects after this function returns.
    static std::string prefixo = "-artifact_prefix=" + fs::current_path().string() + "/";
    static std::vector<char*> args((*argv), (*argv) + *argc);
    args.push_back(prefixo.data());
    // argv ends in a null that argc leaves out: 3 arguments grow to 5 entries and argc becomes 4.
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

// Goes through dir_fuzz, so it also changes the current directory back to the private one.
std::string subdir_fuzz(const std::string& nome) {
    std::string d = dir_fuzz() + "/" + nome;
    std::error_code ec;
    fs::create_directories(d, ec);
    return d;
}

void limpa_dir(const std::string& dir) {
    std::error_code ec;
    // A missing directory gives an empty loop, not an exception; subdirectories stay.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (!e.is_directory(ec)) fs::remove(e.path(), ec);
}

void escreve(const std::string& caminho, std::string_view bytes) {
    FILE* f = fopen(caminho.c_str(), "wb");
    if (!f) {
        perror(caminho.c_str());
        abort();
    }
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);  // an empty view may hold null
    fclose(f);
}

// The contents are views into `entrada`, which must outlive the result. Repeated names stay
// separate entries.
std::vector<ArquivoPacote> desempacota(std::string_view entrada, const char* primeiro) {
    constexpr std::string_view marca = "=== ";
    constexpr auto nada = std::string_view::npos;
    std::vector<ArquivoPacote> r;
    std::string nome = primeiro;
    size_t ini = 0;  // start of the present file; always a line start
    for (;;) {
        size_t m = entrada.substr(ini).starts_with(marca) ? ini : entrada.find("\n=== ", ini);
        // Steps over the newline, which stays with the file before. With "ab\n=== X\ncd", m goes
        // from 2 to 3, the first file holds "ab\n", and X starts at 9 with "cd".
        if (m != nada && m != ini) m++;
        const size_t fim = m == nada ? entrada.size() : m;
        if (!nome.empty()) r.push_back({nome, entrada.substr(ini, fim - ini)});
        // Dropped files do not count towards the limit.
        if (m == nada || static_cast<int>(r.size()) >= MAX_PACOTE) break;
        const size_t ini_nome = m + marca.size();
        const size_t fim_nome = std::min(entrada.find('\n', ini_nome), entrada.size());
        nome.clear();
        // Other characters are skipped without ending the name, so "a/b c" becomes "abc" and no
        // path separator survives.
        for (char c : entrada.substr(ini_nome, fim_nome - ini_nome)) {
            const bool simples = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                 (c >= '0' && c <= '9') || c == '@' || c == '#' || c == '_' ||
                                 c == '.' || c == '-';
            if (simples && nome.size() < 16) nome += c;
        }
        if (nome == "." || nome == "..") nome.clear();
        // Clamped because a marker line may end the input without a newline, and substr throws
        // past the end; that last file is then empty.
        ini = std::min(fim_nome + 1, entrada.size());
    }
    return r;
}

void confere_gravacoes(const Simulador& s) {
    for (int i = 1; i <= ultimo_ind(s); i++) {
        bool primeiro = true;
        uint32_t t_ant = 0;
        int16_t v_ant = 0;
        percorre_trans(s, static_cast<int16_t>(i), [&](uint32_t t, int16_t v) {
            // Equal times are allowed if the value changes: (5, 0) then (5, 1) passes, (5, 1) then
            // (7, 1) aborts. The first transition is only held against tfinal.
            bool ok = t < s.tfinal && (primeiro || (t >= t_ant && v != v_ant));
            if (!ok) {
                fprintf(stderr,
                        "transicao fora de ordem: nodo %d, (%u, %d) depois de (%u, %d), "
                        "tfinal %u\n",
                        i, t, v, t_ant, v_ant, s.tfinal);
                abort();
            }
            primeiro = false;
            t_ant = t;
            v_ant = v;
        });
    }
}
