/*
 * Exercises the text, binary and whole-file readers, the creation of text files and the name
 * lookup beneath them, on real files in the fixture's temporary directory. Names are mostly
 * relative, so the tests depend on that directory being current. Two suites are driven by tables:
 * each row writes its files, opens one through the code under test and compares what le_tudo
 * drains from the stream with the row's expected text. The remaining tests cover what a table row
 * cannot express, such as refused opens, failed writes and which existing file a new one may
 * replace.
 */
#include "platform/arquivo.h"

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "pasta_temp.h"

namespace {

// Both contents are std::string rather than char pointers, so a row can hold a NUL byte and still
// compare at full length.
struct CasoDos {
    const char* nome;
    std::string gravado;
    std::string lido;  // what getc gives, up to EOF
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CasoDos;
// a failing row then shows its name, not a dump of its bytes.
void PrintTo(const CasoDos& c, std::ostream* os) {
    *os << c.nome;
}

class LeituraDos : public PastaTemp, public ::testing::WithParamInterface<CasoDos> {};

std::string le_tudo(FILE* f) {
    std::string s;
    // The int matters: in a char, the byte 0xff of nul_e_binario could compare equal to EOF and
    // end the loop early.
    for (int c; (c = getc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}

TEST_P(LeituraDos, ComoOModoTextoDoDos) {
    cria("T.TXT", GetParam().gravado);
    FILE* f = abre_texto("T.TXT");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(le_tudo(f), GetParam().lido);
    EXPECT_EQ(getc(f), EOF);  // stays at the end, even past a Ctrl-Z
    EXPECT_TRUE(fecha(f));
}

std::string repete(const std::string& s, int n) {
    std::string r;
    while (n-- > 0) r += s;
    return r;
}

// Only a CR directly before LF is dropped: "a\r\r\nb" reads as "a\r\nb", and a lone CR stays.
// Ctrl-Z ends the text wherever it stands. Literals are split after \x1a because a hex escape
// would swallow a following b or c as another digit. The NUL row passes explicit lengths, 6 bytes
// stored and 5 read, since a plain literal would stop after the "a".
INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraDos,
    ::testing::Values(
        CasoDos{"cr_lf", "a\r\nb\r\n", "a\nb\n"}, CasoDos{"lf_so", "a\nb", "a\nb"},
        CasoDos{"cr_so_fica", "a\rb\r", "a\rb\r"}, CasoDos{"cr_cr_lf", "a\r\r\nb", "a\r\nb"},
        CasoDos{"ctrl_z_no_fim", "a\r\n\x1a", "a\n"},
        CasoDos{"ctrl_z_no_meio_da_linha",
                "ab\x1a"
                "cd\r\n",
                "ab"},
        CasoDos{"cr_antes_do_ctrl_z",
                "a\r\x1a"
                "b",
                "a\r"},
        CasoDos{"vazio", "", ""},
        CasoDos{"nul_e_binario", std::string("a\0b\xff\r\n", 6), std::string("a\0b\xff\n", 5)},
        // Far past any stream buffer, so a CR LF split across reads is seen.
        CasoDos{"grande", repete("0123456\r\n", 20000), repete("0123456\n", 20000)},
        CasoDos{"linha_enorme_com_cr", repete("x\r", 9000) + "\r\n", repete("x\r", 9000) + "\n"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(PastaTemp, FscanfLeNumerosEPalavrasAteOCtrlZ) {
    cria("X.PRE",
         "3 4\r\n5 abc\r\n\x1a"
         "6 7\r\n");
    FILE* f = abre_texto("X.PRE");
    ASSERT_NE(f, nullptr);
    int a = 0, b = 0, c = 0;
    char s[10] = "";
    // Four conversions use up everything before the Ctrl-Z, so the next fscanf meets end of file
    // although "6 7" is still on disk. The width in %9s leaves room for the terminator in s[10].
    EXPECT_EQ(fscanf(f, "%i %i %i %9s", &a, &b, &c, s), 4);
    EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({3, 4, 5}));
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(fscanf(f, "%i", &a), EOF);
    fecha(f);
}

// On Linux fopen accepts a directory for reading and only the later reads fail, so both openers
// are held to refusing one at once.
TEST_F(PastaTemp, NaoAbreOQueNaoEArquivo) {
    cria("PASTA/");
    EXPECT_EQ(abre_texto("nada.cir"), nullptr);
    EXPECT_EQ(abre_texto("PASTA"), nullptr);
    EXPECT_EQ(abre_binario("PASTA"), nullptr);
    std::string s;
    EXPECT_FALSE(le_arquivo("nada", s));
}

// A write that failed earlier is a failure at the close, even when the
// close itself goes through: the file may be cut short.
TEST_F(PastaTemp, FechaContaUmaEscritaQueFalhou) {
    FILE* f = cria_texto("SAIDA.VCD");
    ASSERT_NE(f, nullptr);
    fputs("#0\n", f);
    EXPECT_TRUE(fecha(f));
    f = abre_binario("SAIDA.VCD");  // open for reading: a write to it fails
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fputc('x', f), EOF);
    EXPECT_FALSE(fecha(f));
}

// Seven bytes, counted explicitly because the NUL is the sixth. CR LF, Ctrl-Z and NUL must all
// come back, and the lookup still ignores case: b.hlp reads B.HLP.
TEST_F(PastaTemp, LeArquivoDaOsBytesSemTraducao) {
    std::string bytes("a\r\nb\x1a\0c", 7);
    cria("B.HLP", bytes);
    std::string lido;
    ASSERT_TRUE(le_arquivo("b.hlp", lido));
    EXPECT_EQ(lido, bytes);
}

// achado is the path expected back from resolve_nome; it equals digitado when nothing matches or
// when the match is ambiguous.
struct CasoNome {
    const char* nome;
    std::vector<std::string> existentes;  // '/' at the end: a directory
    std::string digitado;
    std::string achado;
};
void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.nome;
}

class NomeSemCaixa : public PastaTemp, public ::testing::WithParamInterface<CasoNome> {};

TEST_P(NomeSemCaixa, AchaComoODos) {
    // Entries are created in the order listed, so a row names a directory before the files inside
    // it.
    for (const auto& e : GetParam().existentes) cria(e, e);
    EXPECT_EQ(resolve_nome(GetParam().digitado), GetParam().achado);
    // What is opened is what was found: each file holds its own name.
    const std::string& achado = GetParam().achado;
    if (FILE* f = abre_texto(GetParam().digitado)) {
        EXPECT_EQ(le_tudo(f), conteudo(achado));
        fecha(f);
    } else {
        EXPECT_FALSE(std::filesystem::exists(achado)) << "not opened, yet it exists";
    }
}

// An exact name wins, then a single match in another case, and only then the name cut to eight
// characters and a three-character extension: somador4x.mac becomes somador4.mac, and in
// @somador4x.mac the @ counts as one of the eight. Two candidates differing only in case leave the
// name as typed, for directories too. Matched directories keep their spelling on disk even when
// the file is new.
INSTANTIATE_TEST_SUITE_P(
    Casos, NomeSemCaixa,
    ::testing::Values(
        CasoNome{"exato_primeiro", {"soma.CIR", "SOMA.CIR"}, "soma.CIR", "soma.CIR"},
        CasoNome{"um_sem_caixa", {"SOMA.CIR", "outro.cir"}, "soma.CIR", "SOMA.CIR"},
        CasoNome{"dois_sem_caixa_como_digitado", {"Soma.cir", "SOMA.CIR"}, "soma.cir", "soma.cir"},
        CasoNome{"nenhum", {"OUTRO.CIR"}, "soma.cir", "soma.cir"},
        CasoNome{"com_ponto_barra", {"SOMA.CIR"}, "./soma.cir", "./SOMA.CIR"},
        CasoNome{"pasta_e_arquivo", {"CIRC/", "CIRC/SOMA.CIR"}, "circ/soma.cir", "CIRC/SOMA.CIR"},
        CasoNome{"pasta_exata_arquivo_nao",
                 {"circ/", "circ/SOMA.CIR"},
                 "circ/soma.cir",
                 "circ/SOMA.CIR"},
        CasoNome{
            "pasta_ambigua", {"CIRC/", "Circ/", "CIRC/SOMA.CIR"}, "circ/soma.cir", "circ/soma.cir"},
        CasoNome{"pasta_inexistente", {"SOMA.CIR"}, "circ/soma.cir", "circ/soma.cir"},
        CasoNome{"pasta_sem_caixa_arquivo_novo", {"CIRC/"}, "circ/soma.pre", "CIRC/soma.pre"},
        CasoNome{"barra_invertida_do_dos",
                 {"CIRC/", "CIRC/SOMA.CIR"},
                 "circ\\soma.cir",
                 "CIRC/SOMA.CIR"},
        CasoNome{"barra_invertida_arquivo_novo", {"CIRC/"}, "CIRC\\soma.pre", "CIRC/soma.pre"},
        CasoNome{"barra_invertida_no_nome", {"a\\b.cir"}, "a\\b.cir", "a\\b.cir"},
        CasoNome{"barra_invertida_sem_pasta", {}, "a\\b.pre", "a\\b.pre"},
        CasoNome{"arquivo_novo_em_pasta_de_pasta", {"A/", "A/B/"}, "a/b/soma.pre", "A/B/soma.pre"},
        CasoNome{
            "barras_repetidas", {"CIRC/", "CIRC/SOMA.CIR"}, "circ//soma.cir", "CIRC//SOMA.CIR"},
        // DOS cut names to 8.3: what it opened for a longer name is found.
        CasoNome{"longo_como_o_dos", {"@SOMADOR.MAC"}, "@somador4x.mac", "@SOMADOR.MAC"},
        CasoNome{"extensao_longa", {"DADOS.TXT"}, "dados.txta", "DADOS.TXT"},
        CasoNome{
            "longo_exato", {"somador4x.mac", "SOMADOR4.MAC"}, "somador4x.mac", "somador4x.mac"},
        CasoNome{
            "longo_sem_caixa", {"Somador4x.mac", "SOMADOR4.MAC"}, "somador4x.mac", "Somador4x.mac"},
        CasoNome{"longo_curto_exato", {"somador4.mac"}, "somador4x.mac", "somador4.mac"},
        CasoNome{"longo_novo", {"OUTRO.MAC"}, "somador4x.pre", "somador4x.pre"},
        CasoNome{"pasta_longa",
                 {"CIRCUITO/", "CIRCUITO/SOMA.CIR"},
                 "circuitos/soma.cir",
                 "CIRCUITO/SOMA.CIR"},
        CasoNome{"dois_pontos_nao_corta", {"A.B"}, "a.b.cdef", "a.b.cdef"},
        CasoNome{"sem_extensao", {"ABCDEFGH"}, "abcdefghij", "ABCDEFGH"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(PastaTemp, CaminhoAbsolutoTambemIgnoraCaixa) {
    cria("CIRC/");
    cria("CIRC/SOMA.CIR", "x");
    EXPECT_EQ(resolve_nome(pasta + "/circ/soma.cir"), pasta + "/CIRC/SOMA.CIR");
}

TEST_F(PastaTemp, CriaTextoGravaNoArquivoDeOutraCaixa) {
    cria("SOMA.PRE", "velho conteudo\r\n");
    FILE* f = cria_texto("soma.PRE");
    ASSERT_NE(f, nullptr);
    fputs("1 2\n", f);
    ASSERT_TRUE(fecha(f));
    EXPECT_EQ(conteudo("SOMA.PRE"), "1 2\n");  // emptied, and LF as written
    // On a file system that ignores case both spellings exist as one file, so existence alone
    // proves nothing; equivalent tells that apart from a second file made by mistake.
    EXPECT_FALSE(std::filesystem::exists("soma.PRE") &&
                 !std::filesystem::equivalent("soma.PRE", "SOMA.PRE"));
}

TEST_F(PastaTemp, CriaTextoNuncaEscreveSobreONomeCortadoEm83) {
    // Reading finds CIRCUITO.VCD for circuito10.VCD, as DOS did; writing
    // must not empty it, though a directory is still found so.
    cria("CIRCUITO.VCD", "antigo");
    cria("CIRCUITO/");
    FILE* f = cria_texto("circuito10.VCD");
    ASSERT_NE(f, nullptr);
    fecha(f);
    EXPECT_EQ(conteudo("CIRCUITO.VCD"), "antigo");
    EXPECT_TRUE(std::filesystem::exists("circuito10.VCD"));
    // Here the cut does apply, but to the directory: circuitos finds CIRCUITO, while the file
    // inside keeps its full ten-letter name.
    f = cria_texto("circuitos/circuito10.VCD");
    ASSERT_NE(f, nullptr);
    fecha(f);
    EXPECT_TRUE(std::filesystem::exists("CIRCUITO/circuito10.VCD"));
}

TEST_F(PastaTemp, CriaTextoNovoComONomeDigitado) {
    FILE* f = cria_texto("novo.PRE");
    ASSERT_NE(f, nullptr);
    fecha(f);
    EXPECT_TRUE(std::filesystem::exists("novo.PRE"));
    // A missing directory is not created on the way; the call fails instead.
    EXPECT_EQ(cria_texto("nada/novo.PRE"), nullptr);
    cria("DIR/");
    f = cria_texto("dir/novo.PRE");  // made in the directory DOS would find
    ASSERT_NE(f, nullptr);
    fecha(f);
    EXPECT_TRUE(std::filesystem::exists("DIR/novo.PRE"));
}

}  // namespace
