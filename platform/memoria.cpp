#include "platform/memoria.h"

#include <sys/mman.h>
#include <sys/sysinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

uint64_t memoria_livre() {
    // MemAvailable counts the page cache the kernel would give back; the free
    // figure of sysinfo alone would look far too small on a busy machine.
    if (FILE* f = fopen("/proc/meminfo", "r")) {
        char linha[128];
        unsigned long long kb = 0;
        bool achou = false;
        while (!achou && fgets(linha, sizeof linha, f))
            achou = sscanf(linha, "MemAvailable: %llu kB", &kb) == 1;
        fclose(f);
        if (achou) return static_cast<uint64_t>(kb) * 1024;
    }
    struct sysinfo si;
    if (sysinfo(&si) != 0) return 0;
    return static_cast<uint64_t>(si.freeram) * si.mem_unit;
}

void* aloca_grande(size_t bytes) {
    constexpr size_t ALINHAMENTO = size_t{2} << 20;
    for (;;) {
        if (void* p = std::aligned_alloc(ALINHAMENTO, bytes)) {
            madvise(p, bytes, MADV_HUGEPAGE);  // a hint: refused or ignored, all still works
            return p;
        }
        std::new_handler h = std::get_new_handler();
        if (!h) throw std::bad_alloc();
        h();
    }
}

void libera_grande(void* p) {
    std::free(p);
}
