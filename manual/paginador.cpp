/*
 * Pages one manual to the screen or the printer, as saida_video selects. mostra_manual opens the
 * file and hands a LeitorTexto to mostra_texto or envia_texto, which pull one line at a time and
 * treat a line holding exactly .pa as a page break. The reader looks one byte ahead, so both loops
 * can test for the end after each line. Failures leave through the exceptions thrown by erro_es
 * and falha_es.
 */
#include <sys/stat.h>

#include <memory>
#include <string>

#include "manual/visor.h"
#include "platform/console.h"
#include "platform/console_texto.h"
#include "platform/diretorio.h"
#include "platform/impressora.h"

namespace {

constexpr size_t LARGURA = 80;
constexpr int LINHAS_TELA = 20;  // counted; the 21st brings the prompt
constexpr int LINHAS_PAPEL = 58;
constexpr const char* QUEBRA = ".pa";
constexpr const char* PROMPT_PAGINA = "TECLE  <ENTER>  PARA CONTINUAR E \" P \" PARA PARAR: ";
constexpr const char* IMPRESSORA = "VERIFIQUE A IMPRESSORA";

bool para(int resposta) {
    return resposta == 'P' || resposta == 'p';
}

}  // namespace

// Peeks by reading a byte and pushing it back, so the end can be tested without losing text. A
// read error throws rather than passing for the end of the file.
int LeitorTexto::espia() {
    const int c = getc(f_);
    if (c == EOF && ferror(f_)) falha_es("leitura de " + nome_);
    if (c != EOF) ungetc(c, f_);
    return c;
}

bool LeitorTexto::fim() {
    const int c = espia();
    return c == EOF || c == 26;
}

// CR, LF and CR LF each count as one line end. Characters past the 80th are read and dropped: a
// 100-character line gives its first 80, and the next call starts on the following line.
std::string LeitorTexto::proxima() {
    std::string linha;
    while (!fim()) {
        const int c = getc(f_);
        if (c == '\r') {
            if (espia() == '\n') getc(f_);
            break;
        }
        if (c == '\n') break;
        if (linha.size() < LARGURA) linha += static_cast<char>(c);
    }
    return linha;
}

void mostra_texto(LeitorTexto& texto, const std::string& titulo) {
    cabecalho(titulo, 3);
    int contador = 0;
    int resposta = 0;
    bool acabou;
    do {
        const std::string linha = texto.proxima();
        const bool quebra = linha == QUEBRA;
        if (quebra || contador == LINHAS_TELA) {
            // The line that finds the page full has already left the reader, so it must be written
            // before the prompt or it would be lost.
            if (!quebra) {
                ct_escreve_texto(linha.data(), linha.size());
                ct_escreve("\r\n");
            }
            contador = 0;
            resposta = pergunta(PROMPT_PAGINA);
            if (!para(resposta)) cabecalho(titulo + " (Cont.)", 3);
        } else {
            contador++;
            ct_escreve_texto(linha.data(), linha.size());
            ct_escreve("\r\n");
        }
        acabou = texto.fim();
    } while (!para(resposta) && !acabou);
    if (acabou) aguarda_tecla();
}

void envia_texto(LeitorTexto& texto, const std::string& titulo) {
    cabecalho(titulo, 3);
    ct_cursor(11, 25);
    ct_caractere(7);
    ct_caractere(175);
    ct_escreve(" ENVIANDO TEXTO");
    con_flush();

    int pagina = 1;
    int linha = 1;
    bool iniciada = false;
    // Nothing reaches the printer (nor starts a spooler) before the first
    // write. A printer that cannot be opened is one whose first write fails,
    // with that write's own report: a text line's, or a blank line's.
    auto aberta = [&] {
        if (iniciada) return true;
        // Set before the attempt: a failed start makes the caller throw, so no later write counts
        // on it.
        iniciada = true;
        return imp_inicia();
    };
    auto escreve = [&](const std::string& s) {
        if (!aberta() || !imp_escreve(s.data(), s.size())) falha_es("escrita na impressora");
    };
    auto completa_pagina = [&] {
        // After 10 printed lines linha is 11, so 48 blank lines bring the footer to its fixed
        // place.
        for (; linha <= LINHAS_PAPEL; linha++) escreve("\r\n");
    };
    auto rodape = [&] {
        escreve("\r\n");
        escreve(std::string(30, ' ') + "Pagina " + std::to_string(pagina) + "\r\n");
    };
    auto termina_pagina = [&] {
        rodape();
        pagina++;
        linha = 1;
        escreve("\f");  // salta_pagina
    };

    do {
        const std::string texto_linha = texto.proxima();
        if (texto_linha == QUEBRA) {
            completa_pagina();
            termina_pagina();
        } else {
            if (!aberta() || !imp_escreve((texto_linha + "\r\n").c_str(), texto_linha.size() + 2))
                erro_es(IMPRESSORA);
            if (linha < LINHAS_PAPEL)
                linha++;
            else
                termina_pagina();
        }
    } while (!texto.fim());
    completa_pagina();
    rodape();
    if (!imp_termina()) erro_es(IMPRESSORA);
}

void mostra_manual(const std::string& nome, const std::string& titulo) {
    // The pointer closes the file on the throwing paths too.
    std::unique_ptr<FILE, int (*)(FILE*)> arq(fopen(acha_dado(nome).c_str(), "rb"), fclose);
    // A directory opens here but not as a text file on DOS: the same failure.
    struct stat st;
    if (!arq || (fstat(fileno(arq.get()), &st) == 0 && S_ISDIR(st.st_mode))) erro_es(nome);
    LeitorTexto texto(arq.get(), nome);
    if (saida_video)
        mostra_texto(texto, titulo);
    else
        envia_texto(texto, titulo);
}
