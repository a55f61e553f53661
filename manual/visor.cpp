/*
 * Runs the viewer from its menus to the exit status and holds the screen helpers that the paging
 * code shares. manual_main selects a configuration, then loops: the first menu entry changes the
 * output device, the last one ends the loop and those between show a manual. Row 25 carries
 * prompts and messages, and rules on rows 2 and 24 frame the text. Errors on the way throw
 * FimVisor, which unwinds to manual_main with the status to return.
 */
#include "manual/visor.h"

#include <cmath>
#include <string>

#include "platform/console.h"
#include "platform/console_texto.h"
#include "platform/impressora.h"
#include "platform/relogio.h"

namespace {

constexpr unsigned char REGUA = 196;  // a horizontal line
constexpr unsigned char SETA = 175;   // a right-pointing double angle
constexpr const char* PROMPT_OPCAO = "DIGITE O NUMERO DA OPCAO DESEJADA";
constexpr const char* FORA_DAS = "SUA ESCOLHA ESTA FORA DAS ALTERNATIVAS: DIGITE NOVAMENTE";
constexpr const char* FORA_DA = "SUA ESCOLHA ESTA FORA DA ALTERNATIVAS: DIGITE NOVAMENTE";

// Indexed by the value of Visor, so the order must follow that enumeration. In each configuration
// the device entry comes first and FIM last, and the manuals stand in the order of the entries
// between them; nullptr fills the unused places.
const Configuracao CONFIGURACOES[] = {
    {"KAMBRO",
     "MANUAIS",
     {"DISPOSITIVO de SAIDA", "INSTRUCOES de USO do PROGRAMA KAMBRO", "ELEMENTOS da BIBLIOTECA",
      "FIM"},
     4,
     FORA_DA,
     {{"KAMBRO1.TXT", "INSTRUCOES de USO do PROGRAMA KAMBRO"},
      {"KAMBRO2.TXT", "ELEMENTOS da BIBLIOTECA"}}},
    {"DULPEN",
     "MANUAL",
     {"DISPOSITIVO de SAIDA", "INSTRUCOES de USO do PROGRAMA DULPEN", "FIM", nullptr},
     3,
     FORA_DA,
     {{"DULPEN.TXT", "INSTRUCOES de USO do PROGRAMA DULPEN"}, {nullptr, nullptr}}},
    {"GRESTA",
     "MANUAL",
     {"DISPOSITIVO de SAIDA", "INSTRUCOES de USO do PROGRAMA GRESTA", "FIM", nullptr},
     3,
     FORA_DAS,
     {{"GRESTA.TXT", "INSTRUCOES de USO do PROGRAMA GRESTA"}, {nullptr, nullptr}}},
};

void regua() {
    for (int i = 0; i < 80; i++) ct_caractere(REGUA);
}

void limpa_mensagem() {
    // Column 11 is the first one after the ten characters of "MENSAGEM: " that cabecalho writes.
    ct_cursor(11, 25);
    ct_limpa_linha();
}

// The screen is written out before each key is waited for: one that did not
// take it ends the program then, not after the user has answered into it.
int le_tecla() {
    con_flush();
    if (ferror(con_saida())) falha_es("escrita na tela");
    return ct_le_tecla();
}

// The prompt loop of both menus: keys from '1' to the last entry's digit.
// When the input has ended every read is an Esc, so the loop gives `no_fim`.
char escolhe(int n_entradas, const char* msg_fora, char no_fim) {
    for (;;) {
        const int k = pergunta(PROMPT_OPCAO);
        // With four entries the keys '1' to '4' pass; any other key brings the message and a new
        // prompt.
        if (k >= '1' && k < '1' + n_entradas) return static_cast<char>(k);
        if (ct_entrada_acabou()) return no_fim;
        mostra_mensagem(msg_fora, 2);
    }
}

}  // namespace

const Configuracao* config = &CONFIGURACOES[0];
char opcao_menu = 0;
bool saida_video = true;
bool encerrar = false;
void (*espera_visor)(unsigned ms) = espera_ms;

const Configuracao& configuracao_de(Visor v) {
    return CONFIGURACOES[static_cast<int>(v)];
}

// Redraws the whole frame and leaves the cursor at column 1 of `linha`, where the caller's text
// begins. It reads config, which must already point to the running program's configuration.
void cabecalho(const std::string& titulo, int linha) {
    ct_limpa_tela();
    ct_escreve(titulo.c_str());
    ct_cursor(75, 1);
    ct_escreve(config->programa);
    // Placed explicitly: terminals differ on where the cursor stands after column 80.
    ct_cursor(1, 2);
    regua();
    ct_cursor(1, 24);
    regua();
    ct_cursor(1, 25);
    ct_escreve("MENSAGEM: ");
    ct_cursor(1, linha);
}

void mostra_mensagem(const std::string& mensagem, double segundos) {
    limpa_mensagem();
    ct_escreve(mensagem.c_str());
    // Flushed before the wait, or the message could still be in the buffer when it is due to be
    // cleared.
    con_flush();
    espera_visor(static_cast<unsigned>(std::lround(segundos * 1000)));
    limpa_mensagem();
}

int pergunta(const std::string& prompt) {
    limpa_mensagem();
    ct_caractere(SETA);
    ct_escreve(" ");
    ct_escreve(prompt.c_str());
    ct_escreve(" ");
    const int k = le_tecla();
    limpa_mensagem();
    return k;
}

void aguarda_tecla() {
    limpa_mensagem();
    ct_caractere(SETA);
    ct_escreve(" DIGITE QUALQUER TECLA PARA CONTINUAR");
    // A read of 0 does not count as a key. At the end of the input the Esc that is read ends the
    // wait.
    while (le_tecla() == 0) {
    }
    limpa_mensagem();
}

void item_menu(int numero, char marca, const std::string& texto, int linha, int coluna) {
    ct_cursor(coluna, linha);
    char num[8];
    snprintf(num, sizeof num, "%2d", numero);
    ct_escreve(num);
    ct_escreve(". ");
    ct_caractere(static_cast<unsigned char>(marca));
    ct_escreve(" ");
    ct_escreve(texto.c_str());
}

std::string tela_erro_es(const std::string& nome) {
    std::string tela;
    // One copy for each of the 25 screen rows.
    for (int i = 0; i < 25; i++)
        tela += "*** ERRO E/S: ARQ.  " + nome + "  NAO ABERTO/FECHADO ***\r\n";
    return tela;
}

// Ends the viewer with status 0, unlike falha_es, which gives 1; manual_main still raises it to 1
// if the screen output has failed.
void erro_es(const std::string& nome) {
    ct_limpa_tela();
    ct_escreve(tela_erro_es(nome).c_str());
    con_flush();
    throw FimVisor{0};
}

void falha_es(const std::string& o_que) {
    // A screen that failed cannot show it.
    if (ferror(con_saida())) {
        fprintf(stderr, "Erro de entrada/saida: %s\n", o_que.c_str());
        throw FimVisor{1};
    }
    ct_cursor(1, 25);
    ct_escreve("\r\nErro de entrada/saida: ");
    ct_escreve(o_que.c_str());
    ct_escreve("\r\n");
    con_flush();
    throw FimVisor{1};
}

char menu_dispositivo() {
    cabecalho("DISPOSITIVO DE SAIDA ", 3);
    item_menu(1, ' ', "TERMINAL DE VIDEO", 10, 1);
    item_menu(2, ' ', "IMPRESSORA", 13, 1);
    // When the input has ended, the device in use is kept.
    return escolhe(2, FORA_DAS, saida_video ? '1' : '2');
}

void escolhe_dispositivo() {
    saida_video = menu_dispositivo() == '1';
}

char menu_manuais() {
    cabecalho(config->titulo_menu, 9);
    for (int i = 0; i < config->n_entradas; i++)
        item_menu(i + 1, ' ', config->entradas[i], 9 + 2 * i, 1);
    // The last entry's digit doubles as the answer at the end of the input, so manual_main stops
    // instead of asking forever.
    return escolhe(config->n_entradas, config->msg_fora,
                   static_cast<char>('0' + config->n_entradas));
}

int manual_main(Visor configuracao) {
    config = &configuracao_de(configuracao);
    encerrar = false;
    saida_video = true;
    imp_abre();
    int status = 0;
    try {
        do {
            opcao_menu = menu_manuais();
            const int entrada = opcao_menu - '0';
            if (entrada == 1)
                escolhe_dispositivo();
            else if (entrada == config->n_entradas)
                encerrar = true;
            else
                mostra_manual(config->manuais[entrada - 2].arquivo,
                              config->manuais[entrada - 2].titulo);
        } while (!encerrar);
        // The shell's prompt comes below the frame.
        ct_cursor(1, 25);
        ct_escreve("\r\n");
    } catch (const FimVisor& fim) {
        status = fim.status;
    }
    // Flushing first lets a failure of the last buffered output show in ferror. A status that is
    // already nonzero has had its report, so no second one is printed.
    con_flush();
    if (status == 0 && ferror(con_saida())) {
        fprintf(stderr, "Erro de entrada/saida: escrita na tela\n");
        status = 1;
    }
    // Placed after the catch so that it runs after a normal end and after a FimVisor alike.
    imp_fecha();
    return status;
}
