// Fixtures of the preprocessor tests: a scratch directory tree with a circuit
// and a macro directory, the console caught in memory, and one-call runs.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/diretorio.h"
#include "preproc/preproc.h"
#include "shell/leitor.h"

namespace teste {

// Everything the console shows while it lives.
class Console {
   public:
    Console() : f_(open_memstream(&buf_, &tam_)) { con_desvia(f_); }
    ~Console() {
        con_desvia(nullptr);
        fclose(f_);
        free(buf_);
    }
    std::string texto() {
        fflush(f_);
        return std::string(buf_, tam_);
    }

   private:
    char* buf_ = nullptr;
    size_t tam_ = 0;
    FILE* f_;
};

// A fresh tree: raiz (cur_path) with cir/ (cir_path) and mac/ (mac_path).
// The working directory is put back and the tree removed at the end.
class Arvore {
   public:
    Arvore() : antes_(dir_atual()) {
        std::string modelo = (std::filesystem::temp_directory_path() / "preprocXXXXXX").string();
        raiz_ = mkdtemp(modelo.data());
        c.cur_path = raiz_;
        c.cir_path = raiz_ + "/cir";
        c.mac_path = raiz_ + "/mac";
        std::filesystem::create_directory(c.cir_path);
        std::filesystem::create_directory(c.mac_path);
    }
    ~Arvore() {
        muda_dir(antes_);
        std::filesystem::remove_all(raiz_);
    }
    void escreve(const std::string& dir, const std::string& nome, const std::string& texto) {
        FILE* f = fopen((dir + "/" + nome).c_str(), "wb");
        fwrite(texto.data(), 1, texto.size(), f);
        fclose(f);
    }
    std::string le(const std::string& dir, const std::string& nome) {
        std::string texto;
        FILE* f = fopen((dir + "/" + nome).c_str(), "rb");
        if (!f) return "<ausente>";
        int ch;
        while ((ch = getc(f)) != EOF) texto += static_cast<char>(ch);
        fclose(f);
        return texto;
    }
    Caminhos c;

   private:
    std::string antes_, raiz_;
};

struct Resultado {
    int r;                // what preproc returned
    std::string pre;      // the netlist written
    std::string console;  // what was shown
};

// Writes `cir` as T.CIR in cir_path and preprocesses it with p.
inline Resultado roda(Arvore& a, Preproc& p, const std::string& cir) {
    a.escreve(a.c.cir_path, "T.CIR", cir);
    Leitor l;
    Console con;
    int r = preproc(p, l, a.c, "T.CIR");
    return {r, a.le(a.c.cir_path, "T.PRE"), con.texto()};
}

// The chain of a label list, walked from its head.
inline std::vector<std::pair<std::string, int>> cadeia(const Labels* lista) {
    std::vector<std::pair<std::string, int>> v;
    for (const LABEL* e = lista ? lista->cabeca() : nullptr; e; e = e->prox_label)
        v.emplace_back(e->label, e->indice);
    return v;
}

// Open file descriptors of the process: a leaked handle shows here.
inline int descritores() {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        n++;
    }
    return n;
}

}  // namespace teste
