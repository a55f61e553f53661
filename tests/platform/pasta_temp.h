// A fresh temporary directory, made the working directory for one test.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/apoio/arquivo.h"

class PastaTemp : public ::testing::Test {
   protected:
    void SetUp() override {
        char modelo[] = "/tmp/tarvek_plat_XXXXXX";
        // mkdtemp writes the final name over the X's, so modelo has to be a writable array.
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        antes = std::filesystem::current_path();
        std::filesystem::current_path(pasta);
    }
    void TearDown() override {
        // Leaves the directory before deleting it, so that the process is not left with a working
        // directory that no longer exists.
        std::filesystem::current_path(antes);
        std::filesystem::remove_all(pasta);
    }

    // Writes `bytes` exactly; a name ending in '/' is made a directory.
    static void cria(const std::string& nome, const std::string& bytes = "") {
        if (!nome.empty() && nome.back() == '/') {
            std::filesystem::create_directories(nome);
            return;
        }
        FILE* f = fopen(nome.c_str(), "wb");
        // ASSERT returns from this function only; the calling test carries on, already marked as
        // failed. It also requires cria to return void.
        ASSERT_NE(f, nullptr) << nome;
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    static std::string conteudo(const std::string& nome) { return conteudo_de(nome); }

    std::string pasta;
    std::filesystem::path antes;
};
