// The graphics screen written as PNG pictures, read back with libpng, and the
// presenter without a window; the window itself is tried under Xvfb
// (janela/janela_test.cpp).
#include "platform/tela_grafica.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pasta_temp.h"
#include "platform/grafico.h"
#include "platform/teclado.h"
#include "tests/apoio/saida.h"

namespace {

// The screen's bytes, for patterns no drawing operation is needed for.
uint8_t* pixels_da_tela() {
    return const_cast<uint8_t*>(grafico_pixels());
}

// A pattern touching every colour the adapter has.
uint8_t padrao(int x, int y, bool mono) {
    return static_cast<uint8_t>(mono ? (x ^ y) & 1 : (x * 7 + y * 3) % 16);
}

struct Png {
    png_uint_32 largura = 0, altura = 0;
    int profundidade = 0, tipo = 0;
    std::vector<png_color> paleta;
    std::vector<uint8_t> indices;
};

std::optional<Png> le_png(const char* caminho) {
    FILE* f = fopen(caminho, "rb");
    if (!f) return std::nullopt;
    Png lido;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return std::nullopt;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_get_IHDR(png, info, &lido.largura, &lido.altura, &lido.profundidade, &lido.tipo, nullptr,
                 nullptr, nullptr);
    png_colorp cores = nullptr;
    int n = 0;
    if (png_get_PLTE(png, info, &cores, &n)) lido.paleta.assign(cores, cores + n);
    lido.indices.resize(png_get_rowbytes(png, info) * lido.altura);
    for (png_uint_32 y = 0; y < lido.altura; y++)
        png_read_row(png, lido.indices.data() + y * png_get_rowbytes(png, info), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return lido;
}

std::vector<std::string> arquivos() {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator("."))
        v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

class TelaGrafica : public PastaTemp {
   protected:
    void SetUp() override {
        PastaTemp::SetUp();
        for (const char* nome : {"TARVEK_TELA", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            if (const char* v = getenv(nome)) salvos.emplace_back(nome, v);
        // No window may open here, whatever the desktop of who runs the tests.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("TARVEK_TECLADO", "stdin", 1);
        entrada_salva = dup(STDIN_FILENO);
        const int nulo = open("/dev/null", O_RDONLY);
        dup2(nulo, STDIN_FILENO);
        close(nulo);
        tec_esvazia();
    }
    void TearDown() override {
        closegraph();
        tec_esvazia();
        dup2(entrada_salva, STDIN_FILENO);
        close(entrada_salva);
        for (const char* nome : {"TARVEK_TELA", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
            unsetenv(nome);
        for (const auto& [nome, valor] : salvos) setenv(nome.c_str(), valor.c_str(), 1);
        PastaTemp::TearDown();
    }
    static void entra(int driver) {
        int modo = 0;
        initgraph(&driver, &modo, "");
    }
    static void desenha_padrao(bool mono) {
        uint8_t* p = pixels_da_tela();
        for (int y = 0; y < grafico_altura(); y++)
            for (int x = 0; x < grafico_largura(); x++)
                p[y * grafico_largura() + x] = padrao(x, y, mono);
    }
    // The picture holds the screen as it stands, in the adapter's palette.
    static void confere(const char* caminho, bool mono) {
        const auto lido = le_png(caminho);
        ASSERT_TRUE(lido) << caminho;
        EXPECT_EQ(lido->largura, static_cast<png_uint_32>(grafico_largura()));
        EXPECT_EQ(lido->altura, static_cast<png_uint_32>(grafico_altura()));
        EXPECT_EQ(lido->profundidade, 8);
        EXPECT_EQ(lido->tipo, PNG_COLOR_TYPE_PALETTE);
        static const uint32_t pc[16] = {
            0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
            0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
        };
        static const uint32_t pb[2] = {0x000000, 0xFFFFFF};
        const std::vector<uint32_t> esperada =
            mono ? std::vector<uint32_t>(pb, pb + 2) : std::vector<uint32_t>(pc, pc + 16);
        std::vector<uint32_t> paleta;
        for (const png_color& c : lido->paleta)
            paleta.push_back(static_cast<uint32_t>(c.red << 16 | c.green << 8 | c.blue));
        EXPECT_EQ(paleta, esperada);
        const std::vector<uint8_t> tela(grafico_pixels(),
                                        grafico_pixels() + grafico_largura() * grafico_altura());
        EXPECT_TRUE(lido->indices == tela) << "indices differ from the screen";
    }

    std::vector<std::pair<std::string, std::string>> salvos;
    int entrada_salva = -1;
};

TEST_F(TelaGrafica, PngTemOTamanhoAsCoresEOsPixelsDaTela) {
    static const struct {
        int driver;
        bool mono;
    } CASOS[] = {
        {ADAPTADOR_VGA, false}, {ADAPTADOR_EGA, false},    {ADAPTADOR_CGA, true},
        {ADAPTADOR_HERC, true}, {ADAPTADOR_EGAMONO, true},
    };
    for (const auto& c : CASOS) {
        SCOPED_TRACE(c.driver);
        entra(c.driver);
        desenha_padrao(c.mono);
        ASSERT_TRUE(escreve_png("tela.png"));
        confere("tela.png", c.mono);
        EXPECT_EQ(arquivos(), std::vector<std::string>{"tela.png"});  // no temporary left
    }
}

TEST_F(TelaGrafica, PngQueNaoPodeSerEscritoNaoDeixaArquivo) {
    entra(ADAPTADOR_VGA);
    cria("pasta/");
    EXPECT_FALSE(escreve_png("falta/tela.png"));
    EXPECT_FALSE(escreve_png("pasta"));  // a folder is never replaced by a picture
    EXPECT_EQ(arquivos(), std::vector<std::string>{"pasta"});
    EXPECT_TRUE(std::filesystem::is_empty("pasta"));

    closegraph();
    EXPECT_FALSE(escreve_png("tela.png"));
    EXPECT_EQ(arquivos(), std::vector<std::string>{"pasta"});
}

// Names as DOS found them: an existing picture that differs in case is the
// one written, and '\' separates directories; but a name is never cut to 8.3
// onto another picture (TELA10000.PNG after TELA1000.PNG).
TEST_F(TelaGrafica, PngNoArquivoQueODosEncontraria) {
    static const struct {
        const char* existentes;  // made first, separated by spaces
        const char* nome;
        const char* gravado;
    } CASOS[] = {
        {"FOTO.PNG", "foto.PNG", "FOTO.PNG"},
        {"SUB/", "SUB\\FOTO.PNG", "SUB/FOTO.PNG"},
        {"SUB/", "sub/foto.PNG", "SUB/foto.PNG"},
        {"SUB/ SUB/FOTO.PNG", "sub\\foto.png", "SUB/FOTO.PNG"},
        {"TELA1000.PNG", "TELA10000.PNG", "TELA10000.PNG"},
        {"SUB/ SUB/RELATORI.PNG", "sub\\relatorio2.png", "SUB/relatorio2.png"},
    };
    entra(ADAPTADOR_VGA);
    desenha_padrao(false);
    for (const auto& c : CASOS) {
        SCOPED_TRACE(c.nome);
        for (const auto& e : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(e.path());
        std::vector<std::string> antes;
        for (std::string resto = c.existentes; !resto.empty();) {
            const size_t fim = std::min(resto.find(' '), resto.size());
            antes.push_back(resto.substr(0, fim));
            cria(antes.back());
            resto.erase(0, fim + 1);
        }
        ASSERT_TRUE(escreve_png(c.nome));
        confere(c.gravado, false);
        size_t quantos = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::recursive_directory_iterator("."))
            quantos++;
        // Nothing made beside the picture written.
        EXPECT_EQ(quantos,
                  antes.size() + (std::find(antes.begin(), antes.end(), c.gravado) == antes.end()));
        for (const std::string& e : antes) {
            if (e != c.gravado && e.back() != '/') {
                EXPECT_EQ(conteudo(e), "") << e;
            }
        }
    }
}

// Writing a picture over an existing one is writing into that file: its
// permissions stay, a read-only one is refused, a link keeps pointing at it.
TEST_F(TelaGrafica, PngSobreArquivoExistenteGuardaOQueEleEra) {
    entra(ADAPTADOR_CGA);
    desenha_padrao(true);
    cria("fotos/");
    cria("fotos/a.PNG", "antiga");
    std::filesystem::create_symlink("fotos/a.PNG", "ligada.PNG");
    ASSERT_TRUE(escreve_png("ligada.PNG"));
    EXPECT_TRUE(std::filesystem::is_symlink("ligada.PNG"));
    confere("fotos/a.PNG", true);
    EXPECT_EQ(arquivos(), (std::vector<std::string>{"fotos", "ligada.PNG"}));

    cria("grupo.PNG", "antiga");
    chmod("grupo.PNG", 0664);
    ASSERT_TRUE(escreve_png("grupo.PNG"));
    struct stat st;
    ASSERT_EQ(stat("grupo.PNG", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);

    cria("so_leitura.PNG", "antiga");
    chmod("so_leitura.PNG", 0444);
    if (access("so_leitura.PNG", W_OK) != 0) {  // not for the superuser
        EXPECT_FALSE(escreve_png("so_leitura.PNG"));
        EXPECT_EQ(conteudo("so_leitura.PNG"), "antiga");
    } else {
        EXPECT_TRUE(escreve_png("so_leitura.PNG"));
    }
    ASSERT_EQ(stat("so_leitura.PNG", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(arquivos(),
              (std::vector<std::string>{"fotos", "grupo.PNG", "ligada.PNG", "so_leitura.PNG"}));
}

TEST_F(TelaGrafica, SemJanelaCadaEsperaGravaATelaELeATeclaDoConsole) {
    setenv("TARVEK_TELA", "png", 1);
    entra(ADAPTADOR_EGA);
    ASSERT_TRUE(abre_tela_grafica());
    tec_injeta("x\x1b", 2);
    pixels_da_tela()[0] = 4;
    EXPECT_EQ(tecla_grafica(), codigo_tecla('x'));
    pixels_da_tela()[1] = 14;
    EXPECT_EQ(tecla_grafica(), TECLA_ESC);
    ASSERT_EQ(arquivos(), (std::vector<std::string>{"TELA0001.PNG", "TELA0002.PNG"}));
    const auto primeira = le_png("TELA0001.PNG");
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->indices[0], 4);
    EXPECT_EQ(primeira->indices[1], 0);
    confere("TELA0002.PNG", false);
}

// A picture that cannot be written is said once a showing; the keys go on.
TEST_F(TelaGrafica, SemJanelaImagemQueNaoPodeSerGravadaEDita) {
    setenv("TARVEK_TELA", "png", 1);
    entra(ADAPTADOR_VGA);
    ASSERT_TRUE(abre_tela_grafica());
    ASSERT_TRUE(std::filesystem::remove(pasta));  // the working directory is gone
    tec_injeta("ab", 2);
    int a = 0, b = 0;
    const std::string dito = saida_de([&] {
        a = tecla_grafica();
        b = tecla_grafica();
    });
    EXPECT_EQ(a, codigo_tecla('a'));
    EXPECT_EQ(b, codigo_tecla('b'));
    EXPECT_EQ(dito, "\nErro na abertura de arquivo\n\n");
    fecha_tela_grafica();  // the next showing says it again
    tec_injeta("c", 1);
    EXPECT_EQ(saida_de([] { tecla_grafica(); }), "\nErro na abertura de arquivo\n\n");
    std::filesystem::create_directory(pasta);
}

TEST_F(TelaGrafica, JanelaQueNaoAbre) {
    entra(ADAPTADOR_VGA);
    tec_injeta("x", 1);
    // Asked for: refused, and no key is taken from the console. SDL's
    // drivers without a screen open a window that nobody sees and no key
    // reaches, so they count as none.
    setenv("TARVEK_TELA", "janela", 1);
    for (const char* video : {"x11", "offscreen", "dummy"}) {
        SCOPED_TRACE(video);
        setenv("SDL_VIDEODRIVER", video, 1);
        const bool abriu = abre_tela_grafica();
        EXPECT_FALSE(abriu);
        if (!abriu) {
            EXPECT_EQ(tecla_grafica(), TECLA_ESC);  // a window would wait for ever
        }
        EXPECT_EQ(tec_espia(), codigo_tecla('x'));
        EXPECT_TRUE(arquivos().empty());
        fecha_tela_grafica();
    }
    // Not asked for: pictures instead.
    unsetenv("TARVEK_TELA");
    EXPECT_TRUE(abre_tela_grafica());
    EXPECT_EQ(tecla_grafica(), codigo_tecla('x'));
    ASSERT_EQ(arquivos().size(), 1u);
    EXPECT_EQ(arquivos()[0].substr(0, 4), "TELA");
}

}  // namespace

// libdbus, which SDL's X11 driver starts, keeps a buffer for the life of the
// process: not ours to free, so LeakSanitizer is told to pass over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

// An X display that cannot be reached is said by the program alone: SDL is
// not let go on to Wayland, whose library complains on the error output.
TEST_F(TelaGrafica, DisplayXInalcancavelNaoFalaNoErroPadrao) {
    entra(ADAPTADOR_VGA);
    setenv("TARVEK_TELA", "janela", 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", "127.0.0.1:99", 1);  // no X server there
    const char* xdg = getenv("XDG_RUNTIME_DIR");
    const std::string xdg_salvo = xdg ? xdg : "";
    unsetenv("XDG_RUNTIME_DIR");
    fflush(stderr);
    const int erro_salvo = dup(STDERR_FILENO);
    FILE* erros = tmpfile();
    dup2(fileno(erros), STDERR_FILENO);
    const bool abriu = abre_tela_grafica();
    fflush(stderr);
    dup2(erro_salvo, STDERR_FILENO);
    close(erro_salvo);
    if (xdg) setenv("XDG_RUNTIME_DIR", xdg_salvo.c_str(), 1);
    EXPECT_FALSE(abriu);
    fecha_tela_grafica();
    rewind(erros);
    std::string dito;
    for (int c; (c = fgetc(erros)) != EOF;) dito += static_cast<char>(c);
    fclose(erros);
    EXPECT_EQ(dito, "");
}

}  // namespace
