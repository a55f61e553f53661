// The screen primitives' bytes and the menus' keys.
#include <string>

#include "apoio_visor.h"

namespace {

const std::string REGUA = [] {
    std::string r;
    for (int i = 0; i < 80; i++) r += "\xe2\x94\x80";
    return r;
}();
const std::string LIMPA_MSG = "\x1b[25;11H\x1b[K";

TEST(Cp437, MetadeDeCimaEmUtf8) {
    EXPECT_EQ(ct_utf8('A'), "A");
    EXPECT_EQ(ct_utf8(196), "\xe2\x94\x80");  // U+2500
    EXPECT_EQ(ct_utf8(175), "\xc2\xbb");      // U+00BB
    EXPECT_EQ(ct_utf8(128), "\xc3\x87");      // U+00C7
    EXPECT_EQ(ct_utf8(219), "\xe2\x96\x88");  // U+2588
    EXPECT_EQ(ct_utf8(224), "\xce\xb1");      // U+03B1
    EXPECT_EQ(ct_utf8(255), "\xc2\xa0");      // U+00A0
}

using Primitivas = VisorTeste;

TEST_F(Primitivas, CabecalhoDesenhaAMolduraEParaNaLinhaPedida) {
    config = &configuracao_de(Visor::gresta);
    EXPECT_EQ(saida_de([] { cabecalho("TITULO", 9); }),
              "\x1b[H\x1b[2JTITULO\x1b[1;75HGRESTA\x1b[2;1H" + REGUA + "\x1b[24;1H" + REGUA +
                  "\x1b[25;1HMENSAGEM: \x1b[9;1H");
}

TEST_F(Primitivas, PerguntaMostraOPromptLeUmaTeclaELimpa) {
    teclas("a");
    int k = 0;
    EXPECT_EQ(saida_de([&] { k = pergunta("QUAL?"); }), LIMPA_MSG + "\xc2\xbb QUAL? " + LIMPA_MSG);
    EXPECT_EQ(k, 'a');
}

TEST_F(Primitivas, TeclaEstendidaDaZeroEDepoisOSegundoCodigo) {
    teclas("\x1b[A");  // up arrow: scan code 0x48
    saida_de([] {
        EXPECT_EQ(pergunta("X"), 0);
        EXPECT_EQ(pergunta("X"), 0x48);
    });
}

// A key beyond ASCII, as a UTF-8 terminal sends it, is one answer: its code
// page 437 byte, or its first byte where the page lacks it; bytes that are
// not a whole character stay one key each.
TEST_F(Primitivas, TeclaUtf8EUmaSoTecla) {
    const struct {
        const char* bytes;
        std::vector<int> codigos;
    } casos[] = {
        {"\xc3\xa7x", {0x87, 'x'}},                // c cedilla
        {"\xc3\x87\xc3\xa3x", {0x80, 0xc3, 'x'}},  // C cedilla; a tilde is not in the page
        {"\xe2\x94\x80x", {196, 'x'}},             // a horizontal line
        {"\xe2\x82\xacx", {0xe2, 'x'}},            // the euro sign
        {"\xf0\x9f\x98\x80x", {0xf0, 'x'}},
        {"\xc3x", {0xc3, 'x'}},  // cut short
        {"\xa7x", {0xa7, 'x'}},
    };
    for (const auto& c : casos) {
        tec_esvazia();
        teclas(c.bytes);
        std::vector<int> lidos;
        for (size_t i = 0; i < c.codigos.size(); i++) lidos.push_back(ct_le_tecla());
        EXPECT_EQ(lidos, c.codigos) << c.bytes;
        EXPECT_EQ(ct_le_tecla(), 0x1b) << c.bytes;  // nothing left but the ended input
    }
}

TEST_F(Primitivas, AguardaTeclaLeATeclaEstendidaInteira) {
    teclas("\x1bOPx");  // F1, then x
    EXPECT_EQ(saida_de(aguarda_tecla),
              LIMPA_MSG + "\xc2\xbb DIGITE QUALQUER TECLA PARA CONTINUAR" + LIMPA_MSG);
    EXPECT_EQ(ct_le_tecla(), 'x');
}

TEST_F(Primitivas, ItemDeMenu) {
    EXPECT_EQ(saida_de([] { item_menu(4, ' ', "FIM", 15, 1); }), "\x1b[15;1H 4.   FIM");
    EXPECT_EQ(saida_de([] { item_menu(12, '*', "A", 3, 5); }), "\x1b[3;5H12. * A");
}

TEST_F(Primitivas, MensagemEsperaOTempoArredondadoELimpa) {
    EXPECT_EQ(saida_de([] { mostra_mensagem("AVISO", 2); }), LIMPA_MSG + "AVISO" + LIMPA_MSG);
    saida_de([] {
        mostra_mensagem("", 1.4996);
        mostra_mensagem("", 0);
    });
    EXPECT_EQ(esperas, (std::vector<unsigned>{2000, 1500, 0}));
}

TEST_F(Primitivas, ErroEsEnche25LinhasETerminaComZero) {
    const std::string linha = "*** ERRO E/S: ARQ.  KAMBRO1.TXT  NAO ABERTO/FECHADO ***\r\n";
    std::string esperado;
    for (int i = 0; i < 25; i++) esperado += linha;
    EXPECT_EQ(tela_erro_es("KAMBRO1.TXT"), esperado);
    int status = -1;
    const std::string tela = saida_de([&] {
        try {
            erro_es("KAMBRO1.TXT");
        } catch (const FimVisor& f) {
            status = f.status;
        }
    });
    EXPECT_EQ(tela, "\x1b[H\x1b[2J" + esperado);
    EXPECT_EQ(status, 0);
}

// What the terminal is given to draw the screen again after fg or a new size:
// every line as the program left it (a control byte as its picture, a line of
// 80 columns and its line end taking one line, a cleared end gone, a line end
// on line 25 scrolling), then the cursor where it stood.
TEST_F(Primitivas, RedesenhoRefazATelaEscrita) {
    const std::string oitenta(80, '8');
    saida_de([&] {
        cabecalho("TITULO", 3);
        ct_escreve_texto("A\001B", 3);
        ct_escreve("\r\n");
        ct_escreve_texto(oitenta.data(), 80);
        ct_escreve("\r\nfim\r\n");
        ct_cursor(1, 9);
        ct_escreve("XYZ");
        ct_cursor(2, 9);
        ct_limpa_linha();
        ct_cursor(11, 25);
        ct_caractere(175);
        ct_escreve(" OPA");
    });
    EXPECT_EQ(saida_de(ct_redesenha), "\x1b[H\x1b[2J\x1b[1;1HTITULO" + std::string(68, ' ') +
                                          "KAMBRO\x1b[2;1H" + REGUA +
                                          "\x1b[3;1HA\xe2\x98\xba"
                                          "B\x1b[4;1H" +
                                          oitenta + "\x1b[5;1Hfim\x1b[9;1HX\x1b[24;1H" + REGUA +
                                          "\x1b[25;1HMENSAGEM: \xc2\xbb OPA\x1b[25;16H");
    saida_de([] {
        ct_limpa_tela();
        ct_cursor(1, 24);
        ct_escreve("Y\r\nZ\r\n");
    });
    EXPECT_EQ(saida_de(ct_redesenha), "\x1b[H\x1b[2J\x1b[23;1HY\x1b[24;1HZ\x1b[25;1H");
}

// The keys typed at a menu, the one it returns, and how often it refused one.
struct CasoMenu {
    Visor visor;
    bool dispositivo;  // the device menu, else the main menu
    const char* teclas;
    char aceita;
    int recusas;
    const char* recusa;
};

const char* const FORA_DA = "SUA ESCOLHA ESTA FORA DA ALTERNATIVAS: DIGITE NOVAMENTE";
const char* const FORA_DAS = "SUA ESCOLHA ESTA FORA DAS ALTERNATIVAS: DIGITE NOVAMENTE";

class Menus : public VisorTeste, public ::testing::WithParamInterface<CasoMenu> {};

TEST_P(Menus, AceitaSoAsSuasTeclas) {
    const CasoMenu& c = GetParam();
    config = &configuracao_de(c.visor);
    teclas(c.teclas);
    char k = 0;
    const std::string tela =
        saida_de([&] { k = c.dispositivo ? menu_dispositivo() : menu_manuais(); });
    EXPECT_EQ(k, c.aceita);
    EXPECT_EQ(conta(tela, c.recusa), static_cast<size_t>(c.recusas));
    EXPECT_EQ(esperas, std::vector<unsigned>(static_cast<size_t>(c.recusas), 2000));
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, Menus,
    ::testing::Values(CasoMenu{Visor::kambro, false, "4", '4', 0, FORA_DA},
                      CasoMenu{Visor::kambro, false, "05\r1", '1', 3, FORA_DA},
                      CasoMenu{Visor::dulpen, false, "43", '3', 1, FORA_DA},
                      CasoMenu{Visor::gresta, false, "42", '2', 1, FORA_DAS},
                      // The arrow's 0 is refused, then its scan code 'H' too.
                      CasoMenu{Visor::kambro, false, "\x1b[A2", '2', 2, FORA_DA},
                      CasoMenu{Visor::dulpen, true, "3\x1b[B2", '2', 3, FORA_DAS},
                      CasoMenu{Visor::kambro, true, "1", '1', 0, FORA_DAS}));

TEST_F(VisorTeste, MenuPrincipalDeCadaProgramaMostraSuasEntradas) {
    teclas("1");
    const std::string k = saida_de(menu_manuais);
    EXPECT_NE(k.find("MANUAIS\x1b[1;75HKAMBRO"), std::string::npos);
    EXPECT_NE(k.find("\x1b[9;1H 1.   DISPOSITIVO de SAIDA\x1b[11;1H 2.   INSTRUCOES de USO do "
                     "PROGRAMA KAMBRO\x1b[13;1H 3.   ELEMENTOS da BIBLIOTECA\x1b[15;1H 4.   FIM"),
              std::string::npos);
    config = &configuracao_de(Visor::dulpen);
    teclas("1");
    const std::string d = saida_de(menu_manuais);
    EXPECT_NE(d.find("MANUAL\x1b[1;75HDULPEN"), std::string::npos);
    EXPECT_NE(d.find("\x1b[13;1H 3.   FIM"), std::string::npos);
    EXPECT_EQ(d.find("\x1b[15;1H"), std::string::npos);

    teclas("1");
    const std::string s = saida_de(menu_dispositivo);
    EXPECT_NE(s.find("DISPOSITIVO DE SAIDA \x1b[1;75HDULPEN"), std::string::npos);
    EXPECT_NE(s.find("\x1b[10;1H 1.   TERMINAL DE VIDEO\x1b[13;1H 2.   IMPRESSORA"),
              std::string::npos);
}

TEST_F(VisorTeste, DispositivoEscolhidoValeAteOutraEscolha) {
    teclas("2");
    saida_de(escolhe_dispositivo);
    EXPECT_FALSE(saida_video);
    teclas("1");
    saida_de(escolhe_dispositivo);
    EXPECT_TRUE(saida_video);
}

// A screen that takes nothing (output into a full disk) is a failure, said
// where it can be read, and not an ended run: status 1.
TEST_F(VisorTeste, TelaQueNaoRecebeTerminaComFalha) {
    FILE* cheio = fopen("/dev/full", "w");
    if (!cheio) GTEST_SKIP() << "sem /dev/full";
    teclas("3");
    con_desvia(cheio);
    testing::internal::CaptureStderr();
    const int status = manual_main(Visor::gresta);
    const std::string erro = testing::internal::GetCapturedStderr();
    con_desvia(nullptr);
    fclose(cheio);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(erro, "Erro de entrada/saida: escrita na tela\n");
}

}  // namespace
