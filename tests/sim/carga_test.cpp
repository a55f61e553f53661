// Loading a netlist into the node table and linking the fan-out.
#include <gtest/gtest.h>

#include <algorithm>

#include "sim/mensagens.h"
#include "tests/sim/auxiliar.h"

namespace teste_sim {
namespace {

using Carga = Pasta;

std::vector<int16_t> fanout(const Simulador& s, int16_t ind) {
    std::vector<int16_t> r;
    percorre_fanout(s.nodos, ind, [&](int16_t f) { r.push_back(f); });
    return r;
}

void espera_nodo_novo(const NODO* q) {
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->oper, 0);
    EXPECT_EQ(q->valor, 2);
    EXPECT_EQ(q->valor_novo, 2);
    EXPECT_EQ(q->constroi, 1);
    EXPECT_EQ(q->tphl, 0u);
    EXPECT_EQ(q->tplh, 0u);
    for (int16_t e : q->ent) EXPECT_EQ(e, 0);
}

TEST_F(Carga, ArquivoVazioDaSoAsConstantes) {
    EXPECT_EQ(carrega(""), "");
    espera_nodo_novo(nodo(*s, 1));
    espera_nodo_novo(nodo(*s, 2));
    EXPECT_EQ(ultimo_ind(*s), 2);
    EXPECT_EQ(nodo(*s, 0), nullptr);
    EXPECT_EQ(nodo(*s, 3), nullptr);
}

TEST_F(Carga, CamposDoRegistroEntradasLivresEConstantes) {
    // AND2 5 = 3 & 4 with default delays; 3 and 4 have no line: primary inputs.
    // Records run across lines: only white space separates numbers.
    EXPECT_EQ(carrega("5 1 3 4 2\n 10\n12\n"), "");
    const NODO* g = nodo(*s, 5);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->oper, 1);
    EXPECT_EQ(g->ent[0], 3);
    EXPECT_EQ(g->ent[1], 4);
    EXPECT_EQ(g->ent[2], 2);
    EXPECT_EQ(g->tphl, 10u);
    EXPECT_EQ(g->tplh, 12u);
    EXPECT_EQ(g->valor, 2);
    EXPECT_EQ(g->valor_novo, 2);
    EXPECT_EQ(g->constroi, 1);
    espera_nodo_novo(nodo(*s, 3));
    espera_nodo_novo(nodo(*s, 4));
    EXPECT_EQ(fanout(*s, 3), std::vector<int16_t>{5});
    EXPECT_EQ(fanout(*s, 2), std::vector<int16_t>{5});
    EXPECT_TRUE(fanout(*s, 5).empty());
}

TEST_F(Carga, LeituraParaNoPrimeiroRegistroQueNaoConverte) {
    EXPECT_EQ(carrega("3 5 1 1 1 1 1\n4 5 3 1 1 1 1\n5 5 4 x 1 1 1\n6 5 5 1 1 1 1\n"), "");
    EXPECT_NE(nodo(*s, 3), nullptr);
    EXPECT_NE(nodo(*s, 4), nullptr);
    EXPECT_EQ(nodo(*s, 5), nullptr);
    EXPECT_EQ(nodo(*s, 6), nullptr);
    // A file that ends inside a record keeps the records before it.
    EXPECT_EQ(carrega("3 5 1 1 1 1 1\n4 5 3 1 1"), "");
    EXPECT_NE(nodo(*s, 3), nullptr);
    EXPECT_EQ(nodo(*s, 4), nullptr);
}

TEST_F(Carga, RegistroRepetidoSubstituiEConstantesVencem) {
    carrega("3 5 1 1 1 1 1\n3 2 1 1 1 7 8\n1 5 2 2 2 9 9\n2 1 3 3 3 9 9\n");
    EXPECT_EQ(nodo(*s, 3)->oper, 2);
    EXPECT_EQ(nodo(*s, 3)->tphl, 7u);
    espera_nodo_novo(nodo(*s, 1));
    espera_nodo_novo(nodo(*s, 2));
    // The replaced records left no fan-out behind.
    EXPECT_EQ(fanout(*s, 1), (std::vector<int16_t>{3, 3, 3}));
    EXPECT_TRUE(fanout(*s, 2).empty());
}

TEST_F(Carga, ConversoesDoCLibrary) {
    // %i takes hex and octal; a delay is a 32-bit unsigned long: a negative one
    // wraps, one past 2^32 - 1 gives 2^32 - 1 instead of a short delay.
    struct Caso {
        const char* pre;
        int16_t ind, oper;
        uint32_t tphl, tplh;
    };
    const Caso casos[] = {
        {"0x10 010 3 1 1 -1 4294967295\n", 16, 8, 4294967295u, 4294967295u},
        {"3 5 1 1 1 4294967296 4294967297\n", 3, 5, 4294967295u, 4294967295u},
        {"3 5 1 1 1 -4294967295 -4294967296\n", 3, 5, 1u, 4294967295u},
        // The same past what the hand reading takes (18 digits), on to fscanf.
        {"3 5 1 1 1 99999999999999999999 -99999999999999999999\n", 3, 5, 4294967295u, 4294967295u},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pre);
        EXPECT_EQ(carrega(c.pre), "");
        const NODO* g = nodo(*s, c.ind);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->oper, c.oper);
        EXPECT_EQ(g->tphl, c.tphl);
        EXPECT_EQ(g->tplh, c.tplh);
    }
}

TEST_F(Carga, TipoAlemDe16BitsNaoViraOutroTipo) {
    // 65537 is AND3 in its low 16 bits; as an unknown kind it gives 2.
    roda("3 65537 2 2 2 5 5\n", "", 100);
    EXPECT_EQ(nodo(*s, 3)->valor, 2);
    roda("3 1 2 2 2 5 5\n", "", 100);
    EXPECT_EQ(nodo(*s, 3)->valor, 1);
}

TEST_F(Carga, LeituraIgualAFscanfEmFormasIncomuns) {
    // Each case against fscanf "%i %i %i %i %i %lu %lu" straight from the file
    // (the cases have no CR or Ctrl-Z): same records, in the same order.
    const std::string casos[] = {
        "",
        "  \n\n\t",
        "3 5 1 1 1 2 3\n4 5 3 1 1 2 3",         // no line end at the end
        "3 5 1 1 1 2 3 4 5 3 1 1 2 3",          // records on one line
        "3\t5\v1\f1  1\n\n2\n3\n",              // other blanks
        "010 5 1 1 1 2 3\n0x1f 5 1 1 1 2 3\n",  // octal and hexadecimal
        "3 5 1 1 1 010 0x10\n",                 // %lu is decimal: stops at x
        "3 5 1 1 08 2 3\n",                     // "0" then "8"
        "3 05 1 1 1 2 3\n4 00 1 1 1 2 3\n",
        "-3 5 1 1 1 2 3\n+4 5 1 1 1 2 3\n5 5 1 1 1 -2 +3\n",
        "3 5 1 1 1 4294967301 99999999999999999999999\n4 5 1 1 1 1 1\n",
        "3 5 1 1 1 4294967295 4294967296\n4 5 1 1 1 -4294967295 -4294967296\n",
        "3 5 1 1 1 9999999999999999999 18446744073709551617\n",  // 19 and 20 digits
        "1234567890 5 1 1 1 2 3\n3 5 1 1 1 2 3\n",               // 10 digits for %i
        "3 5 1 1 1 2 3x 4 5 1 1 1 2 3\n",                        // stops at x
        "3 5 1 1 1 2 3\n4 5 1 1",                                // record cut short
        std::string("3 5 1 1 1 2 3\n4 5\0 1 1 1 2 3\n", 28),
    };
    for (const std::string& pre : casos) {
        SCOPED_TRACE(testing::PrintToString(pre));
        carrega(pre);
        FILE* f = fopen((dir + "/c.PRE").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<NODO> esperado(MAX_IND + 1);
        // The indices wide, so that none comes into range by being cut; the
        // delays as a 32-bit %lu reads them (%ld accepts the same text).
        long ind, oper, e[3], tphl, tplh;
        auto atraso32 = [](long v) {
            const unsigned long m = v < 0 ? 0ul - static_cast<unsigned long>(v) : v;
            return m > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
        };
        while (fscanf(f, "%li %li %li %li %li %ld %ld", &ind, &oper, &e[0], &e[1], &e[2], &tphl,
                      &tplh) == 7) {
            if (ind < 3 || ind > MAX_IND) continue;  // what the cases give: constants win
            NODO& q = esperado[ind];
            q.presente = 1;
            q.oper = static_cast<int16_t>(oper);
            for (int k = 0; k < 3; k++) q.ent[k] = static_cast<int16_t>(e[k]);
            q.tphl = atraso32(tphl);
            q.tplh = atraso32(tplh);
        }
        fclose(f);
        for (int i = 3; i <= MAX_IND; i++) {
            const NODO* q = nodo(*s, static_cast<int16_t>(i));
            if (!esperado[i].presente) {
                // A node made by interliga for an input is a bare one.
                if (q) {
                    EXPECT_EQ(q->oper, 0) << "nodo " << i;
                }
                continue;
            }
            ASSERT_NE(q, nullptr) << "nodo " << i;
            EXPECT_EQ(q->oper, esperado[i].oper) << "nodo " << i;
            for (int k = 0; k < 3; k++) EXPECT_EQ(q->ent[k], esperado[i].ent[k]) << "nodo " << i;
            EXPECT_EQ(q->tphl, esperado[i].tphl) << "nodo " << i;
            EXPECT_EQ(q->tplh, esperado[i].tplh) << "nodo " << i;
        }
    }
}

TEST_F(Carga, IndicesForaDaTabelaSaoIgnoradosComAviso) {
    const std::string aviso = MSG_INDICE;
    std::string saida = carrega(
        "0 5 3 1 1 1 1\n"            // node 0
        "32768 5 3 1 1 1 1\n"        // past MAX_IND
        "-4 5 3 1 1 1 1\n"           // negative
        "5 5 32768 1 1 1 1\n"        // input past MAX_IND
        "6 5 3 -2 1 1 1\n"           // negative input
        "4294967301 5 3 1 1 1 1\n"   // 5 when cut to 32 bits
        "7 5 4294967299 1 1 1 1\n"   // 3 when cut
        "-4294967294 5 3 1 1 1 1\n"  // 2 when cut
        "32767 5 32766 0 1 1 1\n");  // the largest index, input 0 allowed
    EXPECT_EQ(saida, aviso + aviso + aviso + aviso + aviso + aviso + aviso + aviso);
    EXPECT_EQ(nodo(*s, 7), nullptr);
    EXPECT_EQ(nodo(*s, 5), nullptr);
    EXPECT_EQ(nodo(*s, 6), nullptr);
    EXPECT_EQ(nodo(*s, 3), nullptr);  // no record linked it
    ASSERT_NE(nodo(*s, 32767), nullptr);
    espera_nodo_novo(nodo(*s, 32766));
    EXPECT_EQ(ultimo_ind(*s), 32767);
}

TEST_F(Carga, ArquivoQueNaoAbreDeixaOCircuitoAnterior) {
    roda("3 5 4 1 1 5 5\n", "0 n4 0\n", 100);
    const Trs antes = trans_de(*s, 3);
    ASSERT_EQ(antes, (Trs{{5, 1}}));
    int16_t r = 1;
    EXPECT_EQ(saida_de([&] { r = lecirc(*s, dir + "/nao_existe.PRE"); }), MSG_ABERTURA);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(nodo(*s, 3)->valor, 1);
    EXPECT_EQ(trans_de(*s, 3), antes);
    // A new load drops values and transitions.
    carrega("3 5 4 1 1 5 5\n");
    EXPECT_EQ(nodo(*s, 3)->valor, 2);
    EXPECT_TRUE(trans_de(*s, 3).empty());
}

TEST_F(Carga, FanoutEmOrdemDeIndiceComRepeticoes) {
    // Node 20 drives twelve gates, written out of order, and gate 9 twice.
    std::string pre;
    for (int g : {14, 3, 12, 5, 4, 13, 6, 7, 10, 11, 8})
        pre += std::to_string(g) + " 5 20 1 1 1 1\n";
    pre += "9 1 20 20 2 1 1\n";
    carrega(pre);
    EXPECT_EQ(fanout(*s, 20), (std::vector<int16_t>{3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13, 14}));
}

TEST_F(Carga, PoeConstroi) {
    carrega("3 5 4 1 1 1 1\n");
    poe_constroi(*s, 0);
    for (int16_t i : {1, 2, 3, 4}) EXPECT_EQ(nodo(*s, i)->constroi, 0);
    nodo(*s, 3)->constroi = 1;  // "simset" with one name
    prepara("0 n4 0\n", 50);
    simula(*s);
    EXPECT_EQ(trans_de(*s, 3), (Trs{{1, 1}}));
    EXPECT_TRUE(trans_de(*s, 4).empty());
    EXPECT_TRUE(trans_de(*s, 1).empty());
}

}  // namespace
}  // namespace teste_sim
