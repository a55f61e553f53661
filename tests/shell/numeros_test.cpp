// Numbers typed as parameters: "simula", "tempo", "atraso", "aleat".
#include "shell/numeros.h"

#include <gtest/gtest.h>

namespace {

// One optional sign, then digits up to the first other character: "12ns" gives 12. Values wrap
// modulo 2^32, so "-1" gives 4294967295 and "4294967296" gives 0.
TEST(ValorNumero, SinalDigitosEVoltaDos32Bits) {
    const struct {
        const char* texto;
        uint32_t valor;
    } casos[] = {
        {"500", 500},      {"+7", 7},  {"-1", 4294967295u},
        {"12ns", 12},      {"", 0},    {"abc", 0},
        {"-", 0},          {"--5", 0}, {"4294967295", 4294967295u},
        {"4294967296", 0}, {"007", 7}, {" 5", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(valor_numero(c.texto), c.valor) << '"' << c.texto << '"';
}

}  // namespace
