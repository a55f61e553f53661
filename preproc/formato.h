// The flat netlist (.PRE): the one thing besides the labels that passes from
// the preprocessor to the engine. A line is "s1 oper e1 e2 e3 tphl tplh"
// ("%i %i %i %i %i %lu %lu"): output, kind code, three inputs, falling and
// rising delay. Node 0 is no node, 1 the constant "/0", 2 the constant "/1".
#pragma once
#include <cstdint>

// Gate kind codes (oper). Gates of fewer inputs fill the spare ones with a
// constant that cannot change the result.
enum : int16_t {
    OP_AND3 = 1,
    OP_OR3 = 2,
    OP_NAND3 = 3,
    OP_NOR3 = 4,
    OP_INV = 5,
    OP_XOR2 = 6,
    OP_OSCILADOR = 7,  // oscillator: never evaluated, driven by its own events
    OP_TRI = 8,        // e1 data, e2 enable active high
    OP_BUS3 = 9,
    OP_TRIB = 10,  // e1 data, e2 enable active low
};
