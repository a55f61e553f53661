// The 8x8 font of the graphics screen (outtextxy): character c is
// FONTE_8X8[c], eight rows from the top, the leftmost pixel the highest bit.
#pragma once
#include <cstdint>

extern const uint8_t FONTE_8X8[256][8];
