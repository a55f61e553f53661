// Hand parsing of the plain records of the engine's text files (.ENT, .PRE):
// what fscanf would read, for the common plain spellings only. A reader
// parses records while they are plain and hands the rest to fscanf, which
// keeps its exact conversions (signs, octal, hexadecimal, overflow).
#pragma once
#include <cstddef>
#include <string>

inline bool branco(char c) {  // isspace in the C locale, as scanf tests it
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline bool digito(char c) {
    return c >= '0' && c <= '9';
}

// An unsigned decimal number after blanks, at t[i], of at most `max` digits
// (so that it cannot overflow); como_i: read as "%i" would, so a leading 0
// must stand alone and not start "0x". Moves i past it; false (i unchanged)
// when the text there is not such a number.
inline bool decimal_simples(const std::string& t, size_t& i, size_t max, bool como_i,
                            unsigned long& v) {
    const size_t n = t.size();
    size_t k = i;
    while (k < n && branco(t[k])) k++;
    const size_t d = k;
    unsigned long x = 0;
    while (k < n && digito(t[k]) && k - d < max)
        x = x * 10 + static_cast<unsigned long>(t[k++] - '0');
    if (k == d || (k < n && digito(t[k]))) return false;
    if (como_i && t[d] == '0' && (k - d > 1 || (k < n && (t[k] == 'x' || t[k] == 'X'))))
        return false;
    v = x;
    i = k;
    return true;
}
