/*
 * Ends the program through one path: erro prints its message, then plat_sai runs the registered
 * work and exits. With lanca_erro set, erro throws instead and that work does not run.
 */
#include "platform/erro.h"

#include <cstdlib>
#include <new>

#include "platform/console.h"

namespace {
bool lanca_erro = false;
void (*ao_sair[8])() = {};
int n_ao_sair = 0;

void sem_memoria() {
    // A new handler that returned would make operator new try again; erro never returns.
    erro(MSG_MEMORIA, 0);
}

// Runs the last registered first, lowering the count before each call so that none runs twice.
void executa_ao_sair() {
    con_flush();
    while (n_ao_sair > 0) ao_sair[--n_ao_sair]();
}
}  // namespace

void erro_lanca(bool lanca) {
    lanca_erro = lanca;
}

void erro_instala_memoria() {
    std::set_new_handler(sem_memoria);
}

void plat_ao_sair(void (*f)()) {
    for (int i = 0; i < n_ao_sair; i++)
        if (ao_sair[i] == f) return;
    if (n_ao_sair < 8) ao_sair[n_ao_sair++] = f;
}

void plat_sai(int status) {
    executa_ao_sair();
    std::exit(status);
}

void erro(const char* s, int linha) {
    con_printf("\n%s\n", s);
    if (linha != 0) con_printf("Linha: %i\n", linha);
    if (lanca_erro) throw ErroFatal(s);
    plat_sai(0);
}
