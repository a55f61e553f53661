// The waveform list: the names "mostra" draws, one a row, in list order. It
// holds names, not nodes, so it survives a new "ledef".
#include <algorithm>

#include "platform/console.h"
#include "preproc/labels.h"
#include "shell/acoes.h"
#include "shell/mensagens.h"
#include "shell/sessao.h"

void cmd_vis_mais(Sessao& s) {
    Leitor& l = s.leitor;
    if (static_cast<int>(s.ondas.size()) >= s.tela.NUM_ONDAS) return;
    int ultimo;
    do {
        ultimo = le_param(l, ',', ')');
        if (retorna_ind(l.scratch, s.pre.lab_princ.get()) == 0) {
            con_puts(MSG_LABEL);
            con_printf("%s\n", l.scratch);
        } else {
            s.ondas.emplace_back(l.scratch);
        }
    } while (!ultimo && static_cast<int>(s.ondas.size()) < s.tela.NUM_ONDAS);
}

void cmd_vislist(Sessao& s) {
    for (size_t i = 0; i < s.ondas.size(); i++)
        con_printf("Onda [%i] : %s\n", static_cast<int>(i), s.ondas[i].c_str());
}

void cmd_vis_menos(Sessao& s) {
    Leitor& l = s.leitor;
    int ultimo;
    do {
        ultimo = le_param(l, ',', ')');
        auto achado = std::find(s.ondas.begin(), s.ondas.end(), l.scratch);
        if (achado != s.ondas.end()) {
            s.ondas.erase(achado);
        } else {
            con_puts(MSG_LABEL);
            con_printf("%s\n", l.scratch);
        }
    } while (!ultimo);
}

void cmd_visclear(Sessao& s) {
    s.ondas.clear();
}

void cmd_mostra(Sessao& s) {
    if (s.ondas.empty()) con_puts(MSG_SEM_ONDAS);
}
void cmd_png(Sessao&) {}
