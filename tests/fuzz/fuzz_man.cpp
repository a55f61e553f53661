// The manual reader: the input as a manual, paged on the screen (every key an
// Enter, then none: the keyboard gives Esc, which also goes on) and printed
// to a file.
#include <cstdio>
#include <string_view>

#include "manual/visor.h"
#include "platform/impressora.h"
#include "platform/teclado.h"
#include "tests/fuzz/apoio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam) {
    const NaPasta na_pasta;
    static const bool preparado = [] {
        setenv("LPT1", "impresso.txt", 1);
        espera_visor = [](unsigned) {};
        config = &configuracao_de(Visor::kambro);
        return true;
    }();
    (void)preparado;
    escreve("MANUAL.TXT", std::string_view(reinterpret_cast<const char*>(dados), tam));
    for (bool video : {true, false}) {
        saida_video = video;
        imp_abre();
        tec_esvazia();
        tec_injeta("\r\r\r\r\r\r\r\r", 8);
        try {
            mostra_manual("MANUAL.TXT", "TITULO");
        } catch (const FimVisor&) {
        }
        imp_fecha();
    }
    return 0;
}
