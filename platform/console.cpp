/*
 * Writes formatted text, strings and single characters to one shared stream, looked up at each
 * call, so con_desvia takes effect from the next write.
 */
#include "platform/console.h"

#include <cstdarg>

namespace {
FILE* destino = nullptr;
FILE* saida() {
    return destino ? destino : stdout;
}
}  // namespace

void con_printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vfprintf(saida(), fmt, ap);
    va_end(ap);
}

void con_puts(const char* s) {
    fputs(s, saida());
}
void con_putc(int c) {
    fputc(c, saida());
}
void con_flush() {
    fflush(saida());
}
void con_desvia(FILE* f) {
    destino = f;
}
FILE* con_saida() {
    return saida();
}
