// Free memory, for "mem": what DOS reported as the free far heap.
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes the system can still give the program without swapping, within the
// process's address space and data limits and its control group's memory
// limit; 0 when it cannot tell.
uint64_t memoria_livre();

// Memory for large tables that grow in steps: `bytes` (a multiple of 2 MiB)
// aligned to 2 MiB and, where the system offers it, backed by huge pages, so
// that filling it takes few page faults. Not zeroed. Out of memory goes the
// way of operator new (std::bad_alloc, or the handler set up at start).
void* aloca_grande(size_t bytes);
void libera_grande(void* p);
