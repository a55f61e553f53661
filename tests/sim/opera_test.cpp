// Gate evaluation: every kind over all 64 input combinations, checked against
// the rules written in a second form, plus the tables and telling rows.
#include "sim/opera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

using E = std::array<int16_t, 3>;

// The rules again, as "which values occur among the used inputs".
int16_t pela_regra(E e, int16_t oper) {
    auto tem = [&](int n, auto p) { return std::any_of(e.begin(), e.begin() + n, p); };
    auto eh = [](int16_t v) { return [v](int16_t x) { return x == v; }; };
    auto indecisa = [](int16_t x) { return x == 2 || x == 3; };
    switch (oper) {
        case 1:
            return tem(3, eh(0)) ? 0 : tem(3, indecisa) ? 2 : 1;
        case 2:
            return tem(3, eh(1)) ? 1 : tem(3, indecisa) ? 2 : 0;
        case 3:
            return tem(3, eh(0)) ? 1 : tem(3, indecisa) ? 2 : 0;
        case 4:
            return tem(3, eh(1)) ? 0 : tem(3, indecisa) ? 2 : 1;
        case 5:
            return e[0] == 0 ? 1 : e[0] == 1 ? 0 : 2;
        case 6:
            return tem(2, indecisa) ? 2 : (e[0] != e[1]) ? 1 : 0;
        case 8:
            return tem(2, indecisa) ? 2 : e[1] == 0 ? 3 : e[0];
        case 10:
            return tem(2, indecisa) ? 2 : e[1] == 1 ? 3 : e[0];
        case 9: {
            int z = static_cast<int>(std::count(e.begin(), e.end(), 3));
            if (z == 3) return 3;
            if (z != 2) return 2;
            for (int16_t x : e)
                if (x != 3) return x;
            return -1;
        }
    }
    return 2;
}

TEST(Opera, CadaTipoNas64Combinacoes) {
    for (int16_t oper : {1, 2, 3, 4, 5, 6, 8, 9, 10})
        for (int16_t a = 0; a < 4; a++)
            for (int16_t b = 0; b < 4; b++)
                for (int16_t c = 0; c < 4; c++)
                    EXPECT_EQ(opera(a, b, c, oper), pela_regra({a, b, c}, oper))
                        << "tipo " << oper << " entradas " << a << b << c;
}

TEST(Opera, TabelasDosBuffersTriState) {
    // Rows e1 = 0..3, columns e2 = 0..3; e3 never matters.
    const int16_t tri[4][4] = {{3, 0, 2, 2}, {3, 1, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}};
    const int16_t trib[4][4] = {{0, 3, 2, 2}, {1, 3, 2, 2}, {2, 2, 2, 2}, {2, 2, 2, 2}};
    for (int16_t a = 0; a < 4; a++)
        for (int16_t b = 0; b < 4; b++)
            for (int16_t c : {0, 1, 2, 3}) {
                EXPECT_EQ(opera(a, b, c, OP_TRI), tri[a][b]) << a << b;
                EXPECT_EQ(opera(a, b, c, OP_TRIB), trib[a][b]) << a << b;
            }
}

struct Caso {
    int16_t e1, e2, e3, oper, esperado;
};

class OperaCasos : public testing::TestWithParam<Caso> {};

TEST_P(OperaCasos, Resultado) {
    const Caso& c = GetParam();
    EXPECT_EQ(opera(c.e1, c.e2, c.e3, c.oper), c.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    LinhasQueDizemMuito, OperaCasos,
    testing::Values(
        // AND3, OR3, INV, XOR2: a deciding input wins over 2 and 3
        Caso{0, 2, 3, 1, 0}, Caso{1, 1, 3, 1, 2}, Caso{3, 1, 2, 2, 1}, Caso{0, 0, 3, 2, 2},
        Caso{3, 0, 0, 5, 2}, Caso{1, 3, 0, 6, 2}, Caso{1, 3, 1, 6, 2},
        // TRI, TRIB
        Caso{1, 0, 0, 8, 3}, Caso{1, 0, 0, 10, 1},
        // BUS3: two active drivers give 2 even when they agree
        Caso{3, 3, 3, 9, 3}, Caso{0, 3, 3, 9, 0}, Caso{3, 1, 3, 9, 1}, Caso{3, 3, 2, 9, 2},
        Caso{0, 0, 3, 9, 2}, Caso{1, 0, 3, 9, 2}, Caso{0, 1, 1, 9, 2}, Caso{1, 1, 3, 9, 2},
        // values outside 0-3 count only through the comparisons
        Caso{5, 1, 1, 1, 1}, Caso{5, 0, 0, 5, 2}, Caso{5, 1, 0, 8, 5}, Caso{5, 0, 0, 10, 5},
        Caso{5, 5, 0, 6, 0}, Caso{5, 1, 0, 6, 1}, Caso{-1, 0, 0, 2, 0}, Caso{7, 3, 3, 9, 7},
        Caso{5, 6, 3, 9, 2}, Caso{1, 5, 0, 8, 1},
        // unknown kinds on a node with inputs, and the oscillator, give 2
        Caso{0, 0, 0, 0, 2}, Caso{1, 1, 1, 11, 2}, Caso{1, 1, 1, -3, 2}, Caso{0, 0, 0, 7, 2}));

}  // namespace

namespace {

TEST(Opera, TabelaDaExecucaoDaOMesmoQueAsRegras) {
    for (int16_t oper = -2; oper <= 12; oper++)
        for (int16_t a = -1; a <= 5; a++)
            for (int16_t b = -1; b <= 5; b++)
                for (int16_t c = -1; c <= 5; c++)
                    ASSERT_EQ(opera_rapida(a, b, c, oper), opera(a, b, c, oper))
                        << "tipo " << oper << " entradas " << a << " " << b << " " << c;
}

}  // namespace
