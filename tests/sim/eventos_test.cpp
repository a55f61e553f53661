// Scheduling into the pending list, and recording on release.
#include <gtest/gtest.h>

#include "tests/sim/auxiliar.h"

namespace teste_sim {
namespace {

using Eventos = Pasta;
using Lista = std::vector<EventoVisto>;

TEST_F(Eventos, ListaInicialEEventoForcadoNoInstanteZero) {
    carrega("5 5 4 1 1 1 1\n");
    init_evento(*s);
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}}));
    poe_evento(*s, 0, 4, 3, 1);
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}, {0, 4, 3}}));
    poe_evento(*s, 7, 99, 1, 1);  // no such node: ignored
    EXPECT_EQ(pendentes(*s).size(), 3u);
}

TEST_F(Eventos, ValorIgualAoUltimoAplicadoSoComForca) {
    carrega("5 5 4 1 1 1 1\n");
    init_evento(*s);
    poe_evento(*s, 10, 5, 2, 0);  // 2 is valor_novo, nothing pending for 5
    EXPECT_EQ(pendentes(*s).size(), 2u);
    poe_evento(*s, 10, 5, 2, 1);
    EXPECT_EQ(pendentes(*s).back(), (EventoVisto{10, 5, 2}));
    poe_evento(*s, 11, 5, 2, 7);  // only exactly 1 forces
    EXPECT_EQ(pendentes(*s).size(), 3u);
}

// Placement, shown with forced events: gate events never pile up for a node.
TEST_F(Eventos, MesmoNodoMesmoInstanteFicaUmNoLugarDoPrimeiro) {
    carrega("5 5 4 1 1 1 1\n6 5 4 1 1 1 1\n7 5 4 1 1 1 1\n");
    init_evento(*s);
    poe_evento(*s, 10, 5, 1, 1);
    poe_evento(*s, 10, 6, 1, 1);
    poe_evento(*s, 10, 7, 1, 1);
    poe_evento(*s, 20, 7, 0, 1);
    poe_evento(*s, 10, 6, 0, 1);  // middle of the run of 10
    poe_evento(*s, 10, 7, 3, 1);  // last of the run of 10
    poe_evento(*s, 20, 7, 1, 1);  // very last element of the list
    poe_evento(*s, 15, 5, 0, 1);  // earlier than the end: before the first later event
    EXPECT_EQ(
        pendentes(*s),
        (Lista{{0, 1, 0}, {0, 2, 1}, {10, 5, 1}, {10, 6, 0}, {10, 7, 3}, {15, 5, 0}, {20, 7, 1}}));
}

// A gate evaluation supersedes what the gate had on its way: a stale later
// value must not bring the output back.
TEST_F(Eventos, AvaliacaoNovaSubstituiAsPendentesDoGate) {
    carrega("5 5 4 1 1 1 1\n6 5 4 1 1 1 1\n");
    init_evento(*s);
    poe_evento(*s, 30, 5, 1, 0);
    poe_evento(*s, 6, 5, 0, 0);  // earlier and different: the 1 at 30 goes
    poe_evento(*s, 20, 6, 1, 0);
    poe_evento(*s, 25, 6, 1, 0);  // already on its way: nothing new
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}, {6, 5, 0}, {20, 6, 1}}));
}

TEST_F(Eventos, TresNodosNoMesmoInstanteNaOrdemEmQueForamPostos) {
    carrega("3 2 4 5 6 100 100\n8 5 7 1 1 100 100\n");
    s->traco = new Lista;
    std::unique_ptr<Lista> traco(s->traco);
    prepara("5 n6 1\n5 n4 1\n5 n5 1\n2 n7 0\n", 100);
    simula(*s);
    EXPECT_EQ(*traco, (Lista{{0, 1, 0}, {0, 2, 1}, {2, 7, 0}, {5, 6, 1}, {5, 4, 1}, {5, 5, 1}}));
}

TEST_F(Eventos, GravacaoGuardaSoAsMudancas) {
    // Input 3 with values 1 1 0 0 1; input 4 whose first event holds 2.
    carrega("5 1 3 4 1 1 1\n");
    prepara("10 n3 1\n20 n3 1\n30 n3 0\n40 n3 0\n50 n3 1\n10 n4 2\n", 100);
    simula(*s);
    EXPECT_EQ(trans_de(*s, 3), (Trs{{10, 1}, {30, 0}, {50, 1}}));
    EXPECT_EQ(trans_de(*s, 4), (Trs{{10, 2}}));
    EXPECT_EQ(trans_de(*s, 1), (Trs{{0, 0}}));
    EXPECT_EQ(trans_de(*s, 2), (Trs{{0, 1}}));
}

TEST_F(Eventos, GravacaoDependeDoConstroiNaLiberacao) {
    carrega("5 1 3 4 1 1 1\n");
    nodo(*s, 3)->constroi = 0;
    prepara("10 n3 1\n20 n3 0\n", 100);
    simula(*s);
    EXPECT_TRUE(trans_de(*s, 3).empty());
    nodo(*s, 3)->constroi = 1;
    EXPECT_TRUE(trans_de(*s, 3).empty());
}

TEST_F(Eventos, GravacaoLongaAtravessaBlocos) {
    carrega("5 5 3 1 1 0 0\n");
    std::string ent;
    Trs esperado;
    for (int i = 0; i < 100; i++) {
        ent += std::to_string(10 * i) + " n3 " + std::to_string(i % 2) + "\n";
        esperado.emplace_back(10 * i, i % 2);
    }
    prepara(ent, 5000);
    simula(*s);
    EXPECT_EQ(trans_de(*s, 3), esperado);
    // The cursor walks the same entries.
    CursorTrans c(s->grav, 3);
    Trs pelo_cursor;
    uint32_t t;
    int16_t v;
    while (c.proxima(t, v)) pelo_cursor.emplace_back(t, v);
    EXPECT_EQ(pelo_cursor, esperado);
    CursorTrans vazio(s->grav, 777);
    EXPECT_FALSE(vazio.proxima(t, v));
}

TEST(Gravacoes, CadeiasIntercaladasAtravessamPedacosSemPerderValores) {
    // Three nodes recorded in turn past the first 2 MiB piece, with the
    // extreme values (the block keeps its bookkeeping beside them) and
    // repeated values, which add nothing.
    Gravacoes g;
    grav_limpa(g, 4);
    std::vector<Trs> esperado(4);
    const int total = 2 * BLOCOS_PEDACO * TRANS_BLOCO;
    for (int i = 0; i < total; i++) {
        const auto ind = static_cast<int16_t>(1 + i % 3);
        const int k = i / 3;
        const int16_t v = k % 5 == 4 ? esperado[ind].back().second
                          : k % 2    ? int16_t{-32768}
                                     : int16_t{32767};
        const auto t = static_cast<uint32_t>(4000000000u - static_cast<uint32_t>(total) + i);
        grava(g, ind, t, v);
        if (esperado[ind].empty() || esperado[ind].back().second != v)
            esperado[ind].emplace_back(t, v);
    }
    ASSERT_GT(g.pedacos.size(), 1u);
    for (int16_t ind = 1; ind <= 3; ind++) {
        Trs lidas, pelo_cursor;
        percorre_trans(g, ind, [&](uint32_t t, int16_t v) { lidas.emplace_back(t, v); });
        EXPECT_EQ(lidas, esperado[ind]) << "nodo " << ind;
        CursorTrans c(g, ind);
        uint32_t t;
        int16_t v;
        while (c.proxima(t, v)) pelo_cursor.emplace_back(t, v);
        EXPECT_EQ(pelo_cursor, esperado[ind]) << "nodo " << ind;
    }
}

TEST_F(Eventos, EventoForcadoNuncaERemovidoPelaInercia) {
    // Gate 5 = INV(3) with delay 10 also has a stimulus of its own at 50.
    carrega("5 5 3 1 1 10 10\n");
    init_evento(*s);
    poe_evento(*s, 50, 5, 3, 1);
    s->tfinal = 100;
    gera_oscil(*s);
    // A gate evaluation that finds the latest value removes only gate events.
    poe_evento(*s, 20, 5, 1, 0);
    poe_evento(*s, 30, 5, 2, 0);  // valor_novo is 2: inertial removal
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}, {50, 5, 3}}));
    // A gate value that replaces a forced event leaves it forced; once that
    // output is superseded, the stimulus's own value is back, and the new
    // output, the present value, is made: the stimulus has changed the node
    // before it lands.
    poe_evento(*s, 50, 5, 1, 0);
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}, {50, 5, 1}}));
    poe_evento(*s, 60, 5, 2, 0);
    EXPECT_EQ(pendentes(*s), (Lista{{0, 1, 0}, {0, 2, 1}, {50, 5, 3}, {60, 5, 2}}));
}

}  // namespace
}  // namespace teste_sim
