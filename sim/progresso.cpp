/*
 * Builds the progress line piece by piece in the caller's buffer, and writes it again from the
 * start with snprintf when a piece does not fit.
 */
#include "sim/progresso.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "sim/mensagens.h"

size_t linha_de_progresso(char* buf, size_t tam, double passados, double previsto) {
    if (tam == 0) return 0;
    static constexpr const char* PEDACOS[] = {"Passados : ", " s ; final previsto : ", " s\n"};
    char* p = buf;
    char* const fim = buf + tam;
    auto poe = [&](const char* s) {
        const size_t n = std::strlen(s);
        // A number may fill buf to its last byte; the next text then fails here, so the closing
        // NUL has room.
        if (static_cast<size_t>(fim - p) <= n) return false;
        std::memcpy(p, s, n);
        p += n;
        return true;
    };
    auto numero = [&](double x) {
        const auto r = std::to_chars(p, fim, x, std::chars_format::fixed, 2);
        if (r.ec != std::errc{}) return false;
        p = r.ptr;
        return true;
    };
    if (poe(PEDACOS[0]) && numero(passados) && poe(PEDACOS[1]) && numero(previsto) &&
        poe(PEDACOS[2])) {
        *p = '\0';
        return static_cast<size_t>(p - buf);
    }
    // Too long for buf: cut as snprintf cuts.
    const int n = std::snprintf(buf, tam, MSG_PROGRESSO, passados, previsto);
    // snprintf returns the uncut length: with tam 10 and n 40, 9 characters were kept.
    return n < 0 ? 0 : std::min(static_cast<size_t>(n), tam - 1);
}
