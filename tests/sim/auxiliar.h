// Helpers of the engine's tests: a temporary directory for .PRE/.ENT files,
// console capture, a circuit built from netlist lines, and the label lookup
// that maps "nK" to index K.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/teclado.h"
#include "sim/simulador.h"
#include "tests/apoio/saida.h"

// Readable events in failure messages.
inline void PrintTo(const EventoVisto& e, std::ostream* os) {
    *os << "(" << e.instante << ", " << e.ind_nodo << ", " << e.valor << ")";
}

namespace teste_sim {

// "nK" names index K; "/0" and "/1" the constants; anything else is unknown.
inline int16_t busca_n(const char* nome, const void*) {
    std::string s(nome);
    if (s == "/0") return 1;
    if (s == "/1") return 2;
    if (s.size() < 2 || s[0] != 'n') return 0;
    for (size_t i = 1; i < s.size(); i++)
        if (s[i] < '0' || s[i] > '9') return 0;
    return static_cast<int16_t>(std::stoi(s.substr(1)));
}

inline std::vector<std::pair<uint32_t, int16_t>> trans_de(const Simulador& s, int16_t ind) {
    std::vector<std::pair<uint32_t, int16_t>> r;
    percorre_trans(s, ind, [&](uint32_t t, int16_t v) { r.emplace_back(t, v); });
    return r;
}

using Trs = std::vector<std::pair<uint32_t, int16_t>>;

// A temporary directory, removed afterwards, and a fresh engine.
class Pasta : public testing::Test {
   protected:
    void SetUp() override {
        char modelo[] = "/tmp/tarvek_sim_XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        dir = modelo;
        s = std::make_unique<Simulador>();
        tec_esvazia();
    }
    void TearDown() override {
        tec_esvazia();
        std::filesystem::remove_all(dir);
    }

    std::string escreve(const std::string& nome, const std::string& texto) {
        std::string caminho = dir + "/" + nome;
        std::ofstream(caminho, std::ios::binary) << texto;
        return caminho;
    }

    // Loads and links netlist text; returns lecirc's result and the console text.
    std::string carrega(const std::string& pre) {
        return saida_de([&] {
            ASSERT_EQ(lecirc(*s, escreve("c.PRE", pre)), 1);
            interliga(*s);
        });
    }

    // init_evento, the stimuli text, tfinal, oscillators: a prepared run.
    std::string prepara(const std::string& ent, uint32_t tfinal) {
        return saida_de([&] {
            init_evento(*s);
            ASSERT_TRUE(gera_entrada(*s, escreve("c.ENT", ent), busca_n, nullptr));
            s->tfinal = tfinal;
            gera_oscil(*s);
        });
    }

    // A whole run; returns everything printed.
    std::string roda(const std::string& pre, const std::string& ent, uint32_t tfinal) {
        std::string r = carrega(pre);
        r += prepara(ent, tfinal);
        return r + saida_de([&] { simula(*s); });
    }

    std::string dir;
    std::unique_ptr<Simulador> s;
};

}  // namespace teste_sim
