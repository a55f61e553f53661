// Free memory, for "mem": what DOS reported as the free far heap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Bytes the system can still give the program without swapping, within the
// process's address space and data limits and its control groups' memory
// limits; 0 when it cannot tell, or nothing is left.
uint64_t memoria_livre();

// What the memory limits of the control groups listed in `lista` (as
// /proc/self/cgroup lists them) leave, each group and those above it read
// under `raiz` (as /sys/fs/cgroup); UINT64_MAX when no limit is found.
uint64_t folga_dos_grupos(const std::string& lista, const std::string& raiz);

// Memory for large tables that grow in steps: `bytes` (a multiple of 2 MiB)
// aligned to 2 MiB and, where the system offers it, backed by huge pages, so
// that filling it takes few page faults. Not zeroed. Out of memory goes the
// way of operator new (std::bad_alloc, or the handler set up at start).
void* aloca_grande(size_t bytes);
void libera_grande(void* p);
