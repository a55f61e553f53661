// The one fatal exit: heap exhaustion anywhere, and nothing else, ends the
// program here. The terminal is put back in order first.
#pragma once
#include <stdexcept>

// Thrown instead of exiting when tests ask for it (erro_lanca).
struct ErroFatal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Prints "\n%s\n" and, when linha is not 0, "Linha: %i\n"; ends with status 0.
[[noreturn]] void erro(const char* s, int linha);

// Message that every allocation failure reports.
inline constexpr const char* MSG_MEMORIA = "\nErro na alocacao de memoria\n\n";

// Makes erro throw ErroFatal instead of ending the process.
void erro_lanca(bool lanca);

// Routes operator new failures to erro, so running out of memory is handled in
// one place.
void erro_instala_memoria();

// Work to do before any exit (restoring the terminal); run by erro and by
// plat_sai. At most a few are registered, each once.
void plat_ao_sair(void (*f)());
[[noreturn]] void plat_sai(int status);
