// Stimuli from .ENT files and oscillators.
#include <gtest/gtest.h>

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

TEST_F(Estimulos, LabelDesconhecidoEAvisadoELeituraSegue) {
    carrega(ENTRADAS);
    const std::string longo = "sinal_com_nome_bem_mais_longo_que_onze";
    std::string saida = prepara("5 zz 1\n6 " + longo + " 0\n7 n00000000000003 1\n", 100);
    EXPECT_EQ(saida, std::string(MSG_LABEL) + "zz\n" + MSG_LABEL + longo + "\n");
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{7, 3, 1}));
}

TEST_F(Estimulos, RegistroQueNaoConverteParaSemAviso) {
    carrega(ENTRADAS);
    EXPECT_EQ(prepara("5 n3 1\n6 n4 x\n7 n5 1\n", 100), "");
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{5, 3, 1}));
    EXPECT_EQ(prepara("5 n3 1\n6 n4", 100), "");
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{5, 3, 1}));
}

TEST_F(Estimulos, SinalSemNodoNaoFazEvento) {
    carrega(ENTRADAS);
    EXPECT_EQ(prepara("5 n8 1\n5 n900 1\n", 100), "");
    EXPECT_EQ(pendentes(*s).size(), 2u);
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
