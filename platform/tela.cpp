/*
 * Clears a terminal through ANSI escape sequences.
 */
#include "platform/tela.h"

#include <unistd.h>

#include "platform/console.h"

void limpa_tela() {
    FILE* f = con_saida();
    if (!isatty(fileno(f))) return;
    // The H homes the cursor; 2J alone leaves it in place.
    con_puts("\033[H\033[2J");
    con_flush();
}
