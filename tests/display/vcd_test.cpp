// The VCD writer over transitions recorded by hand: the text it writes, the
// identifiers of many signals, and the memory it needs after a long run.
#include "display/vcd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "preproc/labels.h"
#include "sim/simulador.h"

// Bytes asked of operator new while `contando` is set: what the writer
// allocates for itself. The replacements pair malloc with free, which the
// compiler cannot see once the calls are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
bool contando = false;
size_t pedidos = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (contando) pedidos += n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Labelled, recorded signals with their transitions written straight into
// the engine's record.
struct Gravado {
    Simulador sim;
    std::unique_ptr<Labels> labels = init_label();
    int16_t ultimo = 3;
    std::vector<int16_t> gravados;

    explicit Gravado(int sinais) { grav_limpa(sim.grav, sinais + 3); }
    int16_t sinal(const std::string& nome) {
        const int16_t i = ultimo;
        put_label(nome.c_str(), *labels, ultimo);
        gravados.push_back(i);
        return i;
    }
    std::string vcd(uint32_t fim) const {
        FILE* f = tmpfile();
        escreve_vcd(f, sim, labels.get(), gravados, "c", fim);
        std::string s;
        rewind(f);
        for (int c; (c = getc(f)) != EOF;) s.push_back(static_cast<char>(c));
        fclose(f);
        return s;
    }
};

std::string depois_das_definicoes(const std::string& s) {
    const std::string marca = "$enddefinitions $end\n";
    const size_t p = s.find(marca);
    return p == std::string::npos ? "" : s.substr(p + marca.size());
}

TEST(Vcd, InstantesEmOrdemCadaSinalNaOrdemDasSuasMudancas) {
    Gravado g(2);
    const int16_t a = g.sinal("A"), b = g.sinal("B");
    grava(g.sim.grav, a, 0, 2);  // two values at 0: the last is the initial one
    grava(g.sim.grav, a, 0, 1);
    grava(g.sim.grav, b, 3, 3);
    grava(g.sim.grav, a, 5, 0);  // a pulse of no width, then B at the same instant
    grava(g.sim.grav, a, 5, 1);
    grava(g.sim.grav, b, 5, 0);
    grava(g.sim.grav, b, 7, 1);
    EXPECT_EQ(depois_das_definicoes(g.vcd(9)),
              "#0\n$dumpvars\n1!\nx\"\n$end\n#3\nz\"\n#5\n0!\n1!\n0\"\n#7\n1\"\n#9\n");
}

TEST(Vcd, MaisSinaisQueIdentificadoresDeDoisCaracteres) {
    const int n = 94 * 94 + 10;
    Gravado g(n);
    for (int i = 0; i < n; i++) {
        const int16_t ind = g.sinal("S" + std::to_string(i));
        grava(g.sim.grav, ind, static_cast<uint32_t>(i + 1), static_cast<int16_t>(i % 2));
    }
    std::istringstream linhas(g.vcd(static_cast<uint32_t>(n + 1)));
    std::vector<std::string> id_de_cada;
    std::set<std::string> ids;
    size_t lidas = 0;
    uint32_t agora = 0;
    for (std::string l; std::getline(linhas, l);) {
        if (l.rfind("$var wire 1 ", 0) == 0) {
            std::istringstream campos(l.substr(12));
            std::string id, nome;
            campos >> id >> nome;
            EXPECT_EQ(nome, "S" + std::to_string(id_de_cada.size()));
            EXPECT_TRUE(ids.insert(id).second) << id;
            id_de_cada.push_back(id);
        } else if (l[0] == '#') {
            agora = static_cast<uint32_t>(std::stoul(l.substr(1)));
        } else if (agora > 0 && agora <= static_cast<uint32_t>(n)) {
            // Signal i changes alone at i + 1.
            const size_t i = agora - 1;
            ASSERT_LT(i, id_de_cada.size());
            EXPECT_EQ(l, std::string(1, i % 2 ? '1' : '0') + id_de_cada[i]);
            lidas++;
        }
    }
    EXPECT_EQ(id_de_cada.size(), static_cast<size_t>(n));
    EXPECT_EQ(lidas, static_cast<size_t>(n));
}

// A long run can leave little memory: the export must not need a copy of
// what was recorded, only a little for each signal.
TEST(Vcd, MemoriaNaoCresceComAsTransicoes) {
    Gravado g(3);
    const int16_t s[3] = {g.sinal("A"), g.sinal("B"), g.sinal("C")};
    for (uint32_t t = 1; t <= 300000; t++)
        for (int16_t i : s) grava(g.sim.grav, i, t, static_cast<int16_t>(t % 2));
    FILE* f = fopen("/dev/null", "w");
    ASSERT_NE(f, nullptr);
    pedidos = 0;
    contando = true;
    escreve_vcd(f, g.sim, g.labels.get(), g.gravados, "c", 300001);
    contando = false;
    fclose(f);
    EXPECT_LT(pedidos, 64u * 1024);
}

}  // namespace
