// Test support: a whole file as bytes ("" when it cannot be read).
#pragma once
#include <cstdio>
#include <string>

inline std::string conteudo_de(const std::string& caminho) {
    std::string s;
    if (FILE* f = fopen(caminho.c_str(), "rb")) {
        for (int c; (c = getc(f)) != EOF;) s.push_back(static_cast<char>(c));
        fclose(f);
    }
    return s;
}
