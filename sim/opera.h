// Gate evaluation (opera): the output of one basic gate from the latest values
// of its three inputs and its gate kind code. Pure, no state; the run calls it
// once per fan-out gate of every committed change, so it stays inline.
//
// Values: 0 low, 1 high, 2 indeterminate, 3 high impedance. Any other value
// (only a stimulus file brings one) takes part only through the comparisons
// below: it is neither 0, 1, 2 nor 3.
#pragma once
#include <cstdint>

#include "preproc/formato.h"

// Unknown kinds (and the oscillator, which the run never evaluates) give 2.
constexpr int16_t opera(int16_t e1, int16_t e2, int16_t e3, int16_t oper) {
    auto x = [](int16_t e) { return e == 2 || e == 3; };  // undecided input
    // (constexpr: the table below is made from these rules)
    switch (oper) {
        case OP_AND3:
            if (e1 == 0 || e2 == 0 || e3 == 0) return 0;
            return (x(e1) || x(e2) || x(e3)) ? 2 : 1;
        case OP_OR3:
            if (e1 == 1 || e2 == 1 || e3 == 1) return 1;
            return (x(e1) || x(e2) || x(e3)) ? 2 : 0;
        case OP_NAND3:
            if (e1 == 0 || e2 == 0 || e3 == 0) return 1;
            return (x(e1) || x(e2) || x(e3)) ? 2 : 0;
        case OP_NOR3:
            if (e1 == 1 || e2 == 1 || e3 == 1) return 0;
            return (x(e1) || x(e2) || x(e3)) ? 2 : 1;
        case OP_INV:
            return e1 == 0 ? 1 : e1 == 1 ? 0 : 2;
        case OP_XOR2:
            if (x(e1) || x(e2)) return 2;
            return e1 != e2 ? 1 : 0;
        case OP_TRI:
            if (x(e1) || x(e2)) return 2;
            return e2 == 0 ? 3 : e1;
        case OP_TRIB:
            if (x(e1) || x(e2)) return 2;
            return e2 == 1 ? 3 : e1;
        case OP_BUS3: {
            int z = (e1 == 3) + (e2 == 3) + (e3 == 3);  // inputs that do not drive
            if (z < 2) return 2;
            if (z == 3) return 3;
            return e1 != 3 ? e1 : e2 != 3 ? e2 : e3;
        }
        default:
            return 2;
    }
}

// The same results as one table lookup for kinds 0 to 10 and inputs 0 to 3
// (the run's case: no branch on the kind), else through opera.
struct TabelaOpera {
    int8_t r[11][64];
};

constexpr TabelaOpera faz_tabela_opera() {
    TabelaOpera t{};
    for (int k = 0; k < 11; k++)
        for (int i = 0; i < 64; i++)
            t.r[k][i] = static_cast<int8_t>(
                opera(static_cast<int16_t>(i >> 4), static_cast<int16_t>((i >> 2) & 3),
                      static_cast<int16_t>(i & 3), static_cast<int16_t>(k)));
    return t;
}

inline constexpr TabelaOpera TABELA_OPERA = faz_tabela_opera();

[[gnu::always_inline]] inline int16_t opera_rapida(int16_t e1, int16_t e2, int16_t e3,
                                                   int16_t oper) {
    if (static_cast<uint16_t>(e1 | e2 | e3) < 4 && static_cast<uint16_t>(oper) < 11)
        return TABELA_OPERA.r[oper][(e1 << 4) | (e2 << 2) | e3];
    return opera(e1, e2, e3, oper);
}
