#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/diretorio.h"
#include "platform/memoria.h"
#include "platform/relogio.h"
#include "platform/teclado.h"
#include "platform/tela.h"
#include "shell/acoes.h"
#include "shell/ajuda.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

namespace {

constexpr int LARGURA_TELA = 80;
constexpr int LARGURA_COLUNA = 16;  // an 8.3 name and its gap, as DIR /W

// The listing of DIR /W: names in columns across the screen, then the count.
void lista_colunas(const std::vector<std::string>& nomes) {
    size_t maior = 0;
    for (const auto& n : nomes) maior = std::max(maior, n.size());
    // Long names widen every column rather than break the grid.
    const int largura = std::max<int>(LARGURA_COLUNA, static_cast<int>(maior) + 2);
    const int por_linha = std::max(1, LARGURA_TELA / largura);
    con_puts("\n");
    for (size_t i = 0; i < nomes.size(); i++) {
        const bool fim_linha = (i + 1) % por_linha == 0 || i + 1 == nomes.size();
        if (fim_linha)
            con_printf("%s\n", nomes[i].c_str());
        else
            con_printf("%-*s", largura, nomes[i].c_str());
    }
    con_printf("        %i arquivo(s)\n\n", static_cast<int>(nomes.size()));
}

void lista_dir(const Sessao& s, const std::string& dir, const char* ext) {
    if (!muda_dir(dir)) {
        con_puts(MSG_SUBDIRETORIO);  // still in cur_path
        return;
    }
    lista_colunas(lista_arquivos(ext));
    muda_dir(s.caminhos.cur_path);
}

}  // namespace

void cmd_mem(Sessao&) {
    con_printf("Coreleft: %lu\n", static_cast<unsigned long>(memoria_livre()));
}

void cmd_help(Sessao& s) {
    Leitor& l = s.leitor;
    int ultimo;
    do {
        ultimo = le_param(l, ',', ')');
        help(s.comandos, l.scratch);
    } while (!ultimo);
}

void cmd_sleep(Sessao&) {
    con_flush();
    tec_aguarda(3);
}

void cmd_dirb(Sessao& s) {
    lista_dir(s, s.caminhos.cmd_path, ".CMD");
}
void cmd_dirc(Sessao& s) {
    lista_dir(s, s.caminhos.cir_path, ".CIR");
}

void cmd_cls(Sessao&) {
    limpa_tela();
}

void cmd_pause(Sessao&) {
    con_flush();  // what came before the pause must be on the screen
    tec_le();
}
