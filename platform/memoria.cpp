#include "platform/memoria.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

// The number of the line "chave: n kB" of a /proc file (kB as bytes) or
// "chave n" of a memory.stat file.
bool valor_da_chave(const std::string& arquivo, const char* chave, uint64_t* valor) {
    FILE* f = fopen(arquivo.c_str(), "r");
    if (!f) return false;
    char linha[256];
    const size_t n = strlen(chave);
    bool achou = false;
    unsigned long long v = 0;
    char unidade[4] = "";
    while (!achou && fgets(linha, sizeof linha, f))
        achou = strncmp(linha, chave, n) == 0 && (linha[n] == ':' || linha[n] == ' ') &&
                sscanf(linha + n + 1, "%llu %3s", &v, unidade) >= 1;
    fclose(f);
    if (achou) *valor = strcmp(unidade, "kB") == 0 ? static_cast<uint64_t>(v) * 1024 : v;
    return achou;
}

// A number alone in a file ("max" and the like read as no number).
bool numero_em(const std::string& arquivo, uint64_t* valor) {
    FILE* f = fopen(arquivo.c_str(), "r");
    if (!f) return false;
    unsigned long long v = 0;
    const bool lido = fscanf(f, "%llu", &v) == 1;
    fclose(f);
    if (lido) *valor = v;
    return lido;
}

uint64_t folga(uint64_t limite, uint64_t usado) {
    return limite > usado ? limite - usado : 0;
}

}  // namespace

uint64_t folga_dos_grupos(const std::string& lista, const std::string& raiz) {
    uint64_t menor = UINT64_MAX;
    // One folder of a group and of each group above it: the tightest counts.
    // Page cache the kernel would give back (inactive files) is not counted
    // as used, as MemAvailable does not count it.
    auto sobe = [&](const std::string& base, std::string grupo, const char* limite, const char* uso,
                    const char* cache) {
        for (;;) {
            const std::string d = base + grupo;
            uint64_t maximo = 0, usado = 0, inativo = 0;
            if (numero_em(d + "/" + limite, &maximo) && numero_em(d + "/" + uso, &usado)) {
                if (valor_da_chave(d + "/memory.stat", cache, &inativo))
                    usado -= std::min(usado, inativo);
                menor = std::min(menor, folga(maximo, usado));
            }
            const size_t barra = grupo.find_last_of('/');
            if (grupo.empty() || barra == std::string::npos) break;
            grupo.erase(barra);
        }
    };
    // "0::/path" under version 2 (mounted on the root, or on its "unified"
    // folder beside version 1), "n:memory:/path" under version 1.
    FILE* f = fopen(lista.c_str(), "r");
    if (!f) return menor;
    char linha[4096];
    while (fgets(linha, sizeof linha, f)) {
        const std::string l(linha, strcspn(linha, "\n"));
        const size_t p1 = l.find(':'), p2 = l.find(':', p1 + 1);
        if (p1 == std::string::npos || p2 == std::string::npos) continue;
        const std::string controles = l.substr(p1 + 1, p2 - p1 - 1), grupo = l.substr(p2 + 1);
        if (grupo.empty() || grupo[0] != '/') continue;
        if (controles.empty()) {
            for (const char* sub : {"", "/unified"})
                sobe(raiz + sub, grupo == "/" ? "" : grupo, "memory.max", "memory.current",
                     "inactive_file");
        } else if (("," + controles + ",").find(",memory,") != std::string::npos) {
            sobe(raiz + "/memory", grupo == "/" ? "" : grupo, "memory.limit_in_bytes",
                 "memory.usage_in_bytes", "total_inactive_file");
        }
    }
    fclose(f);
    return menor;
}

namespace {

// What is left under the process's own limits: its address space and data
// limits, and the memory limits of its control groups (a container's).
void limita_pela_folga(uint64_t* livre) {
    const struct {
        int recurso;
        const char* campo;
    } limites[] = {{RLIMIT_AS, "VmSize"}, {RLIMIT_DATA, "VmData"}};
    for (const auto& l : limites) {
        rlimit r{};
        uint64_t usado = 0;
        if (getrlimit(l.recurso, &r) == 0 && r.rlim_cur != RLIM_INFINITY &&
            valor_da_chave("/proc/self/status", l.campo, &usado))
            *livre = std::min(*livre, folga(r.rlim_cur, usado));
    }
    *livre = std::min(*livre, folga_dos_grupos("/proc/self/cgroup", "/sys/fs/cgroup"));
}

}  // namespace

uint64_t memoria_livre() {
    // MemAvailable counts the page cache the kernel would give back; the free
    // figure of sysinfo alone would look far too small on a busy machine.
    uint64_t livre = 0;
    if (!valor_da_chave("/proc/meminfo", "MemAvailable", &livre)) {
        struct sysinfo si;
        if (sysinfo(&si) != 0) return 0;
        livre = static_cast<uint64_t>(si.freeram) * si.mem_unit;
    }
    limita_pela_folga(&livre);
    return livre;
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
