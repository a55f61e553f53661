#include "shell/ajuda.h"

#include <cstdio>
#include <cstdlib>

#include "platform/arquivo.h"
#include "platform/console.h"
#include "platform/diretorio.h"
#include "platform/erro.h"
#include "shell/comandos.h"
#include "soma_hlp.h"

namespace {

// From the start directory, else the data directory. As text, as DOS read
// it: the scrambling never makes CR, LF or Ctrl-Z (ajuda.h), so a sound file
// reads as its bytes, and a Ctrl-Z that a copy appended ends it.
FILE* abre_hlp() {
    return abre_texto(acha_dado("TARVEK.HLP"));
}

// The next unscrambled byte, or EOF.
int le_hlp(FILE* f) {
    int c = getc(f);
    return c == EOF ? EOF : (c ^ MASCARA_HLP);
}

// Reads past the next separator; false when the file ends first.
bool salta_secao(FILE* f) {
    for (int c; (c = le_hlp(f)) != EOF;)
        if (c == SEPARADOR_HLP) return true;
    return false;
}

}  // namespace

void check() {
    uint32_t chksum = 0;
    FILE* f = abre_hlp();
    if (!f) return;  // every later help request reports it
    for (int c; (c = getc(f)) != EOF;)
        chksum += static_cast<uint32_t>(std::abs(static_cast<int8_t>(c)));
    fecha(f);
    if (chksum != SOMA_HLP) {
        con_puts("ERRO - ARQUIVO TARVEK.HLP ADULTERADO !!!\n");
        con_puts("EXECUCAO ABORTADA...\n");
        plat_sai(0);
    }
}

void help(const TabelaComandos& t, const char* s) {
    int n = busca_comando(t, s);
    print_help(n == CMD_VAZIO ? 0 : n);
}

void print_help(int ind_help) {
    FILE* f = abre_hlp();
    if (!f) {
        con_puts("Arquivo TARVEK.HLP nao encontrado...\n");
        return;
    }
    bool achou = true;
    for (int i = 0; i < ind_help && achou; i++) achou = salta_secao(f);
    if (achou)
        for (int c; (c = le_hlp(f)) != EOF && c != SEPARADOR_HLP;) con_putc(c);
    fecha(f);
}
