// Expanding one call, in steps:
//  1. form the file name (muda_nome, ".MAC"), enter mac_path, open it;
//  2. for '#', take SECTION and read up to the line equal to it;
//  3. refuse a call nested past MAX_NIVEIS_MACRO;
//  4. bind _P1, _P2... to the actuals in a fresh label list: each formal
//     takes its actual's index; an unknown actual is added to the calling
//     list with the next index (ultimo_ind is moved and restored around the
//     binding so that nothing else is consumed);
//  5. translate the body with leitura into the same netlist;
//  6. close the file and enter cir_path.
#include "preproc/macros.h"

#include <string>
#include <vector>

#include "platform/console.h"
#include "preproc/arquivo_aberto.h"
#include "preproc/biblioteca.h"
#include "preproc/mensagens.h"
#include "preproc/nomes.h"

namespace {

// The chain of expansions that a refused call closes, for its message: the
// cycle from the last expansion of the same file and section when there is
// one (true), else the whole chain.
bool cadeia(const std::vector<std::string>& macros, const std::string& elo, std::string& texto) {
    size_t inicio = 0;
    bool ciclo = false;
    for (size_t i = macros.size(); i-- > 0;)
        if (macros[i] == elo) {
            inicio = i;
            ciclo = true;
            break;
        }
    for (size_t i = inicio; i < macros.size(); i++) texto += macros[i] + " -> ";
    texto += elo;
    return ciclo;
}

void liga_parametros(Preproc& p, Leitor& l, Labels& top_label, Labels& temp_label) {
    int cont = 1;  // position of the next formal
    int ultimo;
    do {
        ultimo = le_param(l, ',', ')');
        int16_t save_ult = p.ultimo_ind;
        int16_t ind = retorna_ind(l.scratch, &top_label);
        if (ind != 0) {
            p.ultimo_ind = ind;
        } else {
            put_label(l.scratch, top_label, p.ultimo_ind);  // takes save_ult
            p.ultimo_ind = static_cast<int16_t>(p.ultimo_ind - 1);
            save_ult = static_cast<int16_t>(save_ult + 1);
        }
        std::string s = "_P" + std::to_string(cont++);
        put_label(s.c_str(), temp_label, p.ultimo_ind);  // the actual's index
        p.ultimo_ind = save_ult;
    } while (ultimo == 0);
}

}  // namespace

void expand_macro(Preproc& p, Leitor& l, const Caminhos& c, const std::string& nome,
                  Labels& top_label, FILE* saida) {
    const std::string arquivo = muda_nome(nome, "MAC", ".MAC");
    muda_dir(c.mac_path);
    ArquivoAberto f(abre_texto(arquivo));
    if (!f) {
        con_puts(MSG_MACRO);
        con_printf(FMT_MACRO_ARQUIVO, arquivo.c_str());
        muda_dir(c.cir_path);
        return;
    }

    std::string elo = arquivo;  // this expansion in the chain
    if (nome[0] == '#') {
        le_param(l, ',', ')');
        const std::string secao = l.scratch;
        bool achou = false;
        // A header ended by the end of the file opens no body: not found.
        while (!achou && le_buffer(l, f.get()) == 0) achou = secao == l.buffer;
        if (!achou) {
            con_puts(MSG_MACRO);
            con_printf(FMT_MACRO_SECAO, secao.c_str(), arquivo.c_str());
            f.reset();
            muda_dir(c.cir_path);
            return;
        }
        elo += "(" + secao + ")";
    }

    if (p.macros.size() >= MAX_NIVEIS_MACRO) {
        std::string texto;
        con_puts(MSG_MACRO);
        if (cadeia(p.macros, elo, texto))
            con_printf(FMT_MACRO_RECURSAO, arquivo.c_str(), texto.c_str());
        else
            con_printf(FMT_MACRO_NIVEIS, arquivo.c_str(), MAX_NIVEIS_MACRO, texto.c_str());
        p.abandona = true;
        f.reset();
        muda_dir(c.cir_path);
        return;
    }

    auto temp_label = init_label();
    liga_parametros(p, l, top_label, *temp_label);

    std::string gate;  // gate names of the body's lines
    p.macros.push_back(elo);
    leitura(p, l, c, f.get(), saida, *temp_label, gate);
    p.macros.pop_back();
    f.reset();
    muda_dir(c.cir_path);
}
