#include "platform/fonte.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>

namespace {

using Glifo = std::array<uint8_t, 8>;

Glifo glifo(int c) {
    Glifo g;
    for (int l = 0; l < 8; ++l) g[l] = FONTE_8X8[c][l];
    return g;
}

// Bit of column k of a row: the leftmost pixel is the highest bit.
bool aceso(uint8_t linha, int k) {
    return (linha >> (7 - k)) & 1;
}

constexpr uint8_t MOLDURA[] = {179, 180, 191, 192, 193, 194, 195, 196, 197, 217, 218, 219};

bool e_moldura(int c) {
    for (uint8_t m : MOLDURA)
        if (m == c) return true;
    return false;
}

// What text on the screen relies on: every printable character drawn and told
// apart from every other, a dark column 7 between neighbours, capitals and
// digits on the same 7 rows, row 7 only for descenders; everything else dark.
TEST(Fonte, CadaCaractereSegueAsRegrasDaTela) {
    std::map<Glifo, int> dono;
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(testing::Message() << "caractere " << c);
        const Glifo g = glifo(c);
        const bool impresso = c > ' ' && c < 127;
        if (!impresso && !e_moldura(c)) {
            EXPECT_EQ(g, Glifo{});
            continue;
        }
        EXPECT_NE(g, Glifo{});
        const auto [outro, novo] = dono.emplace(g, c);
        EXPECT_TRUE(novo) << "mesmo desenho que o caractere " << outro->second;
        if (!impresso) continue;
        for (int l = 0; l < 8; ++l) EXPECT_FALSE(aceso(g[l], 7)) << "linha " << l;
        const bool desce = std::strchr(",;_gjpqy", c) != nullptr;
        EXPECT_EQ(g[7] != 0, desce);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            EXPECT_NE(g[0], 0) << "nao comeca na linha 0";
            EXPECT_NE(g[6], 0) << "nao chega a linha 6";
        }
    }
}

// Lines of a frame must reach exactly the edges they join, at the same column
// (vertical, as the single bar 179) and row (horizontal, as 196) everywhere.
TEST(Fonte, LinhasDeMolduraSeEncontramNasBordas) {
    struct Caso {
        uint8_t c;
        bool cima, baixo, esquerda, direita;
    };
    const Caso casos[] = {
        {179, true, true, false, false}, {180, true, true, true, false},
        {191, false, true, true, false}, {192, true, false, false, true},
        {193, true, false, true, true},  {194, false, true, true, true},
        {195, true, true, false, true},  {196, false, false, true, true},
        {197, true, true, true, true},   {217, true, false, true, false},
        {218, false, true, false, true},
    };
    const Glifo vertical = glifo(179), horizontal = glifo(196);
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "caractere " << int{k.c});
        const Glifo g = glifo(k.c);
        EXPECT_EQ(g[0], k.cima ? vertical[0] : 0);
        EXPECT_EQ(g[7], k.baixo ? vertical[7] : 0);
        for (int l = 0; l < 8; ++l) {
            EXPECT_EQ(aceso(g[l], 0), k.esquerda && aceso(horizontal[l], 0)) << "linha " << l;
            EXPECT_EQ(aceso(g[l], 7), k.direita && aceso(horizontal[l], 7)) << "linha " << l;
        }
    }
}

}  // namespace
