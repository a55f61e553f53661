// Time: the program clock, the time of day, waits and the random generator.
// Tests fix the clock and the seed through the settings below.
#pragma once
#include <cstdint>

// The program clock in ticks of 1/18.2 s since the program started.
int32_t relogio_ticks();

// Seconds since midnight; TARVEK_HORA fixes it (tests).
uint32_t hora_do_dia();

void espera_ms(unsigned ms);

// The run-time library's generator: 0 to 32767, seeded by aleat_semente.
void aleat_semente(uint32_t semente);
int aleat_proximo();
