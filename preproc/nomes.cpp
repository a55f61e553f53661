/*
 * Cuts a name just after its first dot, so "a.b.c" with "CIR" becomes "a.CIR".
 */
#include "preproc/nomes.h"

std::string muda_nome(std::string_view s1, const char* ext, const char* pext) {
    std::string nome(s1);
    auto ponto = nome.find('.');
    if (ponto != std::string::npos) {
        nome.resize(ponto + 1);
        nome += ext;
    } else {
        nome += pext;
    }
    return nome;
}
