// Console output: every line the programs show goes through here, so tests can
// catch it and the terminal sees it in order with the line editor.
#pragma once
#include <cstdio>

// Formatted output, exactly as printf would print it.
void con_printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void con_puts(const char* s);  // no line end is added
void con_putc(int c);
void con_flush();

// Sends the output to f (nullptr: back to standard output). For tests.
void con_desvia(FILE* f);
FILE* con_saida();
