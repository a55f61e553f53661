/*
 * Reads lines and cuts them into tokens in the fixed buffers of a Leitor. le_buffer fills buffer,
 * tira_espaco copies it to lin_process, and each le_param call moves one token to scratch,
 * overwriting the one before.
 */
#include "shell/leitor.h"

#include <cstdio>
#include <cstring>

int le_buffer(Leitor& l, FILE* fl) {
    for (;;) {
        int n = 0;
        int permitidas = 100;
        bool fim = false;
        for (;;) {
            // Decremented before the read, so 100 allows 99 reads and the NUL still fits; the rest
            // of a longer line comes with the next call.
            if (--permitidas == 0) break;
            int c = getc_unlocked(fl);  // one reader a stream: no lock per byte
            if (c == EOF) {
                fim = true;
                break;
            }
            if (c == '\n') break;
            if (c == '{') {
                // A comment group costs one read, whatever it spans.
                do c = getc_unlocked(fl);
                while (c != '}' && c != EOF);
                if (c == EOF) {
                    fim = true;
                    break;
                }
                continue;
            }
            l.buffer[n++] = static_cast<char>(c);
        }
        l.buffer[n] = '\0';
        l.lidos = n;
        if (n > 0 || fim) return fim ? 1 : 0;
    }
}

void tira_espaco(Leitor& l) {
    char* d = l.lin_process;
    for (const char* s = l.buffer; *s; s++)
        if (*s != ' ') *d++ = *s;
    *d = '\0';
}

int le_param(Leitor& l, int tipo1, int tipo2) {
    char* p = l.lin_process;
    int n = 0;
    while (*p && *p != tipo1 && *p != tipo2) l.scratch[n++] = *p++;
    l.scratch[n] = '\0';
    int resultado = 1;
    if (*p) {
        resultado = (*p == tipo2) ? 1 : 0;
        p++;
    }
    // Source and destination overlap, hence memmove; the extra byte carries the NUL along.
    memmove(l.lin_process, p, strlen(p) + 1);
    return resultado;
}
