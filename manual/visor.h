// The viewer's screen, menus and pager, shared by the three deliverables.
#pragma once
#include <cstdio>
#include <string>

#include "manual/manual.h"

// One deliverable's menu.
struct Configuracao {
    const char* programa;  // six characters, in columns 75 to 80 of line 1
    const char* titulo_menu;
    const char* entradas[4];  // nullptr after the last ("FIM")
    int n_entradas;
    const char* msg_fora;  // the message for a key the main menu does not take
    struct {
        const char* arquivo;
        const char* titulo;
    } manuais[2];  // of entries 2 and 3; nullptr where the entry is "FIM"
};
const Configuracao& configuracao_de(Visor v);

// Program state, for the life of the program.
extern const Configuracao* config;
extern char opcao_menu;
extern bool saida_video;
extern bool encerrar;

// Thrown to end the program with `status` once what it must show is shown.
struct FimVisor {
    int status;
};

// The wait of mostra_mensagem (tests replace it).
extern void (*espera_visor)(unsigned ms);

// Screen primitives.
void cabecalho(const std::string& titulo, int linha);
void mostra_mensagem(const std::string& mensagem, double segundos);
int pergunta(const std::string& prompt);
void aguarda_tecla();
void item_menu(int numero, char marca, const std::string& texto, int linha, int coluna);
std::string tela_erro_es(const std::string& nome);  // the 25 lines erro_es shows
[[noreturn]] void erro_es(const std::string& nome);
// A read or write failure no screen reports: a message, then a non-zero status.
[[noreturn]] void falha_es(const std::string& o_que);

// Menus.
char menu_manuais();
char menu_dispositivo();
void escolhe_dispositivo();

// The pager: `nome` opened (start directory first, then the data directory),
// shown or printed by saida_video, and closed.
void mostra_manual(const std::string& nome, const std::string& titulo);

// Text lines as the manuals hold them: ending in CR (a LF after it belongs to
// the line end; a lone LF ends a line too), cut to 80 characters, with the
// byte 26 or the end of the file ending the text.
class LeitorTexto {
   public:
    LeitorTexto(FILE* f, std::string nome) : f_(f), nome_(std::move(nome)) {}
    std::string proxima();  // the next line; "" at the end
    bool fim();             // nothing more to read
   private:
    int espia();
    FILE* f_;
    std::string nome_;
};
void mostra_texto(LeitorTexto& texto, const std::string& titulo);
void envia_texto(LeitorTexto& texto, const std::string& titulo);
