#include "platform/impressora.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string comando;      // the spooler's command, when the printer is one
std::string caminho;      // the file or device, when the printer is one
FILE* arquivo = nullptr;  // that file, opened at the first printing
FILE* tubo = nullptr;     // the spooler of the printing under way
bool aberta = false;
struct sigaction sigpipe_antes {};

void ignora_sigpipe() {
    // A spooler that quits gives a failed write, not an ended program.
    struct sigaction ignora {};
    ignora.sa_handler = SIG_IGN;
    sigemptyset(&ignora.sa_mask);
    sigaction(SIGPIPE, &ignora, &sigpipe_antes);
}
void restaura_sigpipe() {
    sigaction(SIGPIPE, &sigpipe_antes, nullptr);
}

FILE* destino() {
    return comando.empty() ? arquivo : tubo;
}

}  // namespace

void imp_abre() {
    imp_fecha();
    const char* s = getenv("LPT1");
    const std::string nome = s && *s ? s : "|lp";
    aberta = true;
    if (nome[0] == '|') {
        comando = nome.substr(1);
        return;
    }
    comando.clear();
    caminho = nome;
}

bool imp_inicia() {
    if (!aberta) imp_abre();
    if (comando.empty()) {
        // Opened, and so emptied, only when something is printed: a run that
        // prints nothing leaves the last run's printing in place.
        if (!arquivo && !caminho.empty()) arquivo = fopen(caminho.c_str(), "wb");
        return arquivo != nullptr;
    }
    if (tubo) return true;
    fflush(nullptr);  // the child must not write our buffers again
    tubo = popen(comando.c_str(), "w");
    // Ignored only once the child is made: an ignored signal stays ignored
    // across exec, and the command's own pipelines need it as a shell has it.
    if (tubo) ignora_sigpipe();
    return tubo != nullptr;
}

bool imp_escreve(const char* s, size_t n) {
    FILE* f = destino();
    if (!f) return false;
    // Flushed line by line, so a printer that fails is seen at the line it failed.
    return fwrite(s, 1, n, f) == n && fflush(f) == 0;
}
bool imp_escreve(const char* s) {
    return imp_escreve(s, strlen(s));
}

bool imp_termina() {
    if (comando.empty()) return arquivo && fflush(arquivo) == 0;
    if (!tubo) return false;
    const int estado = pclose(tubo);
    tubo = nullptr;
    restaura_sigpipe();
    return estado != -1 && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

void imp_fecha() {
    if (tubo) {
        pclose(tubo);
        tubo = nullptr;
        restaura_sigpipe();
    }
    if (arquivo) fclose(arquivo);
    arquivo = nullptr;
    caminho.clear();
    aberta = false;
}
