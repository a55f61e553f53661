// Test support for the viewer: keys fed in, the console caught, the waits
// counted instead of waited, and files in a fresh directory.
#pragma once
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "manual/visor.h"
#include "platform/console_texto.h"
#include "platform/teclado.h"
#include "tests/apoio/arquivo.h"
#include "tests/apoio/saida.h"

inline std::vector<unsigned> esperas;
inline void conta_espera(unsigned ms) {
    esperas.push_back(ms);
}

class VisorTeste : public ::testing::Test {
   protected:
    void SetUp() override {
        // Keys come only from what a test feeds in; past them, an ended input.
        const int nulo = open("/dev/null", O_RDONLY);
        dup2(nulo, STDIN_FILENO);
        close(nulo);
        tec_esvazia();
        ct_esquece_tecla();
        espera_visor = conta_espera;
        esperas.clear();
        config = &configuracao_de(Visor::kambro);
        saida_video = true;
        char modelo[] = "/tmp/tarvek_manual_XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        setenv("TARVEK_DADOS", pasta.c_str(), 1);  // no installed manual answers
    }
    void TearDown() override {
        tec_esvazia();
        unsetenv("TARVEK_DADOS");
        unsetenv("LPT1");
        std::filesystem::remove_all(pasta);
    }
    static void teclas(const std::string& t) { tec_injeta(t.data(), t.size()); }
    std::string cria(const std::string& nome, const std::string& bytes) {
        const std::string caminho = pasta + "/" + nome;
        FILE* f = fopen(caminho.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return caminho;
    }
    static std::string le(const std::string& caminho) { return conteudo_de(caminho); }
    static size_t conta(const std::string& s, const std::string& parte) {
        size_t n = 0;
        for (size_t i = s.find(parte); i != std::string::npos; i = s.find(parte, i + 1)) n++;
        return n;
    }
    std::string pasta;
};

// Lines "L<a>" to "L<b>", as a file holds them (CR LF) or joined by commas.
inline std::string linhas_arquivo(int a, int b) {
    std::string s;
    for (int i = a; i <= b; i++) s += "L" + std::to_string(i) + "\r\n";
    return s;
}
inline std::vector<std::string> linhas(int a, int b) {
    std::vector<std::string> v;
    for (int i = a; i <= b; i++) v.push_back("L" + std::to_string(i));
    return v;
}
