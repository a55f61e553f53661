/*
 * Converts decimal text to an unsigned 32-bit number; larger values wrap modulo 2^32.
 */
#include "shell/numeros.h"

uint32_t valor_numero(const char* s) {
    bool negativo = false;
    if (*s == '+' || *s == '-') negativo = *s++ == '-';
    uint32_t v = 0;
    while (*s >= '0' && *s <= '9') v = v * 10u + static_cast<uint32_t>(*s++ - '0');
    return negativo ? 0u - v : v;
}
