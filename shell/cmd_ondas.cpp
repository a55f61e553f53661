// The waveform list: the names "mostra" draws, one a row, in list order. It
// holds names, not nodes, so it survives a new "ledef".
#include <algorithm>
#include <cstdint>

#include "display/plota.h"
#include "display/quadro.h"
#include "display/visor.h"
#include "platform/console.h"
#include "platform/diretorio.h"
#include "platform/teclado.h"
#include "platform/tela_grafica.h"
#include "preproc/labels.h"
#include "preproc/nomes.h"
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

namespace {

// The list and the window can be drawn; else says why.
bool ha_o_que_mostrar(const Sessao& s) {
    if (s.ondas.empty()) {
        con_puts(MSG_SEM_ONDAS);
        return false;
    }
    if (s.sim.tfinal <= s.tinicial) {  // no scale for an empty window
        con_puts(MSG_TEMPO_INICIAL);
        return false;
    }
    return true;
}

// Graphics mode with the frame and every listed waveform, in list order.
void desenha_ondas(Sessao& s, Quadro& q) {
    inicializa(q, s.sim.tfinal, s.tinicial);
    const Labels* labels = s.pre.lab_princ.get();
    for (size_t i = 0; i < s.ondas.size(); i++)
        plota_onda(q, s.sim.grav, retorna_ind(s.ondas[i].c_str(), labels), static_cast<int16_t>(i),
                   s.ondas[i].c_str(), s.tinicial, s.sim.tfinal);
}

}  // namespace

// Shows the list, and again around each time picked with Enter until Esc:
// the zoomed window stays the window.
void cmd_mostra(Sessao& s) {
    if (!ha_o_que_mostrar(s)) return;
    for (;;) {
        Quadro q(s.tela);
        desenha_ondas(s, q);
        if (!abre_tela_grafica()) {
            termina_graph();
            con_puts(MSG_SEM_TELA);
            return;
        }
        const uint32_t t =
            aux_gr(q, s.tinicial, s.sim.tfinal, static_cast<int16_t>(s.ondas.size()));
        termina_graph();
        if (t == 0) return;
        unsigned long intervalo;
        bool lido;
        do {
            lido = le_numero("Intervalo de ampliacao:", &intervalo);
        } while (lido && intervalo == 0);
        if (!lido) return;
        // The answer's line end is no key for the next showing (on DOS the
        // viewer read the keyboard, not the answer's line).
        tec_descarta_linha();
        // Past 2^32 - 1 the window would wrap round to before its start.
        const uint32_t w = intervalo > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(intervalo);
        s.tinicial = t > w ? t - w : 0;
        s.sim.tfinal = w > UINT32_MAX - t ? UINT32_MAX : t + w;
    }
}

// The screen mostra would draw, without cursors, as name.PNG among the circuits.
void cmd_png(Sessao& s) {
    Leitor& l = s.leitor;
    le_param(l, ',', ')');
    if (l.scratch[0] == '\0') {
        con_puts(MSG_PARAMETROS);
        return;
    }
    if (!ha_o_que_mostrar(s)) return;
    // Not into nome_arquivo: "simula" after a new "ledef" still reads its .ENT.
    const std::string nome = muda_nome(l.scratch, "PNG", ".PNG");
    if (!muda_dir(s.caminhos.cir_path)) con_puts(MSG_SUBDIRETORIO);
    Quadro q(s.tela);
    desenha_ondas(s, q);
    const bool gravado = escreve_png(nome.c_str());
    termina_graph();
    if (!gravado) con_puts(MSG_ABERTURA);
    muda_dir(s.caminhos.cur_path);
}
