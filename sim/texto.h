// Hand parsing of the plain records of the engine's text files (.ENT, .PRE):
// what fscanf would read, for the common plain spellings only. A reader
// parses records while they are plain and hands the rest to fscanf, which
// keeps its exact conversions (signs, octal, hexadecimal, overflow).
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

static_assert(std::endian::native == std::endian::little);  // word reading: first byte lowest

inline bool branco(char c) {  // isspace in the C locale, as scanf tests it
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The end of the word at p (at least one byte long, or none): its first byte
// that is blank or NUL, on a text as le_texto leaves it.
inline const char* fim_da_palavra(const char* p) {
    for (;;) {
        // Eight bytes at a time: the first byte below 0x21 is found exactly
        // (a borrow only reaches the bytes after it), and it is the end
        // unless it is a control byte other than the blanks.
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        const uint64_t baixos = (w - 0x2121212121212121u) & ~w & 0x8080808080808080u;
        if (baixos == 0) {
            p += 8;
            continue;
        }
        p += __builtin_ctzll(baixos) >> 3;
        if (*p == '\0' || branco(*p)) return p;
        p++;
    }
}

inline bool digito(char c) {
    return c >= '0' && c <= '9';
}

// The whole of f, then FOLGA NULs, so that a parser may read FOLGA bytes at
// once from any place up to the end; with corta_em_ctrl_z, up to a Ctrl-Z.
// Returns the length of the text itself (its end is a NUL).
inline constexpr size_t FOLGA = 8;

inline size_t le_texto(FILE* f, std::string& texto, bool corta_em_ctrl_z) {
    constexpr size_t BLOCO = size_t{1} << 16;
    size_t n = texto.size();
    for (;;) {  // straight into the text
        texto.resize(n + BLOCO);
        const size_t lidos = fread(texto.data() + n, 1, BLOCO, f);
        n += lidos;
        if (lidos < BLOCO) break;
    }
    texto.resize(n);
    if (corta_em_ctrl_z)
        if (const void* z = std::memchr(texto.data(), '\x1a', n))
            texto.resize(static_cast<size_t>(static_cast<const char*>(z) - texto.data()));
    const size_t tamanho = texto.size();
    texto.append(FOLGA, '\0');
    return tamanho;
}

// An unsigned decimal number after blanks, at p, of at most `max` digits (so
// that it cannot overflow); como_i: read as "%i" would, so a leading 0 must
// stand alone and not start "0x". The text is read as le_texto leaves it: a
// NUL ends it, as any other character that is neither blank nor digit would
// end the number. Moves p past it; false (p unchanged) when the text there is
// not such a number.
inline bool decimal_simples(const char*& p, size_t max, bool como_i, unsigned long& v) {
    const char* k = p;
    while (branco(*k)) k++;
    const char* const d = k;
    // Eight bytes at a time: byte b is a digit when b ^ '0' is below 10, and
    // the first one that is not ends the number (the carry out of a byte that
    // is not a digit only reaches the bytes after it).
    uint64_t w;
    std::memcpy(&w, k, sizeof w);
    const uint64_t c = w ^ 0x3030303030303030u;
    const uint64_t nao = (c | (c + 0x7676767676767676u)) & 0x8080808080808080u;
    const unsigned n = nao != 0 ? static_cast<unsigned>(__builtin_ctzll(nao)) >> 3 : 8;
    if (n == 0 || n > max) return false;
    // Those n digits as a number: moved up so that zeros lead, then pairs of
    // digits, then two pairs of pairs (each step's parts fit their bytes).
    uint64_t y = c << (8 * (8 - n));
    y = y * 10 + (y >> 8);
    constexpr uint64_t DOIS = 0x000000FF000000FFu;
    y = ((y & DOIS) * (100 + (1000000ull << 32)) + ((y >> 16) & DOIS) * (1 + (10000ull << 32))) >>
        32;
    unsigned long x = y;
    k += n;
    if (n == 8)
        for (; digito(*k); k++) {
            if (static_cast<size_t>(k - d) >= max) return false;
            x = x * 10 + static_cast<unsigned long>(*k - '0');
        }
    if (como_i && *d == '0' && (k - d > 1 || *k == 'x' || *k == 'X')) return false;
    v = x;
    p = k;
    return true;
}
