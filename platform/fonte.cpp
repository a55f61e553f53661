/*
 * Stores the glyph rows that outtextxy reads.
 */
#include "platform/fonte.h"

// Const, so external linkage needs the header's extern.
const uint8_t FONTE_8X8[256][8] = {};
