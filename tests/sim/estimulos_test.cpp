// Stimuli from .ENT files and oscillators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "sim/mensagens.h"
#include "tests/sim/auxiliar.h"

namespace teste_sim {
namespace {

using Estimulos = Pasta;
using Lista = std::vector<EventoVisto>;

const char* ENTRADAS = "9 2 3 4 5 1 1\n";  // nodes 3, 4, 5 are primary inputs

TEST_F(Estimulos, OrdemDeInstanteSubstituicaoEConstantesPrimeiro) {
    carrega(ENTRADAS);
    EXPECT_EQ(prepara("30 n3 1\n10 n4 0\n0 n5 3\n10 n3 2\n10 n4 1\n20 n5 0x2\n", 100), "");
    EXPECT_EQ(
        pendentes(*s),
        (Lista{{0, 1, 0}, {0, 2, 1}, {0, 5, 3}, {10, 4, 1}, {10, 3, 2}, {20, 5, 2}, {30, 3, 1}}));
}

TEST_F(Estimulos, MilharesDeInstantesForaDeOrdem) {
    // Enough distinct instants to grow the instant table several times.
    carrega(ENTRADAS);
    std::string ent;
    Lista esperado{{0, 1, 0}, {0, 2, 1}};
    for (int i = 3000; i >= 1; i--)
        ent += std::to_string(7 * i) + " n" + std::to_string(3 + i % 3) + " " +
               std::to_string(i % 4) + "\n";
    for (int i = 1; i <= 3000; i++)
        esperado.push_back({static_cast<uint32_t>(7 * i), static_cast<int16_t>(3 + i % 3),
                            static_cast<int16_t>(i % 4)});
    prepara(ent, 100000);
    EXPECT_EQ(pendentes(*s), esperado);
    Lista traco;
    s->traco = &traco;
    simula(*s);
    Lista entradas;
    for (const EventoVisto& e : traco)
        if (e.ind_nodo != 9) entradas.push_back(e);
    EXPECT_EQ(entradas, esperado);
}

// Instants at and past the 32-bit limit: the largest is kept, a negative one
// wraps as in 32 bits, one past 2^32 - 1 is never scheduled instead of landing
// early (4294967306 is not 10), hand parsed or read by fscanf.
TEST_F(Estimulos, InstantesNoLimiteDe32Bits) {
    struct Caso {
        const char* ent;
        Lista depois;  // after the constants' events
    };
    const Caso casos[] = {
        {"4294967295 n3 1\n", {{4294967295u, 3, 1}}},
        {"4294967296 n3 1\n10 n4 0\n", {{10, 4, 0}}},
        {"10 n4 0\n4294967306 n4 1\n", {{10, 4, 0}}},
        {"+4294967306 n3 1\n10 n4 0\n", {{10, 4, 0}}},
        // Past 64 bits too the conversion saturates: at the last instant, never reached.
        {"99999999999999999999 n3 1\n10 n4 0\n", {{10, 4, 0}, {4294967295u, 3, 1}}},
        {"-1 n3 1\n-4294967295 n4 0\n", {{1, 4, 0}, {4294967295u, 3, 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ent);
        carrega(ENTRADAS);
        EXPECT_EQ(prepara(c.ent, 1000), "");
        Lista esperado{{0, 1, 0}, {0, 2, 1}};
        esperado.insert(esperado.end(), c.depois.begin(), c.depois.end());
        EXPECT_EQ(pendentes(*s), esperado);
    }
}

TEST_F(Estimulos, LabelDesconhecidoEAvisadoELeituraSegue) {
    carrega(ENTRADAS);
    const std::string longo = "sinal_com_nome_bem_mais_longo_que_onze";
    std::string saida = prepara("5 zz 1\n6 " + longo + " 0\n7 n00000000000003 1\n", 100);
    EXPECT_EQ(saida, std::string(MSG_LABEL) + "zz\n" + MSG_LABEL + longo + "\n");
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{7, 3, 1}));
}

TEST_F(Estimulos, NomesRepetidosAchadosComoDaPrimeiraVez) {
    // Names read again and again, of 8 bytes and more, alike in their first
    // bytes or differing only in length; an unknown one is reported each time.
    carrega(ENTRADAS);
    std::string saida = prepara(
        "1 zz 1\n2 n0000003 1\n3 n00000004 1\n4 zz 0\n5 n0000003 0\n6 n00000004 0\n"
        "7 n5 2\n8 n05 3\n9 n0000004 1\n10 n000000003 2\n",
        100);
    EXPECT_EQ(saida, std::string(MSG_LABEL) + "zz\n" + MSG_LABEL + "zz\n");
    const Lista l = pendentes(*s);
    EXPECT_EQ(Lista(l.begin() + 2, l.end()), (Lista{{2, 3, 1},
                                                    {3, 4, 1},
                                                    {5, 3, 0},
                                                    {6, 4, 0},
                                                    {7, 5, 2},
                                                    {8, 5, 3},
                                                    {9, 4, 1},
                                                    {10, 3, 2}}));
}

TEST_F(Estimulos, MilharesDeNomesCadaUmBuscadoUmaVez) {
    // 3 000 inputs of 1 000 gates, each named in three rounds: each name is
    // looked up once and every record lands on its own node.
    std::string pre;
    for (int k = 0; k < 1000; k++)
        pre += std::to_string(10000 + k) + " 2 " + std::to_string(3 + 3 * k) + " " +
               std::to_string(4 + 3 * k) + " " + std::to_string(5 + 3 * k) + " 1 1\n";
    carrega(pre);
    std::string ent;
    Lista esperado;
    for (int volta = 0; volta < 3; volta++)
        for (int i = 0; i < 3000; i++) {
            const int nodo = 3 + (i * 1237) % 3000;  // an order of its own each round
            const int t = 10 * volta + 1;
            ent += std::to_string(t) + " n" + std::to_string(nodo) + " " +
                   std::to_string((nodo + volta) % 2) + "\n";
            esperado.push_back({static_cast<uint32_t>(t), static_cast<int16_t>(nodo),
                                static_cast<int16_t>((nodo + volta) % 2)});
        }
    struct Contada {
        int buscas = 0;
    } contada;
    auto busca = [](const char* nome, const void* c) {
        const_cast<Contada*>(static_cast<const Contada*>(c))->buscas++;
        return busca_n(nome, nullptr);
    };
    init_evento(*s);
    ASSERT_TRUE(gera_entrada(*s, escreve("c.ENT", ent), busca, &contada));
    EXPECT_EQ(contada.buscas, 3000);
    const Lista l = pendentes(*s);
    EXPECT_EQ(Lista(l.begin() + 2, l.end()), esperado);
}

TEST_F(Estimulos, RegistroQueNaoConverteParaSemAviso) {
    carrega(ENTRADAS);
    EXPECT_EQ(prepara("5 n3 1\n6 n4 x\n7 n5 1\n", 100), "");
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{5, 3, 1}));
    EXPECT_EQ(prepara("5 n3 1\n6 n4", 100), "");
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{5, 3, 1}));
}

TEST_F(Estimulos, SinalSemNodoEDesconhecido) {
    // Labels 8 and 900 exist, but no node does: reported as unknown names are.
    carrega(ENTRADAS);
    EXPECT_EQ(prepara("5 n8 1\n5 n900 1\n6 n3 1\n", 100),
              std::string(MSG_LABEL) + "n8\n" + MSG_LABEL + "n900\n");
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}, {6, 3, 1}}));
}

// The records as fscanf "%lu %ms %i" reads them straight from the file (no
// text mode: the cases have no CR or Ctrl-Z), with the engine's order rule
// and the console text of unknown names.
std::pair<Lista, std::string> lidos_por_fscanf(const std::string& caminho) {
    Lista l{{0, 1, 0}, {0, 2, 1}};
    std::string avisos;
    FILE* f = fopen(caminho.c_str(), "rb");
    unsigned long t;
    char* nome = nullptr;
    int v;
    Lista regs;
    while (fscanf(f, "%lu %ms %i", &t, &nome, &v) == 3) {
        int16_t ind = busca_n(nome, nullptr);
        if (ind == 0 || !((ind >= 1 && ind <= 5) || ind == 9))  // the nodes of ENTRADAS
            avisos += std::string(MSG_LABEL) + nome + "\n";
        else if (ind >= 3 && ind <= 5 && (t <= UINT32_MAX || t >= 0ul - UINT32_MAX))
            regs.push_back({static_cast<uint32_t>(t), ind, static_cast<int16_t>(v)});  // 32 bits
        free(nome);
        nome = nullptr;
    }
    free(nome);
    fclose(f);
    std::stable_sort(regs.begin(), regs.end(), [](const EventoVisto& x, const EventoVisto& y) {
        return x.instante < y.instante;
    });
    for (const EventoVisto& r : regs) {
        auto igual = std::find_if(l.begin(), l.end(), [&](const EventoVisto& x) {
            return x.instante == r.instante && x.ind_nodo == r.ind_nodo;
        });
        if (igual != l.end())
            igual->valor = r.valor;
        else
            l.push_back(r);
    }
    std::stable_sort(l.begin(), l.end(), [](const EventoVisto& x, const EventoVisto& y) {
        return x.instante < y.instante;
    });
    return {l, avisos};
}

TEST_F(Estimulos, LeituraIgualAFscanfEmFormasIncomuns) {
    const std::string casos[] = {
        "",
        "  \n\n\t",
        "5 n3 1\n6 n4 0",                   // no line end at the end
        "5 n3 1 6 n4 0 7 n5 1",             // records on one line
        "5\tn3\v1\f6  n4\n\n0\n",           // other blanks
        "5 n3 010\n6 n4 0x1f\n7 n5 0X7\n",  // octal and hexadecimal values
        "5 n3 08\n6 n4 1\n",                // "0" then "8": the next record starts at 8
        "5 n3 0\n6 n4 00\n7 n5 0a\n",
        "5 n3 -1\n6 n4 +2\n-7 n5 1\n+8 n3 1\n",
        "4294967301 n3 1\n99999999999999999999999 n4 1\n",  // past 32 and 64 bits
        "10 n3 12345678901\n11 n4 2147483648\n",            // values past int16, int
        "5n3 1\n6 n4 1\n",                                  // no blank after the instant
        "5 n3 1abc 6 n4 1\n",                               // stops at "abc"
        "5 n3 1\n6 zz 1\n7 n4 2\n",                         // unknown name, reading goes on
        "5 n3 1\n6 n3",                                     // record cut short
        "5 n3 1\n6 n3 0x",
        std::string("5 n3 1\n6 n\0"
                    "4 1\n7 n5 1\n",
                    20),  // a NUL byte inside a name
        std::string("5 n3 1\n\0"
                    "6 n4 1\n",
                    15),
        "5 n3 1\n5 n3 2\n3 n4 1\n5 n5 0\n3 n4 0\n",  // replacement, out of order
    };
    for (const std::string& ent : casos) {
        SCOPED_TRACE(testing::PrintToString(ent));
        carrega(ENTRADAS);
        std::string saida = prepara(ent, 1000);
        auto [esperado, avisos] = lidos_por_fscanf(dir + "/c.ENT");
        EXPECT_EQ(saida, avisos);
        EXPECT_EQ(pendentes(*s), esperado);
    }
}

TEST_F(Estimulos, TextoDosCrLfECtrlZ) {
    // CR LF and a lone CR are blanks like LF; Ctrl-Z ends the file.
    const std::pair<std::string, std::string> casos[] = {
        {"5 n3 1\r\n6 n4 0\r\n", "5 n3 1\n6 n4 0\n"},
        {"5 n3 1\r6 n4\r0", "5 n3 1 6 n4 0"},
        {"5 n3 1\n\x1a"
         "6 n4 0\n",
         "5 n3 1\n"},
        {"5 n3 1\n6 n4\x1a 0\n", "5 n3 1\n"},
        {"5 n3 1\x1a", "5 n3 1"},
    };
    for (const auto& [dos, simples] : casos) {
        SCOPED_TRACE(testing::PrintToString(dos));
        carrega(ENTRADAS);
        prepara(simples, 1000);
        const Lista esperado = pendentes(*s);
        carrega(ENTRADAS);
        prepara(dos, 1000);
        EXPECT_EQ(pendentes(*s), esperado);
    }
}

TEST_F(Estimulos, ArquivoQueNaoAbre) {
    carrega(ENTRADAS);
    init_evento(*s);
    bool r = true;
    EXPECT_EQ(saida_de([&] { r = gera_entrada(*s, dir + "/nada.ENT", busca_n, nullptr); }),
              MSG_ABERTURA);
    EXPECT_FALSE(r);
    EXPECT_EQ(pendentes(*s).size(), 2u);
}

struct CasoOscil {
    const char* nome;
    uint32_t tphl, tplh, tfinal;
    Lista esperado;  // events of node 3
};

void PrintTo(const CasoOscil& c, std::ostream* os) {
    *os << c.nome;
}

class Oscilador : public Pasta, public testing::WithParamInterface<CasoOscil> {};

TEST_P(Oscilador, EventosGerados) {
    const CasoOscil& c = GetParam();
    carrega("3 7 0 0 0 " + std::to_string(c.tphl) + " " + std::to_string(c.tplh) + "\n");
    EXPECT_EQ(prepara("", c.tfinal), "");
    Lista l = pendentes(*s);
    l.erase(l.begin(), l.begin() + 2);
    EXPECT_EQ(l, c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Oscilador,
    testing::Values(
        CasoOscil{"Simetrico", 10, 10, 35, {{0, 3, 1}, {10, 3, 0}, {20, 3, 1}, {30, 3, 0}}},
        CasoOscil{"UmPar", 30, 10, 35, {{0, 3, 1}, {30, 3, 0}}},
        CasoOscil{
            "ZeroDoUltimoParNoFinal", 10, 10, 30, {{0, 3, 1}, {10, 3, 0}, {20, 3, 1}, {30, 3, 0}}},
        CasoOscil{"TfinalZero", 10, 10, 0, {}},
        CasoOscil{"TphlZero", 0, 10, 25, {{0, 3, 0}, {10, 3, 0}, {20, 3, 0}}},
        CasoOscil{"TplhZero", 10, 0, 25, {{0, 3, 1}, {10, 3, 1}, {20, 3, 1}, {30, 3, 0}}},
        CasoOscil{"TempoQueTransbordaEncerra",
                  4294967280u,
                  100,
                  4294967295u,
                  {{0, 3, 1}, {4294967280u, 3, 0}}}),
    [](const testing::TestParamInfo<CasoOscil>& i) { return i.param.nome; });

TEST_F(Estimulos, OsciladorSemPeriodoERecusado) {
    carrega("3 7 0 0 0 0 0\n4 7 0 0 0 5 5\n");
    char m[100];
    snprintf(m, sizeof m, MSG_OSC_NULO, 3);
    EXPECT_EQ(prepara("", 12), m);
    EXPECT_EQ(pendentes(*s),
              (Lista{{0, 1, 0}, {0, 2, 1}, {0, 4, 1}, {5, 4, 0}, {10, 4, 1}, {15, 4, 0}}));
}

// A run to 0 would make it no event: nothing to refuse, nothing said.
TEST_F(Estimulos, OsciladorSemPeriodoNumaCorridaAte0NadaDiz) {
    carrega("3 7 0 0 0 0 0\n");
    EXPECT_EQ(prepara("", 0), "");
}

TEST_F(Estimulos, OsciladoresDepoisDasEntradasEmOrdemDeIndice) {
    // Two oscillators; a stimulus for oscillator 6 at 10 is replaced in place.
    carrega("6 7 0 0 0 10 10\n3 7 0 0 0 10 10\n9 2 4 5 1 1 1\n");
    prepara("10 n5 1\n10 n6 3\n10 n4 0\n", 15);
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0},
                                    {0, 2, 1},
                                    {0, 3, 1},
                                    {0, 6, 1},
                                    {10, 5, 1},
                                    {10, 6, 0},
                                    {10, 4, 0},
                                    {10, 3, 0}}));
}

TEST_F(Estimulos, EventosDoOsciladorAntesDosDasPortasNoMesmoInstante) {
    // Gate 4 schedules at 0 its change for 10; the oscillator's event at 10,
    // made when the run reaches it, still goes first.
    carrega("3 7 0 0 0 10 10\n4 5 5 1 1 10 10\n");
    Lista traco;
    s->traco = &traco;
    prepara("0 n5 0\n", 30);
    simula(*s);
    EXPECT_EQ(
        traco,
        (Lista{{0, 1, 0}, {0, 2, 1}, {0, 5, 0}, {0, 3, 1}, {10, 3, 0}, {10, 4, 1}, {20, 3, 1}}));
}

}  // namespace
}  // namespace teste_sim
