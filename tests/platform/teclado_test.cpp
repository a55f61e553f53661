// The keyboard with its input from a pipe standing for standard input, so the
// module's own reading is what is tested; no terminal is involved.
#include "platform/teclado.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console.h"

namespace {

// Feeds the keyboard module bytes through a pipe put in place of standard input and compares the
// lines, key codes and numbers it gives with tables of expected results. The fixture sends console
// output to a temporary file, so the prompts shown can be checked too. A test fills the pipe with
// entrada before it reads. Keys waiting inside the module outlive a call, so the fixture empties
// it before and after each test.
class Teclado : public ::testing::Test {
   protected:
    void SetUp() override {
        // Makes the module read standard input even when the tests are started at a terminal.
        setenv("TARVEK_TECLADO", "stdin", 1);
        entrada_salva = dup(STDIN_FILENO);
        saida = tmpfile();
        con_desvia(saida);
        tec_esvazia();
    }
    void TearDown() override {
        // Emptied before the real input returns, so keys one test left unread cannot reach the
        // next.
        tec_esvazia();
        dup2(entrada_salva, STDIN_FILENO);
        close(entrada_salva);
        // The console must let go of the file before fclose, or later output would go to a closed
        // stream.
        con_desvia(nullptr);
        fclose(saida);
    }
    // Standard input holds these bytes and then ends.
    void entrada(const std::string& bytes) {
        int p[2];
        ASSERT_EQ(pipe(p), 0);
        // All the bytes are written before anyone reads, so a text larger than the pipe's buffer
        // would block the write for ever.
        ASSERT_LT(bytes.size(), 60000u);  // fits the pipe
        ASSERT_EQ(write(p[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        // With the last write end closed, the reader gets end of input after the bytes instead of
        // waiting for more.
        close(p[1]);
        dup2(p[0], STDIN_FILENO);
        close(p[0]);
    }
    std::string mostrado() {
        con_flush();
        std::string s;
        rewind(saida);
        for (int c; (c = getc(saida)) != EOF;) s.push_back(static_cast<char>(c));
        return s;
    }
    // le_linha until the end of input: each line as read, "<fim>" for -1.
    std::vector<std::string> linhas(int max = 99) {
        std::vector<std::string> v;
        // The bound stops a reader that never reports the end; the result then lacks "<fim>" and
        // the comparison fails.
        for (int i = 0; i < 10000; i++) {
            char buf[200];
            int n = le_linha("P> ", buf, max);
            if (n < 0) {
                v.push_back("<fim>");
                return v;
            }
            // Built from the returned length, since a line may hold NUL bytes.
            v.emplace_back(buf, static_cast<size_t>(n));
        }
        return v;
    }
    int entrada_salva = -1;
    FILE* saida = nullptr;
};

struct CasoLinha {
    const char* nome;
    std::string entrada;
    std::vector<std::string> linhas;
};
// gtest finds this overload by itself and shows the case's name in a failure instead of a dump of
// the object.
void PrintTo(const CasoLinha& c, std::ostream* os) {
    *os << c.nome;
}

class LeLinha : public Teclado, public ::testing::WithParamInterface<CasoLinha> {};

TEST_P(LeLinha, CortaComoODos) {
    entrada(GetParam().entrada);
    auto lidas = linhas();
    EXPECT_EQ(lidas, GetParam().linhas);
    std::string prompts;
    // The read that meets the end shows its prompt as well, so "<fim>" counts as one.
    for (size_t i = 0; i < lidas.size(); i++) prompts += "P> ";
    EXPECT_EQ(mostrado(), prompts);  // a prompt for every read, nothing else
}

const std::string X150(150, 'x'), Y99(99, 'y');

// With a maximum of 99, the 150 x's come back as 99 and 51, and the line end goes with the second
// piece. Exactly 99 characters fill a read before the line end is reached, so the next read gives
// an empty line. A CR is dropped only right before LF: one inside a line or at the very end of the
// input stays.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeLinha,
    ::testing::Values(
        CasoLinha{"simples", "ledef(x)\nmem\n", {"ledef(x)", "mem", "<fim>"}},
        CasoLinha{"ultima_sem_fim_de_linha", "a\nb", {"a", "b", "<fim>"}},
        CasoLinha{"vazias", "\n\n", {"", "", "<fim>"}}, CasoLinha{"sem_entrada", "", {"<fim>"}},
        CasoLinha{"longa_150_resto_e_a_proxima",
                  X150 + "\n",
                  {X150.substr(0, 99), X150.substr(99), "<fim>"}},
        CasoLinha{"exata_99_o_fim_de_linha_e_a_proxima", Y99 + "\nb\n", {Y99, "", "b", "<fim>"}},
        CasoLinha{"cr_lf_de_um_script_do_dos", "dos\r\nmem\r\n", {"dos", "mem", "<fim>"}},
        CasoLinha{"cr_so_fica", "a\rb\n\r", {"a\rb", "\r", "<fim>"}},
        CasoLinha{"binario_e_nul",
                  std::string("a\0b\xff\x1b[A\x01\x7f\n", 10),
                  {std::string("a\0b\xff\x1b[A\x01\x7f", 9), "<fim>"}},
        // Past one block of the reader: nothing is lost between blocks.
        CasoLinha{"muitas_linhas",
                  [] {
                      // Comes to 31890 bytes, under the limit in entrada, and to 3001 reads, under
                      // the bound in linhas.
                      std::string s;
                      for (int i = 0; i < 3000; i++) s += "linha" + std::to_string(i) + "\r\n";
                      return s;
                  }(),
                  [] {
                      std::vector<std::string> v;
                      for (int i = 0; i < 3000; i++) v.push_back("linha" + std::to_string(i));
                      v.push_back("<fim>");
                      return v;
                  }()}),
    [](const auto& i) { return std::string(i.param.nome); });

// The injected line is read first although the pipe was filled before it: the source decides the
// order, not the time.
TEST_F(Teclado, OInjetadoVemAntesDaEntrada) {
    entrada("b\n");
    tec_injeta("a\n", 2);
    EXPECT_EQ(linhas(), (std::vector<std::string>{"a", "b", "<fim>"}));
}

TEST_F(Teclado, TecEsvaziaEsqueceOQueEsperava) {
    tec_injeta("a\nb\n", 4);
    tec_esvazia();
    entrada("");
    EXPECT_EQ(linhas(), std::vector<std::string>{"<fim>"});
}

struct CasoTeclas {
    const char* nome;
    std::string entrada;
    std::vector<int> codigos;  // tec_le, one after another; the end gives Esc
};
void PrintTo(const CasoTeclas& c, std::ostream* os) {
    *os << c.nome;
}

class TecLe : public Teclado, public ::testing::WithParamInterface<CasoTeclas> {};

TEST_P(TecLe, DaOsCodigosDaBios) {
    entrada(GetParam().entrada);
    std::vector<int> lidos;
    // One read for each expected code; a sequence split into too many keys would leave some over
    // and fail the Esc checks below.
    for (size_t i = 0; i < GetParam().codigos.size(); i++) lidos.push_back(tec_le());
    EXPECT_EQ(lidos, GetParam().codigos);
    EXPECT_EQ(tec_le(), TECLA_ESC);  // past the end: Esc, never a wait
    EXPECT_EQ(tec_le(), TECLA_ESC);
}

// The low byte of a letter's code is its character: a and A give 0x1E61 and 0x1E41, with the same
// high byte. CR LF counts as one Enter, so LF, CR LF, CR make three. An Esc not followed by a
// sequence stays a key of its own, and a sequence cut after its bracket falls back to Esc and the
// bracket. An unlisted sequence such as Esc [ Z is swallowed whole as 0xFF00.
INSTANTIATE_TEST_SUITE_P(
    Casos, TecLe,
    ::testing::Values(
        CasoTeclas{"setas",
                   "\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA",
                   {TECLA_CIMA, TECLA_BAIXO, TECLA_DIREITA, TECLA_ESQUERDA, TECLA_CIMA}},
        CasoTeclas{"esc_sozinho_e_seguido", "\x1b\x1bx", {TECLA_ESC, TECLA_ESC, 0x2D78}},
        CasoTeclas{"enter_lf_e_cr_lf", "\n\r\n\r", {TECLA_ENTER, TECLA_ENTER, TECLA_ENTER}},
        CasoTeclas{"letras_digitos_espaco", "aA1 ", {0x1E61, 0x1E41, 0x0231, 0x3920}},
        CasoTeclas{"outras_sequencias",
                   "\x1b[5~\x1b[6~\x1b[1;5A\x1b[Z",
                   {0x4900, 0x5100, TECLA_CIMA, 0xFF00}},
        CasoTeclas{"sequencia_cortada_no_fim", "\x1b[", {TECLA_ESC, 0x1A5B}},
        CasoTeclas{"nul_e_alto", std::string("\0\xff", 2), {0, 0xff}}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(Teclado, EspiaNaoTiraATecla) {
    entrada("qr");
    tec_renova();
    EXPECT_EQ(tec_espia(), 0x1071);
    EXPECT_EQ(tec_espia(), 0x1071);
    EXPECT_EQ(tec_le(), 0x1071);
    EXPECT_EQ(tec_espia(), 0x1372);
    EXPECT_EQ(tec_le(), 0x1372);
    tec_renova();
    // Peeking tells the end by 0, whereas tec_le gives Esc there.
    EXPECT_EQ(tec_espia(), 0);  // input ended: nothing waits
}

TEST_F(Teclado, UmaTeclaQueNaoEEscEscondeOEscQueVemDepois) {
    entrada("a\x1b");
    tec_renova();
    // Peeking looks at the front key only, however often it is repeated; the Esc shows once the
    // 'a' is taken.
    for (int i = 0; i < 3; i++) EXPECT_EQ(tec_espia(), 0x1E61);
    EXPECT_EQ(tec_le(), 0x1E61);
    EXPECT_EQ(tec_espia(), TECLA_ESC);
}

// An arrow starts with the Esc byte, so peeking has to decode the whole sequence before it
// answers.
TEST_F(Teclado, SetaEspiadaNaoEEsc) {
    entrada("\x1b[B");
    tec_renova();
    EXPECT_EQ(tec_espia(), TECLA_BAIXO);
}

// Keys typed while a command runs stay for the next command line.
TEST_F(Teclado, TeclasDuranteUmaCorridaChegamALinhaSeguinte) {
    entrada("simula(100)\nvis(a)\n");
    EXPECT_EQ(linhas().front(), "simula(100)");
}

TEST_F(Teclado, TeclasEspiadasDuranteUmaCorridaFicamParaALinha) {
    entrada("simula(100)\nvis(a)\n\x1b");
    char buf[100];
    ASSERT_EQ(le_linha("P> ", buf, 99), 11);
    tec_renova();
    EXPECT_EQ(tec_espia(), 0x2F76);  // 'v' waits: the run goes on
    // The peeked 'v' was not consumed, so the line still has its 6 characters.
    EXPECT_EQ(le_linha("P> ", buf, 99), 6);
    EXPECT_STREQ(buf, "vis(a)");
    EXPECT_EQ(tec_espia(), TECLA_ESC);
    // Taken as a key here; left waiting, the Esc byte would become part of the last line.
    EXPECT_EQ(tec_le(), TECLA_ESC);
    EXPECT_EQ(le_linha("P> ", buf, 99), -1);
}

struct CasoNumero {
    const char* nome;
    std::string entrada;
    bool lido;
    unsigned long valor;
    std::string resto;  // the next line read after it
};
void PrintTo(const CasoNumero& c, std::ostream* os) {
    *os << c.nome;
}

class LeNumero : public Teclado, public ::testing::WithParamInterface<CasoNumero> {};

TEST_P(LeNumero, ComoScanfLu) {
    entrada(GetParam().entrada);
    unsigned long v = 12345;
    EXPECT_EQ(le_numero("Intervalo de ampliacao:", &v), GetParam().lido);
    if (GetParam().lido) {
        EXPECT_EQ(v, GetParam().valor);
    }
    // Checked before linhas, whose own prompts go to the same file.
    EXPECT_EQ(mostrado(), "Intervalo de ampliacao:");  // shown once, blank lines or not
    EXPECT_EQ(linhas().front(), GetParam().resto);
}

// Reading stops right after the last digit: after 42 the line end is still there, so the next line
// is empty and not "mem". Leading blanks and empty lines are skipped. -1 wraps round to ULONG_MAX,
// and a number too large also gives ULONG_MAX. When no number is found, "abc" stays whole for the
// next read.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeNumero,
    ::testing::Values(CasoNumero{"simples_deixa_o_fim_de_linha", "42\nmem\n", true, 42, ""},
                      CasoNumero{"brancos_e_linhas_vazias_antes", "  \n\n\t 7 x\n", true, 7, " x"},
                      CasoNumero{"mais", "+5\n", true, 5, ""},
                      CasoNumero{"menos_da_a_volta", "-1\n", true, ULONG_MAX, ""},
                      CasoNumero{"grande_demais", "99999999999999999999999\n", true, ULONG_MAX, ""},
                      CasoNumero{"nao_numero_fica", "abc\n", false, 0, "abc"},
                      CasoNumero{"sem_fim_de_linha", "12", true, 12, "<fim>"},
                      CasoNumero{"sem_entrada", "", false, 0, "<fim>"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(CodigoTecla, TeclasDoPc) {
    struct {
        unsigned char c;
        int codigo;
    } casos[] = {
        {0x1b, TECLA_ESC}, {'\r', TECLA_ENTER}, {'\n', TECLA_ENTER}, {'\b', 0x0E08}, {0x7f, 0x0E08},
        {'\t', 0x0F09},    {'q', 0x1071},       {'Q', 0x1051},       {'0', 0x0B30},  {'/', 0x352F},
        {'\\', 0x2B5C},    {'`', 0x2960},       {'=', 0x0D3D},       {0x80, 0x80},   {0, 0}};
    // The cast prints the byte as a number, since many of these are not printable.
    for (auto& c : casos) EXPECT_EQ(codigo_tecla(c.c), c.codigo) << int(c.c);
}

TEST(TecTerminal, ComTarvekTecladoStdinNuncaEOTerminal) {
    setenv("TARVEK_TECLADO", "stdin", 1);
    EXPECT_FALSE(tec_terminal());
}

}  // namespace
