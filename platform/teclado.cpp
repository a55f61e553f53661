#include "platform/teclado.h"

#include <editline/readline.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/console.h"
#include "platform/erro.h"
#include "platform/relogio.h"

namespace {

// Bytes not yet taken, in order: standard input in stream mode; at a terminal
// the keys typed while a command ran, after the rest of an editor line.
std::string fila;
size_t frente = 0;
bool fim_entrada = false;
// At a terminal: how many bytes at the front the editor has already shown
// (the rest of a line cut at its maximum). They are taken without the editor.
size_t mostrados = 0;

enum class Modo { indefinido, terminal, fluxo };
Modo modo = Modo::indefinido;

termios termo_original;
volatile sig_atomic_t termo_cru = 0;  // read by ao_continuar

// Time of the last look at the system for new keys.
std::chrono::steady_clock::time_point ultima_espia{};
constexpr auto INTERVALO_ESPIA = std::chrono::milliseconds(5);

size_t disponivel() {
    return fila.size() - frente;
}
unsigned char byte_em(size_t i) {
    return static_cast<unsigned char>(fila[frente + i]);
}

void consome(size_t n) {
    frente += n;
    mostrados = n < mostrados ? mostrados - n : 0;
    if (frente == fila.size()) {
        fila.clear();
        frente = 0;
    } else if (frente > 4096 && frente * 2 > fila.size()) {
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

// No other process group has the terminal (the program is not in the
// background): setting it there would stop the program (SIGTTOU).
bool terminal_nosso() {
    const pid_t frente = tcgetpgrp(STDIN_FILENO);
    return frente < 0 || frente == getpgrp();
}

// At exit and on a fatal signal the editor may own the terminal too: put back
// what was there at start whatever state it is in. In the background the
// modes are the shell's: a kill there ends the program at once.
void restaura_sempre() {
    if (terminal_nosso()) tcsetattr(STDIN_FILENO, TCSANOW, &termo_original);
    termo_cru = false;
}

void ao_sinal(int sinal) {
    restaura_sempre();
    signal(sinal, SIG_DFL);
    raise(sinal);
}

// Keys without echo and without waiting for a line end, as the BIOS buffer
// holds them; signals (Ctrl-C) and output processing stay as they were.
termios termo_de_teclas;
void modo_cru() {
    if (termo_cru) return;
    termo_de_teclas = termo_original;
    termo_de_teclas.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    termo_de_teclas.c_cc[VMIN] = 1;
    termo_de_teclas.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &termo_de_teclas);
    termo_cru = true;
}

bool mesmos_modos(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The keys' modes again, in the foreground, if another program changed them:
// on SIGCONT, and at the run's keyboard polls, as a fg of a job still running
// sends no SIGCONT (byte_do_editor does the same for the editor's modes).
void confere_modos_de_teclas() {
    termios agora;
    if (termo_cru && terminal_nosso() && tcgetattr(STDIN_FILENO, &agora) == 0 &&
        !mesmos_modos(agora, termo_de_teclas))
        tcsetattr(STDIN_FILENO, TCSANOW, &termo_de_teclas);
}

// The editor's own signal handling would pass a signal on to the whole
// process group (a script that started the program dies with it), so it is
// off and the program stops itself: the start modes while stopped.
// Continued in the foreground (fg), the shell having given the terminal its
// own modes, it gets back those in use: the keys' one at a time during a run
// or "pause" here; the editor's, with the line drawn anew, by the editor's
// reader, whose wait a signal ends (byte_do_editor). Continued in the
// background (bg), the terminal is not ours to set; reading it there stops
// the program (SIGTTIN) until fg.
volatile sig_atomic_t redimensiona = 0;
volatile sig_atomic_t continuacoes = 0;
volatile sig_atomic_t voltas = 0;  // continuations and new sizes, for tec_ao_voltar

void ao_continuar(int) {
    const int erro = errno;
    continuacoes = continuacoes + 1;
    voltas = voltas + 1;
    redimensiona = 1;  // the window may have changed while the shell had it
    confere_modos_de_teclas();
    errno = erro;
}

void instala(int sinal, void (*funcao)(int), int flags) {
    struct sigaction acao {};
    acao.sa_handler = funcao;
    acao.sa_flags = flags;
    sigemptyset(&acao.sa_mask);
    sigaction(sinal, &acao, nullptr);
}

// SIGTSTP, and SIGTTIN without SA_RESTART: the editor's read that met it
// returns, so that the line is drawn as soon as the program is back. Where
// no shell can continue it (an orphaned process group) the system does not
// stop the program: its modes go back as they were, and nothing is drawn.
void ao_parar(int sinal) {
    const int erro = errno;
    termios em_uso;
    const bool lido = tcgetattr(STDIN_FILENO, &em_uso) == 0;
    const bool nosso = terminal_nosso();
    if (nosso) tcsetattr(STDIN_FILENO, TCSANOW, &termo_original);
    const sig_atomic_t antes = continuacoes;
    signal(sinal, SIG_DFL);
    sigset_t so_ele;
    sigemptyset(&so_ele);
    sigaddset(&so_ele, sinal);
    sigprocmask(SIG_UNBLOCK, &so_ele, nullptr);
    raise(sinal);  // stopped here; ao_continuar runs on the way back
    instala(sinal, ao_parar, sinal == SIGTTIN ? 0 : SA_RESTART);
    if (continuacoes == antes && nosso && lido) tcsetattr(STDIN_FILENO, TCSANOW, &em_uso);
    errno = erro;
}

void ao_redimensionar(int) {
    redimensiona = 1;
    voltas = voltas + 1;
}

void (*redesenho)() = nullptr;
sig_atomic_t voltas_vistas = 0;

// At a terminal with a screen to keep: waits until a key can be read, drawing
// the screen again whenever the terminal came back or changed size. SIGCONT
// and SIGWINCH come only inside ppoll, so none falls between the look and the
// wait. In the background the read that follows is what stops the program
// (SIGTTIN) until fg; it then ends with EINTR and the look comes again.
void espera_tecla() {
    sigset_t so_eles, antes;
    sigemptyset(&so_eles);
    sigaddset(&so_eles, SIGCONT);
    sigaddset(&so_eles, SIGWINCH);
    sigprocmask(SIG_BLOCK, &so_eles, &antes);
    while (terminal_nosso()) {
        if (voltas != voltas_vistas) {
            voltas_vistas = voltas;
            redesenho();
            con_flush();
        }
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (ppoll(&p, 1, nullptr, &antes) >= 0 || errno != EINTR) break;
    }
    sigprocmask(SIG_SETMASK, &antes, nullptr);
}

// The editor keeps the line as wide characters and gives it back in the
// encoding of LC_CTYPE, so the bytes past ASCII that a UTF-8 terminal sends
// need a UTF-8 one. C.UTF-8 classes and folds bytes exactly as the C locale
// does, so nothing else the program reads changes. Without it such bytes
// are passed over.
void ctype_do_editor() {
    if (!setlocale(LC_CTYPE, "C.UTF-8") && !setlocale(LC_CTYPE, "C.utf8")) setlocale(LC_CTYPE, "C");
}

// The modes the editor set for the line being edited, and what the editor's
// reader has seen of stops since.
bool modos_do_editor = false;
termios termo_do_editor;
sig_atomic_t continuacoes_vistas = 0;
bool esteve_atras = false;  // in the background meanwhile

// The editor's next byte: first the bytes its reader gave back, then the
// keys typed ahead, then the terminal; -1 at the end of input.
std::string guardados;
int byte_do_editor() {
    if (!guardados.empty()) {
        const int c = static_cast<unsigned char>(guardados[0]);
        guardados.erase(0, 1);
        return c;
    }
    if (disponivel() > 0) {
        const int c = byte_em(0);
        consome(1);
        return c;
    }
    // The editor has set its modes by the time it asks the terminal.
    if (!modos_do_editor && tcgetattr(STDIN_FILENO, &termo_do_editor) == 0) {
        modos_do_editor = true;
        continuacoes_vistas = continuacoes;
        esteve_atras = false;
    }
    for (;;) {
        if (redimensiona) {
            redimensiona = 0;
            rl_resize_terminal();
        }
        // Back in the foreground after a stop, or after a fg of a job still
        // running (the shell sends no SIGCONT then), the terminal may have the
        // shell's modes and the shell's lines under the line. Only then: the
        // editor changes its own modes too (Ctrl-V, a quoted key).
        const bool nosso = terminal_nosso();
        if (!nosso) esteve_atras = true;
        if (modos_do_editor && nosso && (continuacoes != continuacoes_vistas || esteve_atras)) {
            continuacoes_vistas = continuacoes;
            esteve_atras = false;
            termios agora;
            if (tcgetattr(STDIN_FILENO, &agora) == 0 && !mesmos_modos(agora, termo_do_editor))
                tcsetattr(STDIN_FILENO, TCSANOW, &termo_do_editor);
            rl_forced_update_display();
        }
        // In the background the read itself is what stops the program: a
        // fg then continues it (the shell sends no SIGCONT to a job that runs,
        // so one waiting in poll would not know that the terminal is its own).
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (nosso && poll(&p, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        unsigned char b;
        const ssize_t n = read(STDIN_FILENO, &b, 1);
        if (n == 1) return b;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

// Whether another byte follows within `ms` milliseconds.
bool segue_byte(int ms) {
    if (!guardados.empty() || disponivel() > 0) return true;
    pollfd p{STDIN_FILENO, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

// A key's sequence (ESC, then `lider` '[' or 'O', `parametros`, `final`) as
// the editor is given it: the sequences it acts on, or ignores without a
// trace, pass; an arrow or Home or End with Shift, Alt or Ctrl is the plain
// key (Ctrl with Left and Right moves by words); any other, which the editor
// would leave in the line in part (PageDown, F5 and up), is dropped.
std::string sequencia_para_o_editor(int lider, const std::string& parametros, int final) {
    const std::string inteira =
        std::string("\x1b") + static_cast<char>(lider) + parametros + static_cast<char>(final);
    if (lider == 'O' || parametros.empty()) return inteira;
    const bool seta = final >= 'A' && final <= 'D';
    if (parametros.rfind("1;", 0) == 0 && (seta || final == 'H' || final == 'F')) {
        if (parametros == "1;5" && (final == 'C' || final == 'D')) return inteira;
        return std::string("\x1b[") + static_cast<char>(final);
    }
    if (final == '~' && parametros.size() == 1 && strchr("1234578", parametros[0])) return inteira;
    return "";
}

// Reads one character for the editor: the keys typed ahead, replayed as
// keystrokes (an Enter typed during a run ends the line, an arrow recalls
// history), then the terminal. -1 is the end of input. An Esc that does not
// open a key's sequence (ESC [ or ESC O) is passed over: the editor would
// take it as a prefix and eat the key after it, and on DOS it did not reach
// the line either. A key's sequence is read whole and given as
// sequencia_para_o_editor says. Bytes past ASCII are gathered into the
// character they encode; those that encode none are passed over, as the
// editor could not give them back.
int tecla_do_editor(FILE*) {
    static mbstate_t estado{};
    for (;;) {
        const int c = byte_do_editor();
        if (c < 0) return -1;
        if (c == 0x1B) {
            // A terminal sends a key's sequence at once: a byte that does not
            // come within 30 ms, or does not fit, is a key of its own.
            auto proximo = [] { return segue_byte(30) ? byte_do_editor() : -2; };
            const int lider = proximo();
            if (lider == -1) return -1;
            if (lider != '[' && lider != 'O') {
                if (lider >= 0) guardados.insert(guardados.begin(), static_cast<char>(lider));
                continue;
            }
            std::string parametros;
            int b = proximo();
            while (lider == '[' && b >= 0x20 && b <= 0x3f && parametros.size() < 16) {
                parametros.push_back(static_cast<char>(b));
                b = proximo();
            }
            if (b < 0x40 || b > 0x7e) {  // not a sequence: what came after the Esc is keys
                std::string teclas = static_cast<char>(lider) + parametros;
                if (b >= 0) teclas.push_back(static_cast<char>(b));
                guardados.insert(0, teclas);
                continue;
            }
            const std::string dada = sequencia_para_o_editor(lider, parametros, b);
            if (dada.empty()) continue;
            guardados.insert(0, dada.substr(1));
            return c;
        }
        if (c < 0x80) {
            estado = mbstate_t{};
            return c;
        }
        const char byte = static_cast<char>(c);
        wchar_t w;
        const size_t r = mbrtowc(&w, &byte, 1, &estado);
        if (r == static_cast<size_t>(-2)) continue;  // more of it to come
        if (r == static_cast<size_t>(-1)) {
            estado = mbstate_t{};
            continue;
        }
        return static_cast<int>(w);
    }
}

void instala_sinal(int sinal) {
    struct sigaction antiga;
    if (sigaction(sinal, nullptr, &antiga) == 0 && antiga.sa_handler == SIG_IGN) return;
    signal(sinal, ao_sinal);
}

bool prompt_na_saida = false;  // see modo_atual

Modo modo_atual() {
    if (modo == Modo::indefinido) {
        const char* t = getenv("TARVEK_TECLADO");
        bool forca_fluxo = t && strcmp(t, "stdin") == 0;
        // Started in the background (&), the terminal has the modes of the
        // shell's own line editor: the program waits for fg, as setting the
        // terminal there would make it, and takes the modes then. Continued
        // in the background (bg), it waits again; where nothing stops it (an
        // orphaned group, SIGTTOU ignored), it goes on.
        instala(SIGCONT, ao_continuar, SA_RESTART);
        while (!forca_fluxo && isatty(STDIN_FILENO) && !terminal_nosso()) {
            const sig_atomic_t antes = continuacoes;
            raise(SIGTTOU);
            if (continuacoes == antes) break;
        }
        modo =
            (!forca_fluxo && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &termo_original) == 0)
                ? Modo::terminal
                : Modo::fluxo;
        if (modo == Modo::terminal) {
            plat_ao_sair(restaura_sempre);
            // Also when a library ends the process itself (Xlib does when
            // its display goes away), past the program's own way out.
            std::atexit(restaura_sempre);
            instala_sinal(SIGINT);
            instala_sinal(SIGTERM);
            instala_sinal(SIGHUP);
            instala_sinal(SIGQUIT);
            instala_sinal(SIGPIPE);  // output into a pipe whose reader went away
            for (const int sinal : {SIGTSTP, SIGTTIN}) {
                struct sigaction antiga;
                if (sigaction(sinal, nullptr, &antiga) == 0 && antiga.sa_handler != SIG_IGN)
                    instala(sinal, ao_parar, sinal == SIGTTIN ? 0 : SA_RESTART);
            }
            instala(SIGWINCH, ao_redimensionar, SA_RESTART);
            rl_catch_signals = 0;
            ctype_do_editor();
            rl_readline_name = "tarvek";
            rl_getc_function = tecla_do_editor;
            rl_inhibit_completion = 1;  // Tab is a character of the line, as in a file
            // Output going to a file or a pipe (a session kept with tee): the
            // editor works on the terminal itself and the prompt goes with the
            // output, as the DOS prompt did when redirected.
            if (!isatty(STDOUT_FILENO))
                if (FILE* tela = fopen("/dev/tty", "w")) {
                    rl_outstream = tela;
                    prompt_na_saida = true;
                }
        }
    }
    return modo;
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
    // A terminal's screen kept by tec_ao_voltar is looked at after a stop.
    const bool tentar_de_novo = espera && !(modo == Modo::terminal && redesenho);
    do {
        n = read(STDIN_FILENO, bloco, sizeof bloco);
    } while (n < 0 && errno == EINTR && tentar_de_novo);
    // Not waiting, a read cut by a signal (a stop, then fg) reads nothing: what
    // poll saw may have gone to the shell meanwhile.
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
        fim_entrada = true;
        return;
    }
    // Not a terminal: read as DOS read a redirected standard input, in text
    // mode, where Ctrl-Z (byte 26) ends it (files made on DOS often end so).
    size_t k = static_cast<size_t>(n);
    if (modo == Modo::fluxo)
        if (const void* z = memchr(bloco, 26, k)) {
            k = static_cast<size_t>(static_cast<const char*>(z) - bloco);
            fim_entrada = true;
        }
    fila.append(bloco, k);
}

// At a terminal: one line from the editor, put in front of the keys still
// typed ahead. False when the input ended.
bool linha_do_editor(const char* prompt) {
    restaura_termo();  // the editor sets its own modes from the normal ones
    if (prompt_na_saida) {
        con_puts(prompt);
        prompt = "";
    }
    con_flush();
    char* linha = readline(prompt);
    modos_do_editor = false;
    if (!linha) {
        fim_entrada = true;
        con_puts("\n");  // the shell's next prompt starts on a line of its own
        con_flush();
        return false;
    }
    if (*linha) add_history(linha);
    std::string resto = fila.substr(frente);
    resto.insert(0, guardados);  // read ahead by the editor's reader: still to come
    guardados.clear();
    fila = linha;
    fila.push_back('\n');
    mostrados = fila.size();
    fila += resto;
    frente = 0;
    free(linha);
    // Until the next line, keys go to the queue unseen, as into the BIOS buffer.
    modo_cru();
    return true;
}

// The next byte of the input, waiting for it; -1 at the end of input. At a
// terminal, unless the rest of a shown line is there, the editor reads a line
// (with `prompt`), taking the keys typed ahead as its first keystrokes.
int proximo_byte(const char** prompt) {
    bool terminal = modo_atual() == Modo::terminal;
    while (terminal ? mostrados == 0 : disponivel() == 0) {
        if (fim_entrada) return -1;
        if (terminal) {
            if (!linha_do_editor(*prompt)) return -1;
            *prompt = "";
        } else {
            enche(true);
        }
    }
    // DOS read its standard input in text mode: CR LF is one line end.
    if (byte_em(0) == '\r') {
        if (disponivel() < 2 && modo_atual() == Modo::fluxo) enche(true);
        if (disponivel() >= 2 && byte_em(1) == '\n') consome(1);
    }
    return byte_em(0);
}

// Length and code of the key at the front of the queue. A terminal escape
// sequence whole in the queue is one key; a lone Esc is Esc.
int tecla_na_frente(size_t* tamanho) {
    unsigned char c = byte_em(0);
    *tamanho = 1;
    if (c == '\r' && disponivel() >= 2 && byte_em(1) == '\n') {
        *tamanho = 2;
        return TECLA_ENTER;
    }
    if (c != 0x1b || disponivel() < 3 || (byte_em(1) != '[' && byte_em(1) != 'O'))
        return codigo_tecla(c);
    // ESC [ parameters final, or ESC O final.
    size_t i = 2;
    int param = 0;  // the first parameter; modifiers after ';' are ignored
    bool primeiro = true;
    if (byte_em(1) == '[')
        for (; i < disponivel() && i < 12 && byte_em(i) >= 0x30 && byte_em(i) <= 0x3f; i++) {
            if (byte_em(i) == ';') primeiro = false;
            if (primeiro && isdigit(byte_em(i)) && param < 100)
                param = param * 10 + (byte_em(i) - '0');
        }
    if (i >= disponivel() || byte_em(i) < 0x40 || byte_em(i) > 0x7e) return codigo_tecla(c);
    *tamanho = i + 1;
    switch (byte_em(i)) {
        case 'A':
            return TECLA_CIMA;
        case 'B':
            return TECLA_BAIXO;
        case 'C':
            return TECLA_DIREITA;
        case 'D':
            return TECLA_ESQUERDA;
        case 'H':
            return 0x4700;  // Home
        case 'F':
            return 0x4F00;  // End
        case 'P':
            return 0x3B00;  // F1..F4
        case 'Q':
            return 0x3C00;
        case 'R':
            return 0x3D00;
        case 'S':
            return 0x3E00;
        case '~':
            switch (param) {
                case 1:
                case 7:
                    return 0x4700;
                case 2:
                    return 0x5200;  // Ins
                case 3:
                    return 0x5300;  // Del
                case 4:
                case 8:
                    return 0x4F00;
                case 5:
                    return 0x4900;  // PgUp
                case 6:
                    return 0x5100;  // PgDn
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return 0xFF00;  // a key the programs do not know; never Esc
}

}  // namespace

bool tec_terminal() {
    return modo_atual() == Modo::terminal;
}

bool tec_fim_entrada() {
    return fim_entrada && disponivel() == 0;
}

int codigo_tecla(unsigned char c) {
    // Scan codes of the PC keyboard for the keys a user of the programs types.
    static const char linha1[] = "1234567890-=";  // 0x02..0x0D
    static const char linha2[] = "qwertyuiop[]";  // 0x10..0x1B
    static const char linha3[] = "asdfghjkl;'`";  // 0x1E..0x29
    static const char linha4[] = "\\zxcvbnm,./";  // 0x2B..0x35
    switch (c) {
        case 0x1b:
            return TECLA_ESC;
        case '\n':
        case '\r':
            return TECLA_ENTER;
        case '\b':
        case 0x7f:
            return 0x0E08;
        case '\t':
            return 0x0F09;
        case ' ':
            return 0x3920;
        default:
            break;
    }
    int minuscula = tolower(c);
    struct {
        const char* teclas;
        int primeiro;
    } linhas[] = {{linha1, 0x02}, {linha2, 0x10}, {linha3, 0x1E}, {linha4, 0x2B}};
    for (auto& l : linhas)
        if (const char* p = strchr(l.teclas, minuscula); p && minuscula)
            return ((l.primeiro + static_cast<int>(p - l.teclas)) << 8) | c;
    return c;
}

int le_linha(const char* prompt, char* buf, int max) {
    bool terminal = modo_atual() == Modo::terminal;
    // At a terminal the editor shows the prompt, unless the rest of a line it
    // has already shown is still to be taken: that is shown as a line typed.
    bool eco = terminal && mostrados > 0;
    if (!terminal || eco) {
        con_puts(prompt);
        con_flush();
        prompt = "";
    }
    int n = 0;
    int c = 0;
    // As DOS: stop at the line end or once `max` are stored; what follows
    // (the line end included) is the next line.
    while (n < max && (c = proximo_byte(&prompt)) >= 0) {
        consome(1);
        if (c == '\n') break;
        buf[n++] = static_cast<char>(c);
    }
    buf[n] = '\0';
    if (eco) {
        con_printf("%.*s\n", n, buf);
        con_flush();
    }
    if (c < 0 && n == 0) return -1;
    return n;
}

void tec_renova() {
    ultima_espia = {};
}

int tec_espia() {
    // Keys typed meanwhile come into the queue at every poll, not only when
    // it is empty: the terminal throws its own input away on Ctrl-Z. In the
    // background (bg) the keys are the shell's: the run goes on without them.
    const bool terminal = modo_atual() == Modo::terminal;
    const auto agora = std::chrono::steady_clock::now();
    if (!fim_entrada && agora - ultima_espia >= INTERVALO_ESPIA) {
        ultima_espia = agora;
        if (terminal) {
            modo_cru();
            confere_modos_de_teclas();
        }
        if (!terminal || terminal_nosso()) enche(false);
    }
    if (disponivel() == 0) return 0;
    // An arrow key still arriving is not an Esc.
    if (byte_em(0) == 0x1b && disponivel() < 3 && terminal && terminal_nosso()) enche(false);
    size_t tam;
    return tecla_na_frente(&tam);
}

bool tec_pronta() {
    tec_espia();
    return disponivel() > 0 || fim_entrada;
}

void tec_aguarda(unsigned segundos) {
    using namespace std::chrono;
    const auto fim = steady_clock::now() + seconds(segundos);
    tec_renova();
    for (auto agora = steady_clock::now(); agora < fim; agora = steady_clock::now()) {
        tec_espia();
        const auto falta = duration_cast<milliseconds>(fim - agora).count() + 1;
        espera_ms(static_cast<unsigned>(std::min<decltype(falta)>(falta, 20)));
    }
}

int tec_le() {
    bool terminal = modo_atual() == Modo::terminal;
    if (terminal) modo_cru();
    con_flush();
    while (disponivel() == 0) {
        if (fim_entrada) return TECLA_ESC;
        if (terminal && redesenho) espera_tecla();
        enche(true);
    }
    // A lone Esc may be the start of a key sequence still arriving.
    if (byte_em(0) == 0x1b && disponivel() < 3 && terminal) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 30) > 0) enche(false);
    } else if (byte_em(0) == '\r' && disponivel() < 2 && !terminal) {
        enche(true);  // CR LF of a script is one Enter
    }
    size_t tam;
    int codigo = tecla_na_frente(&tam);
    consome(tam);
    return codigo;
}

bool le_numero(const char* prompt, unsigned long* valor) {
    if (modo_atual() != Modo::terminal || mostrados > 0) {
        con_puts(prompt);
        con_flush();
        prompt = "";
    }
    // As scanf("%lu"): white space (line ends too) is passed over, then an
    // optional sign and the digits are taken; the rest stays unread.
    int c;
    while ((c = proximo_byte(&prompt)) >= 0 && isspace(c)) consome(1);
    if (c < 0) return false;
    bool negativo = false;
    if (c == '+' || c == '-') {
        negativo = c == '-';
        consome(1);
        c = proximo_byte(&prompt);
    }
    if (c < 0 || !isdigit(c)) return false;
    unsigned long v = 0;
    bool estourou = false;
    do {
        unsigned d = static_cast<unsigned>(c - '0');
        if (v > (ULONG_MAX - d) / 10) estourou = true;
        v = v * 10 + d;
        consome(1);
    } while ((c = proximo_byte(&prompt)) >= 0 && isdigit(c));
    if (estourou) v = ULONG_MAX;
    *valor = negativo ? 0 - v : v;
    return true;
}

void tec_descarta_linha() {
    while (disponivel() > 0) {
        const unsigned char c = byte_em(0);
        consome(1);
        if (c == '\n') return;
    }
}

void tec_ao_voltar(void (*f)()) {
    redesenho = f;
    voltas_vistas = voltas;
}

void tec_injeta(const char* bytes, size_t n) {
    fila.append(bytes, n);
}

void tec_esvazia() {
    fila.clear();
    frente = 0;
    mostrados = 0;
    fim_entrada = false;
    ultima_espia = {};
}
