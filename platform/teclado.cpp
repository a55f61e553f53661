#include "platform/teclado.h"

#include <editline/readline.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/erro.h"

namespace {

// Bytes read from standard input and not yet taken, in order.
std::string fila;
size_t frente = 0;
bool fim_entrada = false;

enum class Modo { indefinido, terminal, fluxo };
Modo modo = Modo::indefinido;

termios termo_original;
bool termo_cru = false;

// Time of the last look at the system for new keys.
std::chrono::steady_clock::time_point ultima_espia{};
constexpr auto INTERVALO_ESPIA = std::chrono::milliseconds(5);

size_t disponivel() { return fila.size() - frente; }

void compacta() {
    if (frente > 4096 && frente * 2 > fila.size()) {
        fila.erase(0, frente);
        frente = 0;
    }
}

void restaura_termo() {
    if (termo_cru) {
        tcsetattr(STDIN_FILENO, TCSANOW, &termo_original);
        termo_cru = false;
    }
}

void ao_sinal(int sinal) {
    restaura_termo();
    signal(sinal, SIG_DFL);
    raise(sinal);
}

Modo modo_atual() {
    if (modo == Modo::indefinido) {
        const char* t = getenv("TARVEK_TECLADO");
        bool forca_fluxo = t && strcmp(t, "stdin") == 0;
        modo = (!forca_fluxo && isatty(STDIN_FILENO)) ? Modo::terminal : Modo::fluxo;
        if (modo == Modo::terminal) {
            tcgetattr(STDIN_FILENO, &termo_original);
            plat_ao_sair(restaura_termo);
            signal(SIGINT, ao_sinal);
            signal(SIGTERM, ao_sinal);
            signal(SIGHUP, ao_sinal);
        }
    }
    return modo;
}

void modo_cru() {
    if (termo_cru) return;
    termios t = termo_original;
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    termo_cru = true;
}

// Reads what standard input has; waits for it only when `espera`.
void enche(bool espera) {
    if (fim_entrada) return;
    if (!espera) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return;
    }
    char bloco[4096];
    ssize_t n;
    do {
        n = read(STDIN_FILENO, bloco, sizeof bloco);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        fim_entrada = true;
        return;
    }
    compacta();
    fila.append(bloco, static_cast<size_t>(n));
}

unsigned char byte_em(size_t i) { return static_cast<unsigned char>(fila[frente + i]); }

// Length and code of the key at the front of the queue. An escape sequence of
// the terminal counts as one key when it is whole in the queue.
int tecla_na_frente(size_t* tamanho) {
    unsigned char c = byte_em(0);
    *tamanho = 1;
    if (c == 0x1b && disponivel() >= 3 && (byte_em(1) == '[' || byte_em(1) == 'O')) {
        switch (byte_em(2)) {
            case 'A': *tamanho = 3; return TECLA_CIMA;
            case 'B': *tamanho = 3; return TECLA_BAIXO;
            case 'C': *tamanho = 3; return TECLA_DIREITA;
            case 'D': *tamanho = 3; return TECLA_ESQUERDA;
            default: break;
        }
    }
    return codigo_tecla(c);
}

// The line editor's input, with what was typed ahead put in front of it.
std::string pre_texto;
int insere_pre_texto() {
    if (!pre_texto.empty()) {
        rl_insert_text(pre_texto.c_str());
        pre_texto.clear();
    }
    return 0;
}

// At a terminal: one line from the editor into the queue.
void linha_do_editor(const char* prompt) {
    restaura_termo();
    // Keys typed ahead during a run start the line, where they can be edited.
    pre_texto.assign(fila, frente, std::string::npos);
    fila.clear();
    frente = 0;
    rl_pre_input_hook = insere_pre_texto;
    con_flush();
    char* linha = readline(prompt);
    if (!linha) {
        fim_entrada = true;
        return;
    }
    if (*linha) add_history(linha);
    fila.append(linha);
    fila.push_back('\n');
    free(linha);
}

}  // namespace

bool tec_terminal() { return modo_atual() == Modo::terminal; }

int codigo_tecla(unsigned char c) {
    // Scan codes of the PC keyboard for the keys a user of the programs types.
    static const char linha1[] = "1234567890-=";    // 0x02..0x0D
    static const char linha2[] = "qwertyuiop[]";    // 0x10..0x1B
    static const char linha3[] = "asdfghjkl;'`";    // 0x1E..0x29
    static const char linha4[] = "\\zxcvbnm,./";    // 0x2B..0x35
    switch (c) {
        case 0x1b: return TECLA_ESC;
        case '\n':
        case '\r': return TECLA_ENTER;
        case '\b':
        case 0x7f: return 0x0E08;
        case '\t': return 0x0F09;
        case ' ': return 0x3920;
        default: break;
    }
    int minuscula = tolower(c);
    struct { const char* teclas; int primeiro; } linhas[] = {
        {linha1, 0x02}, {linha2, 0x10}, {linha3, 0x1E}, {linha4, 0x2B}};
    for (auto& l : linhas)
        if (const char* p = strchr(l.teclas, minuscula); p && minuscula)
            return ((l.primeiro + static_cast<int>(p - l.teclas)) << 8) | c;
    return c;
}

int le_linha(const char* prompt, char* buf, int max) {
    bool terminal = modo_atual() == Modo::terminal;
    if (disponivel() == 0 && !fim_entrada && terminal) {
        linha_do_editor(prompt);
    } else {
        con_puts(prompt);
        con_flush();
    }
    int n = 0;
    for (;;) {
        if (disponivel() == 0) {
            if (fim_entrada) break;
            if (terminal) {
                // A line typed ahead without its end: the editor finishes it.
                std::string parcial(buf, static_cast<size_t>(n));
                n = 0;
                pre_texto = parcial;
                fila.clear();
                frente = 0;
                restaura_termo();
                rl_pre_input_hook = insere_pre_texto;
                char* linha = readline("");
                if (!linha) {
                    fim_entrada = true;
                    fila = parcial;
                } else {
                    if (*linha) add_history(linha);
                    fila = linha;
                    fila.push_back('\n');
                    free(linha);
                }
                frente = 0;
                continue;
            }
            enche(true);
            continue;
        }
        char c = fila[frente];
        if (c == '\n') {
            frente++;
            buf[n] = '\0';
            return n;
        }
        if (n >= max) break;
        buf[n++] = c;
        frente++;
    }
    buf[n] = '\0';
    if (n == 0 && fim_entrada && disponivel() == 0) return -1;
    return n;
}

void tec_renova() { ultima_espia = {}; }

int tec_espia() {
    if (disponivel() == 0) {
        if (fim_entrada) return 0;
        auto agora = std::chrono::steady_clock::now();
        if (agora - ultima_espia < INTERVALO_ESPIA) return 0;
        ultima_espia = agora;
        if (modo_atual() == Modo::terminal) modo_cru();
        enche(false);
        if (disponivel() == 0) return 0;
    }
    size_t tam;
    return tecla_na_frente(&tam);
}

int tec_le() {
    if (modo_atual() == Modo::terminal) modo_cru();
    while (disponivel() == 0) {
        if (fim_entrada) return TECLA_ESC;
        enche(true);
    }
    // A lone Esc at a terminal may be the start of an arrow key still arriving.
    if (byte_em(0) == 0x1b && disponivel() < 3 && modo_atual() == Modo::terminal) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 30) > 0) enche(false);
    }
    size_t tam;
    int codigo = tecla_na_frente(&tam);
    frente += tam;
    return codigo;
}

bool le_numero(const char* prompt, unsigned long* valor) {
    char linha[100];
    // As scanf: blank lines are passed over while it looks for the number.
    for (;;) {
        int n = le_linha(prompt, linha, 99);
        if (n < 0) return false;
        const char* p = linha;
        while (isspace(static_cast<unsigned char>(*p))) p++;
        if (*p == '\0') {
            prompt = "";
            continue;
        }
        if (*p == '+') p++;
        if (!isdigit(static_cast<unsigned char>(*p))) return false;
        *valor = strtoul(p, nullptr, 10);
        return true;
    }
}

void tec_injeta(const char* bytes, size_t n) { fila.append(bytes, n); }

void tec_esvazia() {
    fila.clear();
    frente = 0;
    fim_entrada = false;
    ultima_espia = {};
}
