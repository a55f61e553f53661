#include "platform/grafico.h"

#include <strings.h>

#include <cstdlib>

void detectgraph(int* driver, int* modo) {
    static constexpr struct {
        const char* nome;
        Adaptador codigo;
    } NOMES[] = {{"vga", ADAPTADOR_VGA},
                 {"ega", ADAPTADOR_EGA},
                 {"cga", ADAPTADOR_CGA},
                 {"herc", ADAPTADOR_HERC}};
    *driver = ADAPTADOR_VGA;
    *modo = 0;
    if (const char* v = getenv("TARVEK_VIDEO"))
        for (const auto& n : NOMES)
            if (strcasecmp(v, n.nome) == 0) *driver = n.codigo;
}
