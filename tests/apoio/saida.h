// Test support: what a piece of code prints on the console.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"

// Everything printed on the console while f runs.
template <class F>
std::string saida_de(F&& f) {
    char* texto = nullptr;
    size_t tam = 0;
    FILE* m = open_memstream(&texto, &tam);
    con_desvia(m);
    f();
    con_desvia(nullptr);
    fclose(m);
    std::string r(texto, tam);
    free(texto);
    return r;
}
