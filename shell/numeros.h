// Numbers typed as command parameters.
#pragma once
#include <cstdint>

// An optional sign, then digits up to the first other character; no digits
// give 0. Kept as unsigned 32 bits, so -1 is 4294967295.
uint32_t valor_numero(const char* s);
