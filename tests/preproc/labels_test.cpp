// The label table: numbering, first match, the constants, the index limit.
#include "preproc/labels.h"

#include <gtest/gtest.h>

#include <string>

#include "comum.h"

namespace {

using Cadeia = std::vector<std::pair<std::string, int>>;

// Exercises the label list, which maps names to indices and back. init_label starts it with the
// constants "/0" and "/1" at 1 and 2; put_label then gives a new name the value of a counter the
// caller owns and moves that counter on. Names are looked up by retorna_ind, where 0 means absent,
// and indices by retorna_lab, where nullptr does. A null list or name counts as not found.
TEST(Labels, ListaNovaTemSoAsConstantes) {
    auto l = init_label();
    EXPECT_EQ(teste::cadeia(l.get()), (Cadeia{{"/0", 1}, {"/1", 2}}));
    EXPECT_EQ(retorna_ind("/0", l.get()), 1);
    EXPECT_EQ(retorna_ind("/1", l.get()), 2);
    EXPECT_EQ(retorna_ind("X", l.get()), 0);
    EXPECT_EQ(retorna_ind("", l.get()), 0);
    EXPECT_STREQ(retorna_lab(1, l.get()), "/0");
    EXPECT_STREQ(retorna_lab(2, l.get()), "/1");
    EXPECT_EQ(retorna_lab(0, l.get()), nullptr);
    EXPECT_EQ(retorna_lab(3, l.get()), nullptr);
    EXPECT_EQ(retorna_ind("/0", nullptr), 0);
    EXPECT_EQ(retorna_lab(1, nullptr), nullptr);
    EXPECT_EQ(retorna_ind(nullptr, l.get()), 0);
}

TEST(Labels, NumeraNaOrdemDoPrimeiroUso) {
    auto l = init_label();
    int16_t ultimo_ind = 3;
    // X, Y and Z take 3, 4 and 5; the second X and both constants are already there and use no
    // index, so the counter ends at 6, the next free one.
    for (const char* s : {"X", "Y", "X", "Z", "/0", "/1"}) put_label(s, *l, ultimo_ind);
    EXPECT_EQ(ultimo_ind, 6);
    EXPECT_EQ(teste::cadeia(l.get()), (Cadeia{{"/0", 1}, {"/1", 2}, {"X", 3}, {"Y", 4}, {"Z", 5}}));
    EXPECT_STREQ(retorna_lab(4, l.get()), "Y");
    EXPECT_EQ(busca_label("Z", l.get()), 5);
}

TEST(Labels, LetraMaiusculaEMinusculaSaoDoisNomes) {
    auto l = init_label();
    int16_t ultimo_ind = 3;
    put_label("ck", *l, ultimo_ind);
    put_label("CK", *l, ultimo_ind);
    EXPECT_EQ(retorna_ind("ck", l.get()), 3);
    EXPECT_EQ(retorna_ind("CK", l.get()), 4);
    EXPECT_EQ(retorna_ind("Ck", l.get()), 0);
}

TEST(Labels, NomeVazioEUmNome) {
    auto l = init_label();
    int16_t ultimo_ind = 3;
    put_label("", *l, ultimo_ind);
    put_label("", *l, ultimo_ind);
    EXPECT_EQ(ultimo_ind, 4);
    EXPECT_EQ(retorna_ind("", l.get()), 3);
    EXPECT_STREQ(retorna_lab(3, l.get()), "");
}

// A macro's list: two formals bound to one actual share its index; the
// reverse lookup answers the first of them, pointing into the list.
TEST(Labels, IndiceRepetidoDaOPrimeiroNome) {
    auto l = init_label();
    int16_t u = 7;
    put_label("_P1", *l, u);
    // put_label moved the counter on, so it is set back to give the second name index 7 too.
    u = 7;
    put_label("_P2", *l, u);
    EXPECT_EQ(retorna_ind("_P1", l.get()), 7);
    EXPECT_EQ(retorna_ind("_P2", l.get()), 7);
    // Skips the two constants at the head of the chain.
    const LABEL* p1 = l->cabeca()->prox_label->prox_label;
    // Compares addresses, not text.
    EXPECT_EQ(retorna_lab(7, l.get()), p1->label);
}

TEST(Labels, ListaLongaResponde) {
    auto l = init_label();
    int16_t ultimo_ind = 3;
    for (int i = 0; i < 30000; i++) put_label(("s" + std::to_string(i)).c_str(), *l, ultimo_ind);
    // 30000 names from 3 on end at index 30002; the size adds the two constants to the names.
    EXPECT_EQ(ultimo_ind, 30003);
    EXPECT_EQ(l->tamanho(), 30002u);
    for (int i = 0; i < 30000; i += 997) {
        std::string nome = "s" + std::to_string(i);
        EXPECT_EQ(retorna_ind(nome.c_str(), l.get()), i + 3);
        EXPECT_EQ(retorna_lab(static_cast<int16_t>(i + 3), l.get()), nome);
    }
}

// The last index is LIMITE_NOS; after it the counter reads INT16_MIN and no
// further index is given, while names already there are still accepted.
TEST(Labels, LimiteDeNos) {
    auto l = init_label();
    int16_t ultimo_ind = LIMITE_NOS;
    put_label("ultimo", *l, ultimo_ind);
    EXPECT_EQ(retorna_ind("ultimo", l.get()), LIMITE_NOS);
    EXPECT_EQ(ultimo_ind, INT16_MIN);
    // A known name needs no index, so the exhausted counter does not matter.
    EXPECT_NO_THROW(put_label("ultimo", *l, ultimo_ind));
    EXPECT_THROW(put_label("demais", *l, ultimo_ind), ExcedeNos);
    EXPECT_EQ(retorna_ind("demais", l.get()), 0);

    int16_t u = LIMITE_NOS - 3;
    // Four indices from LIMITE_NOS - 3 end exactly at the limit; the first of them is returned.
    EXPECT_EQ(reserva_nos(u, 4), LIMITE_NOS - 3);
    EXPECT_EQ(u, INT16_MIN);
    u = LIMITE_NOS - 2;
    EXPECT_THROW(reserva_nos(u, 4), ExcedeNos);
    // Four from here would pass the limit by one, and the refused request leaves the counter as it
    // was.
    EXPECT_EQ(u, LIMITE_NOS - 2);
}

}  // namespace
