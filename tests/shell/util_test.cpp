// The utility commands: mem, dirb, dirc, cls, pause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memoria.h"
#include "platform/teclado.h"
#include "platform/tela.h"
#include "shell/acoes.h"
#include "shell/sessao.h"
#include "tests/apoio/saida.h"

namespace fs = std::filesystem;

namespace {

// --- mem --------------------------------------------------------------------

TEST(UtilMem, BytesLivresEmDecimal) {
    auto s = std::make_unique<Sessao>();
    const std::string texto = saida_de([&] { cmd_mem(*s); });
    const std::string prefixo = "Coreleft: ";
    ASSERT_EQ(texto.compare(0, prefixo.size(), prefixo), 0) << texto;
    // The 1 taken off is the line end: "Coreleft: 123\n" has 14 characters, less 10 and 1 leaves
    // the 3 digits. With nothing after the prefix the count wraps to "all the rest", which is
    // empty and caught next.
    const std::string numero = texto.substr(prefixo.size(), texto.size() - prefixo.size() - 1);
    ASSERT_FALSE(numero.empty()) << texto;
    // Checked before stod, which throws on text that is no number.
    ASSERT_EQ(numero.find_first_not_of("0123456789"), std::string::npos) << texto;
    ASSERT_EQ(texto.back(), '\n');
    // In bytes and not cut to 32 bits: the same order as the system's figure.
    const double impresso = std::stod(numero);
    // A second reading, taken later, so the free memory may have moved in between; hence the
    // bounds of half and double instead of equality.
    const double sistema = static_cast<double>(memoria_livre());
    ASSERT_GT(sistema, 0);
    EXPECT_GT(impresso, sistema / 2);
    EXPECT_LT(impresso, sistema * 2);
}

// --- dirb and dirc -------------------------------------------------------------

class UtilDiretorios : public testing::Test {
   protected:
    void SetUp() override {
        // The process id and the test's name keep runs apart. In a parameterized test that name
        // holds a '/', so raiz is two levels deep and needs create_directories to make its
        // parents.
        raiz = fs::temp_directory_path() /
               ("tarvek_util_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(raiz);
        fs::create_directories(raiz / "inicio");
        // Saved before the move into "inicio", as TearDown has to find its way back.
        antes = fs::current_path();
        fs::current_path(raiz / "inicio");
        s = std::make_unique<Sessao>();
        s->caminhos.cur_path = (raiz / "inicio").string();
        // All the paths begin at the start directory; each test then points the ones it lists
        // elsewhere.
        s->caminhos.cir_path = s->caminhos.mac_path = s->caminhos.cmd_path = s->caminhos.cur_path;
    }
    void TearDown() override {
        // Leave the tree before deleting it: a process left in a removed directory would make the
        // next SetUp fail when it asks for the current path.
        fs::current_path(antes);
        fs::remove_all(raiz);
    }
    // A directory holding these files, empty.
    std::string dir_com(const std::string& nome, const std::vector<std::string>& arquivos) {
        fs::create_directories(raiz / nome);
        for (const auto& a : arquivos) {
            // A name ending in '/' makes a directory instead of a file, as "pasta.CMD/" does to
            // show that a directory with the right extension is not listed. Names must not be
            // empty, because of back().
            if (a.back() == '/')
                fs::create_directories(raiz / nome / a);
            else
                std::ofstream(raiz / nome / a) << "";
        }
        return (raiz / nome).string();
    }
    fs::path raiz, antes;
    std::unique_ptr<Sessao> s;
};

struct CasoLista {
    const char* nome;
    std::vector<std::string> arquivos;
    const char* texto;
};
// Found by gtest through the argument's namespace, so it must stay in the same one as CasoLista.
void PrintTo(const CasoLista& c, std::ostream* os) {
    *os << c.nome;
}

// WithParamInterface and not TestWithParam, which would bring in a second testing::Test besides
// the fixture's own.
class UtilListagem : public UtilDiretorios, public testing::WithParamInterface<CasoLista> {};

// The layout, shown with dirb; dirc shares it (SoOsArquivosDoSeuDiretorio).
TEST_P(UtilListagem, ColunasEContagem) {
    s->caminhos.cmd_path = dir_com("lista", GetParam().arquivos);
    EXPECT_EQ(saida_de([&] { cmd_dirb(*s); }), GetParam().texto);
    // The listing must leave the process where it was.
    EXPECT_EQ(fs::current_path(), raiz / "inicio");
}

// Names come sorted and fill each line from left to right, in columns of 16 when they are short:
// "A1.CMD" takes 6 and 10 spaces. The last name on a line gets no padding.
INSTANTIATE_TEST_SUITE_P(
    Casos, UtilListagem,
    testing::Values(CasoLista{"vazio", {}, "\n        0 arquivo(s)\n\n"},
                    CasoLista{"so_a_extensao_e_so_arquivos",
                              {"b.cmd", "A.CMD", "nota.txt", "CMD", "x.CMDX", "pasta.CMD/"},
                              "\nA.CMD           b.cmd\n        2 arquivo(s)\n\n"},
                    CasoLista{
                        "cinco_por_linha",
                        {"A1.CMD", "A2.CMD", "A3.CMD", "A4.CMD", "A5.CMD", "A6.CMD"},
                        "\nA1.CMD          A2.CMD          A3.CMD          A4.CMD          A5.CMD\n"
                        "A6.CMD\n        6 arquivo(s)\n\n"},
                    // 21 characters: columns of 23, three a line.
                    CasoLista{"nome_longo_alarga_as_colunas",
                              {"NOME_BEM_COMPRIDO.CMD", "B.CMD", "C.CMD", "D.CMD"},
                              "\nB.CMD                  C.CMD                  D.CMD\n"
                              "NOME_BEM_COMPRIDO.CMD\n        4 arquivo(s)\n\n"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(UtilDiretorios, SoOsArquivosDoSeuDiretorio) {
    // Each directory also holds a file with the other command's extension, so a mix-up of path or
    // extension would show in the output.
    s->caminhos.cmd_path = dir_com("cmds", {"LOTE.CMD", "SOMA.CIR"});
    s->caminhos.cir_path = dir_com("circ", {"CONTA.CIR", "OUTRO.CMD"});
    EXPECT_EQ(saida_de([&] { cmd_dirb(*s); }), "\nLOTE.CMD\n        1 arquivo(s)\n\n");
    EXPECT_EQ(saida_de([&] { cmd_dirc(*s); }), "\nCONTA.CIR\n        1 arquivo(s)\n\n");
}

TEST_F(UtilDiretorios, DiretorioAusente) {
    s->caminhos.cmd_path = s->caminhos.cir_path = (raiz / "nao_ha").string();
    std::ofstream("AQUI.CMD") << "";  // the start directory is not listed instead
    std::ofstream("AQUI.CIR") << "";
    for (auto cmd : {cmd_dirb, cmd_dirc}) {
        EXPECT_EQ(saida_de([&] { cmd(*s); }), "\nCaminho de subdiretorio nao encontrado.\n\n");
        EXPECT_EQ(fs::current_path(), raiz / "inicio");
    }
}

// --- cls ------------------------------------------------------------------------

TEST(UtilCls, ArquivoNaoRecebeNada) {
    auto s = std::make_unique<Sessao>();
    EXPECT_EQ(saida_de([&] { cmd_cls(*s); }), "");
}

TEST(UtilCls, TerminalELimpo) {
    int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    // The other end can be opened only after grantpt and unlockpt, in this order.
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    FILE* escravo = fopen(ptsname(mestre), "w");
    ASSERT_NE(escravo, nullptr);
    con_desvia(escravo);
    limpa_tela();
    con_desvia(nullptr);
    // Closing pushes the buffered bytes into the terminal, so it has to come before the read.
    fclose(escravo);
    char lido[32] = {};
    ssize_t n = read(mestre, lido, sizeof lido - 1);
    close(mestre);
    // The codes move the cursor home and erase the screen. A failed read gives -1, taken here as
    // length 0, so that the comparison fails instead of building a string of enormous size.
    EXPECT_EQ(std::string(lido, n > 0 ? static_cast<size_t>(n) : 0), "\033[H\033[2J");
}

// --- pause ------------------------------------------------------------------------

// The key is the next byte typed, the one after the line end of "pause".
TEST(UtilPause, ConsomeUmaTeclaSo) {
    auto s = std::make_unique<Sessao>();
    // The queue of keys outlives a test, so it is emptied before and after: a leftover byte would
    // be taken as the key.
    tec_esvazia();
    const char digitado[] = "Xhelp\n";
    tec_injeta(digitado, strlen(digitado));
    EXPECT_EQ(saida_de([&] { cmd_pause(*s); }), "");
    char linha[100];
    // Reading the rest of the typed text shows how much pause took: only the 'X', since "help"
    // arrives whole. The limit of 99 leaves room for the terminator in linha.
    EXPECT_EQ(saida_de([&] { le_linha("", linha, 99); }), "");
    EXPECT_STREQ(linha, "help");
    tec_esvazia();
}

}  // namespace
