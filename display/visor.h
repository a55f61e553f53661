// The interactive waveform viewer over a drawn screen: a vertical cursor that
// steps from transition to transition of the row the horizontal cursor picks,
// with its time under the frame. Keys: arrows move, Enter returns the time
// under the cursor (at least 1), Esc returns 0. Other keys are dropped.
#pragma once
#include <cstdint>

struct Quadro;

uint32_t aux_gr(Quadro& q, uint32_t ti, uint32_t tf, int16_t n_ond);
