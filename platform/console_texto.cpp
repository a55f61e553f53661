#include "platform/console_texto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/teclado.h"

namespace {

// Code page 437, bytes 128 to 255.
constexpr char16_t CP437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Code page 437, the pictures of bytes 0 to 31 (0 shows blank).
constexpr char16_t CP437_CONTROLES[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t CP437_DEL = 0x2302;

std::string utf8_de(unsigned u) {
    std::string r;
    if (u < 0x80) return std::string(1, static_cast<char>(u));
    if (u < 0x800) {
        r += static_cast<char>(0xC0 | (u >> 6));
    } else {
        r += static_cast<char>(0xE0 | (u >> 12));
        r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    r += static_cast<char>(0x80 | (u & 0x3F));
    return r;
}

int pendente = -1;  // the scan code of an extended key whose 0 was given

// What the 80x25 screen shows, kept to draw it again when the terminal comes
// back from the shell (fg after Ctrl-Z) or changes size: the shell's lines or
// the new size have spoilt it, and nothing else would redraw it before the
// next screen.
constexpr int COLUNAS = 80, LINHAS = 25;
char16_t tela[LINHAS][COLUNAS];
int coluna = 1, linha = 1;
bool no_fim_da_linha = false;  // past column 80: the next character wraps
bool tela_iniciada = false;

void limpa_de(int l, int c) {
    for (int i = c - 1; i < COLUNAS; i++) tela[l - 1][i] = u' ';
}

void nova_linha() {
    if (linha < LINHAS) {
        linha++;
        return;
    }
    for (int l = 1; l < LINHAS; l++)
        for (int c = 0; c < COLUNAS; c++) tela[l - 1][c] = tela[l][c];
    limpa_de(LINHAS, 1);
}

// One byte written as text, as the terminal takes it: CR and LF (a LF goes
// to column 1 too, as the terminal's output processing makes it), the bell,
// the backspace, and characters (`u` what is shown).
void guarda(unsigned char b, char16_t u) {
    if (b == '\r' || b == '\n') {
        coluna = 1;
        no_fim_da_linha = false;
        if (b == '\n') nova_linha();
    } else if (b == 7) {
    } else if (b == 8) {
        if (coluna > 1 && !no_fim_da_linha) coluna--;
        no_fim_da_linha = false;
    } else {
        if (no_fim_da_linha) {
            coluna = 1;
            no_fim_da_linha = false;
            nova_linha();
        }
        tela[linha - 1][coluna - 1] = u;
        if (coluna < COLUNAS)
            coluna++;
        else
            no_fim_da_linha = true;
    }
}

}  // namespace

void ct_redesenha() {
    con_puts("\x1b[H\x1b[2J");
    for (int l = 1; l <= LINHAS; l++) {
        int fim = COLUNAS;
        while (fim > 0 && tela[l - 1][fim - 1] == u' ') fim--;
        if (fim == 0) continue;
        con_printf("\x1b[%d;1H", l);
        for (int c = 0; c < fim; c++) con_puts(utf8_de(tela[l - 1][c]).c_str());
    }
    con_printf("\x1b[%d;%dH", linha, coluna);
}

namespace {

void inicia_tela() {
    if (tela_iniciada) return;
    tela_iniciada = true;
    for (int l = 1; l <= LINHAS; l++) limpa_de(l, 1);
    tec_ao_voltar(ct_redesenha);
}

}  // namespace

std::string ct_utf8(unsigned char c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    return utf8_de(CP437[c - 0x80]);
}

void ct_limpa_tela() {
    inicia_tela();
    for (int l = 1; l <= LINHAS; l++) limpa_de(l, 1);
    coluna = linha = 1;
    no_fim_da_linha = false;
    con_puts("\x1b[H\x1b[2J");
}
void ct_limpa_linha() {
    inicia_tela();
    limpa_de(linha, coluna);
    con_puts("\x1b[K");
}
void ct_cursor(int c, int l) {
    inicia_tela();
    coluna = std::clamp(c, 1, COLUNAS);
    linha = std::clamp(l, 1, LINHAS);
    no_fim_da_linha = false;
    con_printf("\x1b[%d;%dH", l, c);
}

void ct_escreve(const char* s, size_t n) {
    inicia_tela();
    for (size_t i = 0; i < n; i++) {
        const auto c = static_cast<unsigned char>(s[i]);
        guarda(c, c < 0x80 ? c : CP437[c - 0x80]);
        if (c < 0x80)
            con_putc(c);
        else
            con_puts(ct_utf8(c).c_str());
    }
}
void ct_escreve_texto(const char* s, size_t n) {
    inicia_tela();
    for (size_t i = 0; i < n; i++) {
        const auto c = static_cast<unsigned char>(s[i]);
        const char16_t u = c < 0x20    ? CP437_CONTROLES[c]
                           : c == 0x7F ? CP437_DEL
                           : c < 0x80  ? c
                                       : CP437[c - 0x80];
        if (c == 7 || c == 8) {
            guarda(c, u);
            con_putc(c);
        } else {
            guarda(0x20, u);  // a character, whatever its byte
            con_puts(utf8_de(u).c_str());
        }
    }
}
void ct_escreve(const char* s) {
    ct_escreve(s, strlen(s));
}
void ct_caractere(unsigned char c) {
    const char b = static_cast<char>(c);
    ct_escreve(&b, 1);
}

namespace {

// A key beyond ASCII comes from a UTF-8 terminal as several bytes, all read
// at once: one key, the code page 437 byte of its character where the page
// has one (else its first byte), never one answer per byte.
int tecla_utf8(unsigned char primeiro) {
    const int resto = primeiro >= 0xF5   ? 0
                      : primeiro >= 0xF0 ? 3
                      : primeiro >= 0xE0 ? 2
                      : primeiro >= 0xC2 ? 1
                                         : 0;
    unsigned u = primeiro & (0x3Fu >> resto);
    if (resto > 0) tec_renova();  // the rest is looked for now, not at the next poll
    for (int i = 0; i < resto; i++) {
        const int c = tec_espia();
        if (c < 0x80 || c > 0xBF) return primeiro;
        tec_le();
        u = u << 6 | (static_cast<unsigned>(c) & 0x3F);
    }
    for (int i = 0; resto > 0 && i < 128; i++)
        if (CP437[i] == u) return 0x80 + i;
    return primeiro;
}

}  // namespace

int ct_le_tecla() {
    if (pendente >= 0) {
        const int c = pendente;
        pendente = -1;
        return c;
    }
    const int codigo = tec_le();
    if (codigo >= 0x80 && codigo <= 0xFF) return tecla_utf8(static_cast<unsigned char>(codigo));
    if ((codigo & 0xFF) != 0) return codigo & 0xFF;
    pendente = (codigo >> 8) & 0xFF;
    return 0;
}

bool ct_entrada_acabou() {
    return pendente < 0 && tec_fim_entrada();
}

void ct_esquece_tecla() {
    pendente = -1;
}
