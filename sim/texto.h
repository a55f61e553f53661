// Hand parsing of the plain records of the engine's text files (.ENT, .PRE):
// what fscanf would read, for the common plain spellings only. A reader
// parses records while they are plain and hands the rest to fscanf, which
// keeps its exact conversions (signs, octal, hexadecimal, overflow).
#pragma once
#include <cstddef>

inline bool branco(char c) {  // isspace in the C locale, as scanf tests it
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool digito(char c) {
    return c >= '0' && c <= '9';
}

// An unsigned decimal number after blanks, at p, of at most `max` digits (so
// that it cannot overflow); como_i: read as "%i" would, so a leading 0 must
// stand alone and not start "0x". The text ends in a NUL (as a std::string's
// does), which stops it as any other character that is neither blank nor
// digit would. Moves p past it; false (p unchanged) when the text there is
// not such a number.
inline bool decimal_simples(const char*& p, size_t max, bool como_i, unsigned long& v) {
    const char* k = p;
    while (branco(*k)) k++;
    const char* const d = k;
    unsigned long x = 0;
    while (digito(*k) && static_cast<size_t>(k - d) < max)
        x = x * 10 + static_cast<unsigned long>(*k++ - '0');
    if (k == d || digito(*k)) return false;
    if (como_i && *d == '0' && (k - d > 1 || *k == 'x' || *k == 'X')) return false;
    v = x;
    p = k;
    return true;
}
