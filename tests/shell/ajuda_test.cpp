// The help file: sections, the integrity check and the "help" command.
#include "shell/ajuda.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "shell/acoes.h"
#include "shell/comandos.h"
#include "shell/sessao.h"
#include "soma_hlp.h"
#include "tests/apoio/saida.h"

namespace fs = std::filesystem;

namespace {

const fs::path HLP_DISTRIBUIDO = fs::path(TARVEK_BINARIOS) / "dados" / "TARVEK.HLP";

std::string le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void grava(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// A help file as the build would scramble it.
std::string embaralha(const std::vector<std::string>& secoes, bool separador_no_fim = false) {
    std::string claro;
    for (size_t i = 0; i < secoes.size(); i++) {
        if (i > 0) claro += static_cast<char>(SEPARADOR_HLP);
        claro += secoes[i];
    }
    if (separador_no_fim) claro += static_cast<char>(SEPARADOR_HLP);
    for (char& c : claro) c = static_cast<char>(c ^ MASCARA_HLP);
    return claro;
}

// Each test runs in a fresh start directory whose data directory is empty, so
// only the help file the test puts there is seen.
class Ajuda : public testing::Test {
   protected:
    void SetUp() override {
        raiz = fs::temp_directory_path() /
               ("tarvek_ajuda_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(raiz);
        fs::create_directories(raiz / "inicio");
        fs::create_directories(raiz / "dados");
        antes = fs::current_path();
        fs::current_path(raiz / "inicio");
        setenv("TARVEK_DADOS", (raiz / "dados").c_str(), 1);
    }
    void TearDown() override {
        fs::current_path(antes);
        unsetenv("TARVEK_DADOS");
        fs::remove_all(raiz);
    }
    fs::path raiz, antes;
};

// --- check ----------------------------------------------------------------

// check() ends the process when it fails, so it runs in a child that reports
// whether it came back and what it printed.
class AjudaVerificacaoDeathTest : public Ajuda {
   protected:
    static void volta_calado() {
        EXPECT_EXIT(
            {
                con_desvia(stderr);
                check();
                fputs("voltou", stderr);
                fflush(stderr);
                _exit(7);
            },
            testing::ExitedWithCode(7), "^voltou$");
    }
};

TEST_F(AjudaVerificacaoDeathTest, ArquivoDistribuidoPassa) {
    fs::copy_file(HLP_DISTRIBUIDO, "TARVEK.HLP");
    volta_calado();
}

// The file is read as text: a Ctrl-Z that a DOS copy appended ends it, so
// the total and the last section are those of the file before it.
TEST_F(AjudaVerificacaoDeathTest, CtrlZAcrescentadoEncerraOArquivo) {
    fs::copy_file(HLP_DISTRIBUIDO, "TARVEK.HLP");
    const std::string ultima = saida_de([] { print_help(NUM_COMANDOS); });
    grava("TARVEK.HLP", le(HLP_DISTRIBUIDO) + "\x1a" + "lixo");
    volta_calado();
    EXPECT_EQ(saida_de([] { print_help(NUM_COMANDOS); }), ultima);
}

TEST_F(AjudaVerificacaoDeathTest, SemArquivoNadaDiz) {
    volta_calado();
}

// Where the installed program finds it: the data directory, when the start
// directory has none.
TEST_F(AjudaVerificacaoDeathTest, ArquivoDoDiretorioDeDados) {
    setenv("TARVEK_DADOS", HLP_DISTRIBUIDO.parent_path().c_str(), 1);
    volta_calado();
    EXPECT_NE(saida_de([] { print_help(26); }).find("help(comando)"), std::string::npos);
}

// The start directory comes first, even when the data directory has a sound file.
TEST_F(Ajuda, DiretorioDePartidaVemPrimeiro) {
    setenv("TARVEK_DADOS", HLP_DISTRIBUIDO.parent_path().c_str(), 1);
    grava("TARVEK.HLP", embaralha({"local\n"}));
    EXPECT_EQ(saida_de([] { print_help(0); }), "local\n");
}

// The shipped file holds every section in command order.
TEST_F(Ajuda, ArquivoDistribuidoTemTodasAsSecoes) {
    fs::copy_file(HLP_DISTRIBUIDO, "TARVEK.HLP");
    for (int i = 0; i <= NUM_COMANDOS; i++) {
        std::string texto = saida_de([i] { print_help(i); });
        if (i == CMD_VAZIO)
            EXPECT_EQ(texto, "") << "secao " << i;
        else
            EXPECT_NE(texto, "") << "secao " << i;
    }
    EXPECT_EQ(saida_de([] { print_help(NUM_COMANDOS + 1); }), "");
    const std::string apres = saida_de([] { print_help(26); });
    EXPECT_NE(apres.find("Tarvek"), std::string::npos);
    EXPECT_NE(apres.find("help(comando)"), std::string::npos);
    EXPECT_NE(saida_de([] { print_help(3); }).find("ledef(nome)"), std::string::npos);
    EXPECT_NE(saida_de([] { print_help(32); }).find("png(nome)"), std::string::npos);
}

// What the file must not be for the program to run.
struct CasoAdulterado {
    const char* nome;
    std::string (*altera)(std::string);
};
void PrintTo(const CasoAdulterado& c, std::ostream* os) {
    *os << c.nome;
}

class AjudaAdulteradaDeathTest : public Ajuda,
                                 public testing::WithParamInterface<CasoAdulterado> {};

TEST_P(AjudaAdulteradaDeathTest, ParaComAsDuasMensagens) {
    grava("TARVEK.HLP", GetParam().altera(le(HLP_DISTRIBUIDO)));
    EXPECT_EXIT(
        {
            con_desvia(stderr);
            check();
        },
        testing::ExitedWithCode(0),
        "^ERRO - ARQUIVO TARVEK\\.HLP ADULTERADO !!!\nEXECUCAO ABORTADA\\.\\.\\.\n$");
}

// Flipping the low bit always changes the magnitude of a signed byte.
std::string troca_em(std::string s, size_t i) {
    s[i] = static_cast<char>(s[i] ^ 1);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AjudaAdulteradaDeathTest,
    testing::Values(
        CasoAdulterado{"primeiro_byte", [](std::string s) { return troca_em(s, 0); }},
        CasoAdulterado{"byte_do_meio", [](std::string s) { return troca_em(s, s.size() / 2); }},
        CasoAdulterado{"ultimo_byte", [](std::string s) { return troca_em(s, s.size() - 1); }},
        CasoAdulterado{"byte_a_mais", [](std::string s) { return s + "x"; }},
        CasoAdulterado{"byte_a_menos", [](std::string s) { return s.substr(1); }},
        CasoAdulterado{"vazio", [](std::string) { return std::string(); }},
        CasoAdulterado{"sem_embaralhar",
                       [](std::string s) {
                           for (char& c : s) c = static_cast<char>(c ^ MASCARA_HLP);
                           return s;
                       }}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- print_help -------------------------------------------------------------

struct CasoSecao {
    const char* nome;
    bool separador_no_fim;
    int secao;
    const char* texto;
};
void PrintTo(const CasoSecao& c, std::ostream* os) {
    *os << c.nome;
}

class AjudaPrintHelp : public Ajuda, public testing::WithParamInterface<CasoSecao> {};

TEST_P(AjudaPrintHelp, MostraASecaoComoGravada) {
    grava("TARVEK.HLP", embaralha({"geral\nduas linhas\n", "um\n", "", "tres\n  fim"},
                                  GetParam().separador_no_fim));
    EXPECT_EQ(saida_de([] { print_help(GetParam().secao); }), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AjudaPrintHelp,
    testing::Values(CasoSecao{"secao_0_ate_o_primeiro_separador", false, 0, "geral\nduas linhas\n"},
                    CasoSecao{"secao_do_meio", false, 1, "um\n"},
                    CasoSecao{"secao_vazia", false, 2, ""},
                    CasoSecao{"ultima_sem_separador_vai_ao_fim", false, 3, "tres\n  fim"},
                    CasoSecao{"menos_separadores_que_o_pedido", false, 4, ""},
                    CasoSecao{"muito_alem_do_fim", false, 30, ""},
                    CasoSecao{"ultima_com_separador", true, 3, "tres\n  fim"},
                    CasoSecao{"vazia_depois_do_ultimo_separador", true, 4, ""},
                    CasoSecao{"alem_do_ultimo_separador", true, 5, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Ajuda, SemArquivoCadaPedidoAvisa) {
    EXPECT_EQ(saida_de([] {
                  print_help(0);
                  print_help(26);
              }),
              "Arquivo TARVEK.HLP nao encontrado...\nArquivo TARVEK.HLP nao encontrado...\n");
}

// The file is read afresh each time: one that appears later is seen.
TEST_F(Ajuda, ArquivoLidoACadaPedido) {
    EXPECT_EQ(saida_de([] { print_help(0); }), "Arquivo TARVEK.HLP nao encontrado...\n");
    grava("TARVEK.HLP", embaralha({"agora\n"}));
    EXPECT_EQ(saida_de([] { print_help(0); }), "agora\n");
}

// --- help and the "help" command --------------------------------------------

// One section per command number, each naming itself, section 29 included so
// that showing it would be seen.
std::string arquivo_numerado() {
    std::vector<std::string> secoes;
    for (int i = 0; i <= NUM_COMANDOS; i++) secoes.push_back("[" + std::to_string(i) + "]");
    return embaralha(secoes);
}

struct CasoNome {
    const char* nome;
    const char* s;
    const char* texto;
};
void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.nome;
}

class AjudaHelp : public Ajuda, public testing::WithParamInterface<CasoNome> {};

TEST_P(AjudaHelp, SecaoDoNome) {
    grava("TARVEK.HLP", arquivo_numerado());
    TabelaComandos t;
    init_comm(t);
    EXPECT_EQ(saida_de([&] { help(t, GetParam().s); }), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AjudaHelp,
    testing::Values(CasoNome{"vazio_mostra_a_geral", "", "[0]"},
                    CasoNome{"desconhecido", "xyz", "[0]"},
                    CasoNome{"caixa_como_digitada", "Simula", "[0]"},
                    CasoNome{"simula", "simula", "[4]"}, CasoNome{"primeiro", "ledefin", "[1]"},
                    CasoNome{"help", "help", "[18]"}, CasoNome{"apres", "apres", "[26]"},
                    CasoNome{"pause_depois_do_vazio", "pause", "[30]"},
                    CasoNome{"vcd", "vcd", "[31]"}, CasoNome{"png", "png", "[32]"},
                    CasoNome{"prefixo_nao_basta", "led", "[0]"}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoComando {
    const char* nome;
    const char* parametros;  // lin_process after the command name was cut
    const char* texto;
};
void PrintTo(const CasoComando& c, std::ostream* os) {
    *os << c.nome;
}

class AjudaCmdHelp : public Ajuda, public testing::WithParamInterface<CasoComando> {};

TEST_P(AjudaCmdHelp, UmaSecaoPorParametro) {
    grava("TARVEK.HLP", arquivo_numerado());
    auto s = std::make_unique<Sessao>();
    init_comm(s->comandos);
    strcpy(s->leitor.lin_process, GetParam().parametros);
    EXPECT_EQ(saida_de([&] { cmd_help(*s); }), GetParam().texto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AjudaCmdHelp,
    testing::Values(CasoComando{"sem_parametros", "", "[0]"},
                    CasoComando{"parenteses_vazios", ")", "[0]"},
                    CasoComando{"dois_em_ordem", "ledef,simula)", "[3][4]"},
                    CasoComando{"sem_fechar", "ledef,simula", "[3][4]"},
                    CasoComando{"parametro_vazio_no_meio", "mem,,dos)", "[14][0][15]"},
                    CasoComando{"texto_depois_do_fecho", "mostra)vis", "[16]"}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
