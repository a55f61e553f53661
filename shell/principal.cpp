/*
 * Starts the simulator, reads its directories and runs the prompt loop, all on one Sessao. Each
 * typed line gets its number from cmd_proc and goes on to proc_comm, except that "batch" is run
 * here and "dos" leaves the loop. Lines of a command file go straight to proc_comm, so command
 * files do not nest.
 */
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "display/layout.h"
#include "platform/arquivo.h"
#include "platform/console.h"
#include "platform/diretorio.h"
#include "platform/erro.h"
#include "preproc/nomes.h"
#include "shell/ajuda.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

namespace {

// A directory word of TARVEK.CFG, as the start directory sees it. DOS wrote
// its separators as '\'.
std::string resolve_dir(const std::string& inicio, std::string palavra) {
    for (char& c : palavra)
        if (c == '\\') c = '/';
    // With start directory /t, "CIR\A" becomes /t/CIR/A, while "\A" stays absolute as /A.
    if (palavra.empty() || palavra[0] == '/') return palavra;
    return inicio + "/" + palavra;
}

}  // namespace

void config(Sessao& s) {
    Caminhos& c = s.caminhos;
    c.cur_path = dir_atual();
    // Defaults first: directories the file does not name stay at the start directory.
    c.cir_path = c.mac_path = c.cmd_path = c.cur_path;
    FILE* f = abre_texto("TARVEK.CFG");
    if (!f) {
        con_puts("\nArquivo de configuracao nao encontrado.\n\n");
        return;
    }
    std::string* destinos[] = {&c.cir_path, &c.mac_path, &c.cmd_path};
    for (std::string* d : destinos) {
        char* palavra = nullptr;
        if (fscanf(f, "%ms", &palavra) != 1) break;
        *d = resolve_dir(c.cur_path, palavra);
        free(palavra);
    }
    fecha(f);
}

void batch(Sessao& s) {
    Leitor& l = s.leitor;
    le_param(l, ',', ')');
    s.nome_arquivo = muda_nome(l.scratch, "CMD", ".CMD");
    if (!muda_dir(s.caminhos.cmd_path)) con_puts(MSG_SUBDIRETORIO);
    FILE* f = abre_texto(s.nome_arquivo);
    if (!f) {
        con_puts(MSG_ABERTURA);
        muda_dir(s.caminhos.cur_path);
        return;
    }
    int fim;
    do {
        fim = le_buffer(l, f);
        // Back to the start directory before the command runs; the open stream does not depend on
        // it.
        muda_dir(s.caminhos.cur_path);
        // Runs even when fim is 1, since a last line without a line end arrives that way; an empty
        // one selects CMD_VAZIO, which does nothing.
        proc_comm(s, cmd_proc(s, 1));
    } while (fim != 1);
    fecha(f);
    muda_dir(s.caminhos.cur_path);
}

int tarvek_main() {
    erro_instala_memoria();
    check();
    auto s = std::make_unique<Sessao>();
    s->tela = video_set();  // the adapter fixes the number of waveform rows
    s->tinicial = 0;
    init_comm(s->comandos);
    help(s->comandos, "apres");
    config(*s);
    for (;;) {
        int numero = cmd_proc(*s, 0);
        if (numero < 0 || numero == CMD_DOS) break;  // end of input ends as "dos" does
        if (numero == CMD_BATCH)
            batch(*s);
        else
            proc_comm(*s, numero);
    }
    muda_dir(s->caminhos.cur_path);
    return 15;
}
