// Simulation engine: the node table, events and the run.
#pragma once
#include <cstdint>

struct Simulador {
    uint32_t tfinal = 0;  // end of the run and of the display window
};
