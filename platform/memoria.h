// Free memory, for "mem": what DOS reported as the free far heap.
#pragma once
#include <cstdint>

// Bytes the system can still give the program without swapping; 0 when it
// cannot tell.
uint64_t memoria_livre();
