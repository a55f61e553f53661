// One run, in steps:
//  1. enter cir_path, open the circuit and create the netlist (.PRE);
//  2. fill the library, start a fresh lab_princ, set ultimo_ind to 3;
//  3. translate the circuit with leitura (macro calls expand inside it);
//  4. close both files; when the node indices ran out or the netlist could
//     not be written whole, empty it and drop the labels so that nothing
//     stale is loaded;
//  5. enter cur_path.
#include "preproc/preproc.h"

#include <new>

#include "platform/arquivo.h"
#include "platform/console.h"
#include "platform/erro.h"
#include "preproc/arquivo_aberto.h"
#include "preproc/biblioteca.h"
#include "preproc/mensagens.h"
#include "preproc/nomes.h"

namespace {

void recomeca(Preproc& p) {
    p.lab_princ = init_label();
    p.ultimo_ind = 3;
    p.macros.clear();
    p.abandona = false;
}

}  // namespace

int preproc(Preproc& p, Leitor& l, const Caminhos& c, const std::string& nome) {
    const std::string nome_cir = nome;  // nome may be a name buffer rewritten below
    const std::string nome_pre = muda_nome(nome_cir, "PRE", ".PRE");

    muda_dir(c.cir_path);
    ArquivoAberto entrada(abre_texto(nome_cir));
    if (!entrada) {
        con_puts(MSG_ABERTURA);
        muda_dir(c.cur_path);
        return 1;
    }
    ArquivoAberto saida(cria_texto(nome_pre));
    if (!saida) {
        con_puts(MSG_ABERTURA);
        entrada.reset();
        muda_dir(c.cur_path);
        return 1;
    }
    // Where the netlist is: cir_path, or the directory we stayed in when it
    // cannot be entered (macros then leave us in mac_path).
    const std::string dir_pre = dir_atual();

    bool recusado = false;
    try {
        init_biblio(p);
        recomeca(p);
        std::string gate;  // gate names of the circuit's lines
        leitura(p, l, c, entrada.get(), saida.get(), *p.lab_princ, gate);
    } catch (const ExcedeNos&) {
        recusado = true;
    } catch (const std::bad_alloc&) {
        entrada.reset();
        saida.reset();
        erro(MSG_MEMORIA, 0);
    }
    entrada.reset();
    // A netlist cut short (a full disk) would load as a smaller circuit
    // without a word: the write is checked up to the close.
    const bool gravado = fecha(saida.release());

    if (recusado || !gravado) {
        muda_dir(dir_pre);  // the refusal may have come from inside a macro
        con_puts(recusado ? MSG_LIMITE : MSG_ABERTURA);
        if (FILE* vazio = cria_texto(nome_pre)) fecha(vazio);
        recomeca(p);
    }
    muda_dir(c.cur_path);
    return recusado || !gravado ? 0 : 1;
}
