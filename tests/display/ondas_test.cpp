// The waveform screen drawn in the framebuffer: frame and time line per
// adapter, the conversions, each value's drawing, the clipping to the window,
// the cursors' removal, and the viewer driven by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "display/layout.h"
#include "display/plota.h"
#include "display/quadro.h"
#include "display/visor.h"
#include "platform/fonte.h"
#include "platform/grafico.h"
#include "platform/teclado.h"
#include "sim/transicoes.h"

namespace {

bool aceso(int x, int y) {
    return getpixel(x, y) != 0;
}

// Lit pixels in the rectangle, corners included.
int acesos(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += aceso(x, y);
    return n;
}

std::vector<uint8_t> copia_da_tela() {
    const uint8_t* p = grafico_pixels();
    return std::vector<uint8_t>(p, p + grafico_largura() * grafico_altura());
}

// Each test in a directory of its own, where pictures of the screen may go.
class Ondas : public testing::Test {
   protected:
    static void SetUpTestSuite() {
        char modelo[] = "/tmp/tarvek_ondas_XXXXXX";
        ASSERT_NE(mkdtemp(modelo), nullptr);
        pasta = modelo;
        antes = std::filesystem::current_path();
        std::filesystem::current_path(pasta);
        setenv("TARVEK_TELA", "png", 1);
    }
    static void TearDownTestSuite() {
        std::filesystem::current_path(antes);
        std::filesystem::remove_all(pasta);
        unsetenv("TARVEK_TELA");
    }
    static inline std::filesystem::path pasta, antes;

    void abre(const char* video, uint32_t tf, uint32_t ti) {
        setenv("TARVEK_VIDEO", video, 1);
        q.lay = video_set();
        inicializa(q, tf, ti);
    }
    void TearDown() override {
        termina_graph();
        unsetenv("TARVEK_VIDEO");
    }
    // Row `onda`'s high level and low level, as plot_trans draws them.
    int alto(int onda) const {
        return static_cast<int>(q.divisao * onda + q.lay.M_SUP + q.lay.TAM_LETRA + q.lay.SALTO);
    }
    int baixo(int onda) const {
        return static_cast<int>(q.divisao * onda + q.lay.M_SUP + q.lay.TAM_LETRA + q.lay.SALTO +
                                q.altura);
    }
    Quadro q;
};

TEST_F(Ondas, MolduraEEscalasDeCadaAdaptador) {
    struct Caso {
        const char* video;
        int tam_x, tam_y;
        float divisao, altura;
        int base;  // the frame's bottom edge
    } casos[] = {
        {"vga", 629, 455, 37.91667f, 24.91667f, 468},
        {"ega", 629, 327, 29.72727f, 16.72727f, 340},
        {"cga", 629, 179, 17.9f, 8.9f, 190},
        {"herc", 709, 327, 32.7f, 23.7f, 338},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.video);
        abre(c.video, 1000, 0);
        EXPECT_EQ(q.tam_x, c.tam_x);
        EXPECT_EQ(q.tam_y, c.tam_y);
        EXPECT_FLOAT_EQ(q.divisao, c.divisao);
        EXPECT_FLOAT_EQ(q.altura, c.altura);
        const int dir = 5 + c.tam_x;
        // The four edges, and nothing just outside them.
        EXPECT_EQ(acesos(5, 10, dir, 10), dir - 5 + 1);
        EXPECT_EQ(acesos(5, c.base, dir, c.base), dir - 5 + 1);
        EXPECT_EQ(acesos(5, 10, 5, c.base), c.base - 10 + 1);
        EXPECT_EQ(acesos(dir, 10, dir, c.base), c.base - 10 + 1);
        EXPECT_EQ(acesos(0, 0, getmaxx(), 9), 0);
        EXPECT_EQ(acesos(0, 0, 4, getmaxy()), 0);
        EXPECT_EQ(acesos(dir + 1, 0, getmaxx(), getmaxy()), 0);
        // ti at the left of the time line, tf ending at the frame's right edge.
        const int y = c.base + 1;
        EXPECT_GT(acesos(6, y, 6 + 7, y + 7), 0);
        EXPECT_GT(acesos(dir - 32, y, dir - 1, y + 7), 0);
        EXPECT_EQ(acesos(6 + 8, y, dir - 33, getmaxy()), 0);
        termina_graph();
    }
}

TEST_F(Ondas, TextoDaLinhaDoTempoNasPosicoesDaTela) {
    abre("vga", 1000, 0);
    // "0" at (6, 469): its pixels are the glyph's.
    for (int r = 0; r < 8; r++)
        for (int b = 0; b < 8; b++)
            EXPECT_EQ(aceso(6 + b, 469 + r), ((FONTE_8X8['0'][r] >> (7 - b)) & 1) != 0);
    // "1000" from x = 5 + 629 - 4 * 8 = 602.
    for (int i = 0; i < 4; i++)
        for (int r = 0; r < 8; r++)
            for (int b = 0; b < 8; b++)
                EXPECT_EQ(
                    aceso(602 + 8 * i + b, 469 + r),
                    ((FONTE_8X8[static_cast<unsigned char>("1000"[i])][r] >> (7 - b)) & 1) != 0);
}

TEST_F(Ondas, ConversoesDeTempoEDeLinha) {
    abre("vga", 629, 0);  // one pixel a nanosecond
    EXPECT_FLOAT_EQ(q.delta_x, 1.0f);
    for (uint32_t t : {0u, 1u, 314u, 629u}) EXPECT_EQ(ret_x(q, t), static_cast<int>(t) + 5);
    EXPECT_EQ(ret_y(q, 0), 35);
    EXPECT_EQ(static_cast<int>(10 + 12 * q.divisao), 465);  // row 11 ends on the last row's base
    EXPECT_EQ(tempo_em(q, 0, 5), 0u);
    EXPECT_EQ(tempo_em(q, 1000, 105), 1100u);
    // Far from the window ret_x is no position, but 16-bit differences stay distances.
    termina_graph();
    abre("vga", 1000629, 1000000);
    EXPECT_NE(ret_x(q, 1000629), 1000634);
    EXPECT_EQ(static_cast<int16_t>(ret_x(q, 1000629) - ret_x(q, 1000000)), 629);
    // The cursor's time is exact past single precision too.
    EXPECT_EQ(tempo_em(q, 3000000000u, 5 + 7), 3000000007u);
    // Columns that fall on a whole time read it, though the float scale is
    // a shade off: the right edge reads tf.
    struct Caso {
        uint32_t tf, ti;
        int16_t x;
        uint32_t tempo;
    } casos[] = {
        {1000, 0, 634, 1000},
        {6290, 0, 15, 100},
        {6290, 0, 634, 6290},
        {1006290, 1000000, 319, 1003140},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tf);
        termina_graph();
        abre("vga", c.tf, c.ti);
        EXPECT_EQ(tempo_em(q, c.ti, c.x), c.tempo);
    }
}

TEST_F(Ondas, CadaValorComoSeDesenha) {
    abre("vga", 629, 0);
    plot_trans(q, 0, 1, 100, 200, "A");
    plot_trans(q, 1, 0, 100, 200, "B");
    plot_trans(q, 2, 2, 100, 200, "C");
    plot_trans(q, 3, 3, 100, 200, "D");
    plot_trans(q, 4, 2, 100, 103, "E");  // 3 pixels: outline only
    for (int onda = 0; onda < 5; onda++) {
        SCOPED_TRACE(onda);
        const int a = alto(onda), b = baixo(onda);
        EXPECT_EQ(acesos(105, a, 105, b), b - a + 1);  // the edge at the start
        EXPECT_EQ(acesos(6, a - 10, 633, a - 1), 0);   // no name: t_ant is not 0
    }
    EXPECT_EQ(acesos(105, alto(0), 205, alto(0)), 101);
    EXPECT_EQ(acesos(106, alto(0) + 1, 205, baixo(0)), 0);
    EXPECT_EQ(acesos(105, baixo(1), 205, baixo(1)), 101);
    EXPECT_EQ(acesos(106, alto(1), 205, baixo(1) - 1), 0);
    for (int onda : {2, 3}) {
        const int a = alto(onda), b = baixo(onda);
        EXPECT_EQ(acesos(205, a, 205, b), b - a + 1);  // closed at the end
        EXPECT_EQ(acesos(105, a, 205, a), 101);
        EXPECT_EQ(acesos(105, b, 205, b), 101);
        // Filled, with each pattern: some pixels lit, not all.
        const int dentro = acesos(106, a + 1, 204, b - 1);
        EXPECT_GT(dentro, 0);
        EXPECT_LT(dentro, 99 * (b - a - 1));
    }
    // Dots and slashes are not the same pattern.
    std::vector<int> c, d;
    for (int x = 106; x < 204; x++) {
        c.push_back(aceso(x, alto(2) + 4));
        d.push_back(aceso(x, alto(3) + 4));
    }
    EXPECT_NE(c, d);
    EXPECT_EQ(acesos(106, alto(4) + 1, 107, baixo(4) - 1), 0);
}

TEST_F(Ondas, NomeSoNoSegmentoDoInicio) {
    abre("vga", 629, 0);
    plot_trans(q, 0, 1, 0, 50, "AB");
    const int a = alto(0);
    EXPECT_GT(acesos(7, a - 10, 7 + 15, a - 3), 0);  // at (M_ESQ + 2, high level - TAM_LETRA)
    for (int r = 0; r < 8; r++)
        for (int b = 0; b < 8; b++)
            EXPECT_EQ(aceso(7 + b, a - 10 + r), ((FONTE_8X8['A'][r] >> (7 - b)) & 1) != 0);
}

Gravacoes gravacoes(std::vector<std::pair<uint32_t, int16_t>> l) {
    Gravacoes g;
    grav_limpa(g, 8);
    for (auto [t, v] : l) grava(g, 3, t, v);
    return g;
}

// A name as long as a line lets a label be is cut at the frame's right edge,
// on every adapter's width, for a known node and for one the labels lost.
TEST_F(Ondas, NomeLongoNaoPassaDaMoldura) {
    const std::string nome(94, 'W');
    for (const char* video : {"vga", "herc"}) {
        for (const int16_t nodo : {3, 0}) {
            SCOPED_TRACE(std::string(video) + " " + std::to_string(nodo));
            abre(video, 629, 0);
            const Gravacoes g = gravacoes({{0, 1}});
            plota_onda(q, g, nodo, 0, nome.c_str(), 0, 629);
            const int a = alto(0), topo = a - q.lay.TAM_LETRA, dir = q.lay.M_ESQ + q.tam_x;
            EXPECT_EQ(acesos(dir + 1, 0, getmaxx(), a - 1), 0);
            EXPECT_EQ(acesos(dir - 1, topo, dir - 1, a - 1), 0);   // nothing touches the edge
            EXPECT_GT(acesos(dir - 16, topo, dir - 2, a - 1), 0);  // as many as fit are written
            termina_graph();
        }
    }
}

// What row 0 shows: the value at each pixel column of the frame, read from
// the picture (edges are the columns lit from level to level).
struct Linha {
    std::vector<int> bordas;  // x of the full-height edges, inside the frame
};

Linha le_linha(const Quadro& q, int a, int b) {
    Linha l;
    for (int x = q.lay.M_ESQ + 1; x < q.lay.M_ESQ + q.tam_x; x++)
        if (acesos(x, a, x, b) == b - a + 1) l.bordas.push_back(x);
    return l;
}

TEST_F(Ondas, TransicoesRecortadasAJanela) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<uint32_t, int16_t>> trans;
        uint32_t ti, tf;
        std::vector<int> bordas;  // edges inside the frame
        int alto_em_x;            // a column whose level is high (-1: none)
        int baixo_em_x;           // a column whose level is low (-1: none)
    } casos[] = {
        // At ti: decides the first value, no edge of its own.
        {"em ti", {{0, 0}, {100, 1}, {300, 0}}, 100, 729, {205}, 150, 300},
        // Later than tf: not looked at, the last value runs to the edge.
        {"depois de tf", {{0, 0}, {200, 1}, {900, 0}}, 0, 629, {205}, 600, 100},
        // Before ti only: the value shown from the left edge.
        {"antes de ti", {{0, 1}, {50, 0}}, 100, 729, {}, -1, 300},
        // The edge of one at tf lies on the frame's right edge.
        {"em tf", {{0, 1}, {629, 0}}, 0, 629, {}, 300, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre("vga", c.tf, c.ti);
        const Gravacoes g = gravacoes(c.trans);
        plota_onda(q, g, 3, 0, "X", c.ti, c.tf);
        const int a = alto(0), b = baixo(0);
        EXPECT_EQ(le_linha(q, a, b).bordas, c.bordas);
        if (c.alto_em_x >= 0) {
            EXPECT_TRUE(aceso(c.alto_em_x, a));
            EXPECT_FALSE(aceso(c.alto_em_x, b));
        }
        if (c.baixo_em_x >= 0) {
            EXPECT_TRUE(aceso(c.baixo_em_x, b));
            EXPECT_FALSE(aceso(c.baixo_em_x, a));
        }
        EXPECT_GT(acesos(7, a - 10, 14, a - 3), 0);  // the name, once, at the left
        termina_graph();
    }
}

// A long run puts many transitions in one pixel column: the row drawn is
// the very picture that drawing every segment in turn gives, for dense and
// sparse runs of every value, windows cut anywhere, on every adapter.
TEST_F(Ondas, ColunasCheiasDesenhamOMesmoQueCadaSegmento) {
    std::mt19937 r(20261223);
    auto u = [&](uint32_t a, uint32_t b) {
        return std::uniform_int_distribution<uint32_t>(a, b)(r);
    };
    for (int caso = 0; caso < 40; caso++) {
        const char* video = std::vector<const char*>{"vga", "ega", "cga", "herc"}[caso % 4];
        std::vector<std::pair<uint32_t, int16_t>> trans;
        const uint32_t passo = caso % 3 == 0 ? 50 : 3;  // sparse, or many to a column
        for (uint32_t t = u(0, 20); trans.size() < 3000; t += u(1, passo)) {
            const auto v = static_cast<int16_t>(u(0, 99) < 80 ? u(0, 1) : u(2, 3));
            if (trans.empty() || trans.back().second != v) trans.push_back({t, v});
        }
        const uint32_t fim = trans.back().first;
        const uint32_t ti = u(0, fim / 2), tf = u(ti + 1, fim + 100);
        SCOPED_TRACE(std::string(video) + " caso " + std::to_string(caso));
        const Gravacoes g = gravacoes(trans);
        abre(video, tf, ti);
        plota_onda(q, g, 3, 1, "X", ti, tf);
        const std::vector<uint8_t> juntas = copia_da_tela();
        termina_graph();
        abre(video, tf, ti);
        int16_t valor = 2;
        uint32_t inicio = 0;
        for (auto [t, v] : trans) {
            if (t > tf) break;
            if (t > ti) plot_trans(q, 1, valor, std::max(inicio, ti) - ti, t - ti, "X");
            inicio = t;
            valor = v;
        }
        plot_trans(q, 1, valor, inicio > ti ? inicio - ti : 0, tf - ti, "X");
        EXPECT_TRUE(copia_da_tela() == juntas);
        termina_graph();
    }
}

// Windows whose single-precision scale falls a shade short: tf still lies on
// the frame's right edge, for a transition there and for a box that runs to it.
TEST_F(Ondas, FimDaJanelaNaBordaDireitaEmQualquerEscala) {
    for (const uint32_t largura : {73u, 146u, 287u, 1000000033u}) {
        SCOPED_TRACE(largura);
        const uint32_t ti = 1000;
        abre("vga", ti + largura, ti);
        const int dir = q.lay.M_ESQ + q.tam_x;
        const Gravacoes g = gravacoes({{0, 0}, {ti + largura, 1}});
        plota_onda(q, g, 3, 0, "A", ti, ti + largura);
        plot_trans(q, 1, 2, largura / 2, largura, "X");
        for (int onda : {0, 1}) {
            SCOPED_TRACE(onda);
            // The level lines meet the frame's edge; no edge stands beside it.
            EXPECT_TRUE(aceso(dir - 1, baixo(onda)));
            EXPECT_LT(acesos(dir - 1, alto(onda), dir - 1, baixo(onda)), baixo(onda) - alto(onda));
        }
        termina_graph();
    }
}

TEST_F(Ondas, SemTransicoesEUmaCaixaDePontos) {
    abre("vga", 629, 0);
    const Gravacoes g = gravacoes({});
    plota_onda(q, g, 3, 0, "N", 0, 629);
    const int a = alto(0), b = baixo(0);
    EXPECT_EQ(acesos(5, a, 634, a), 630);
    EXPECT_EQ(acesos(5, b, 634, b), 630);
    EXPECT_GT(acesos(6, a + 1, 633, b - 1), 0);
}

TEST_F(Ondas, NomeQueOsLabelsNaoConhecemSoONome) {
    abre("vga", 629, 0);
    const Gravacoes g = gravacoes({});
    plota_onda(q, g, 0, 1, "?", 0, 629);  // another circuit was loaded since it was listed
    const int a = alto(1), b = baixo(1);
    EXPECT_GT(acesos(7, a - 10, 14, a - 3), 0);
    EXPECT_EQ(acesos(6, a, 633, b), 0);  // inside the frame's edges
}

// The cursor's time is written over the last one: no digit of a longer
// time is left beside a shorter one.
TEST_F(Ondas, TempoDoCursorApagaOAnterior) {
    abre("vga", 4000000000u, 0);
    const int x = q.tam_x / 2 + q.lay.M_ESQ, y = 469;
    print_time(q, 0, 634);  // ten digits
    print_time(q, 0, 5);    // "0"
    for (int r = 0; r < 8; r++)
        for (int b = 0; b < 8; b++)
            EXPECT_EQ(aceso(x + 14 * 8 + b, y + r), ((FONTE_8X8['0'][r] >> (7 - b)) & 1) != 0);
    EXPECT_EQ(acesos(x + 15 * 8, y, x + 24 * 8 + 7, y + 9), 0);
}

// Far from 0 the cursor still starts in the middle of the frame, as near 0,
// wherever single precision puts the window's ends.
TEST_F(Ondas, CursorComecaNaMolduraLongeDoZero) {
    struct Caso {
        uint32_t ti, tf;
    } casos[] = {
        {4000000000u, 4000000100u}, {1000000000u, 1000000003u}, {0, 629},
        {4294967000u, 4294967295u}, {1080781883u, 1080781978u}, {3348976233u, 3348979664u}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ti);
        abre("vga", c.tf, c.ti);
        tec_esvazia();
        tec_injeta("\r", 1);
        const uint32_t t = aux_gr(q, c.ti, c.tf, 1);
        EXPECT_GE(t, c.ti);
        EXPECT_LE(t, c.tf);
        EXPECT_EQ(t, tempo_em(q, c.ti, static_cast<int16_t>(q.tam_x / 2)));
        termina_graph();
    }
}

// The viewer over one row whose edges lie at x 105 and 305 (t 100 and 300).
class Visor : public Ondas {
   protected:
    void SetUp() override {
        abre("vga", 629, 0);
        g = gravacoes({{0, 0}, {100, 1}, {300, 0}});
        plota_onda(q, g, 3, 0, "A", 0, 629);
        plota_onda(q, g, 3, 1, "B", 0, 629);
        tec_esvazia();
    }
    uint32_t com_teclas(const std::string& teclas) {
        tec_injeta(teclas.data(), teclas.size());
        return aux_gr(q, 0, 629, 2);
    }
    Gravacoes g;
};

constexpr const char* DIREITA = "\x1b[C";
constexpr const char* ESQUERDA = "\x1b[D";

TEST_F(Visor, SetasLevamDeTransicaoEmTransicao) {
    // The cursor starts at (ret_x(tf) - ret_x(ti)) / 2 = 314, t 309.
    struct Caso {
        std::string teclas;
        uint32_t tempo;
    } casos[] = {
        {"\r", 309},
        {std::string(DIREITA) + "\r", 629},                       // no edge right: the frame's
        {std::string(DIREITA) + DIREITA + "\r", 629},             // and there it stays
        {std::string(ESQUERDA) + "\r", 300},                      // t 300's edge at x 305
        {std::string(ESQUERDA) + ESQUERDA + "\r", 100},           // then t 100's
        {std::string(ESQUERDA) + ESQUERDA + ESQUERDA + "\r", 1},  // the left edge: 0 reads 1
        {"x\x1b[A\r", 309},  // other keys, Up on row 0: nothing
        {"\x1b", 0},
        {std::string(ESQUERDA) + "\x1b", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.teclas));
        termina_graph();
        SetUp();
        EXPECT_EQ(com_teclas(c.teclas), c.tempo);
    }
}

TEST_F(Visor, CursoresSaemSemDeixarMarca) {
    const std::vector<uint8_t> antes = copia_da_tela();
    // Up and down and back, left and right and back to the start column.
    com_teclas(std::string("\x1b[B\x1b[A") + ESQUERDA + DIREITA + DIREITA + ESQUERDA + "\x1b");
    // Only the two cursors now differ from the plotted screen: take them away.
    putimage(q.lay.M_ESQ, ret_y(q, 0) - 1, q.mapax.data(), PUT_E);
    EXPECT_FALSE(q.mapay.empty());
    const std::vector<uint8_t> agora = copia_da_tela();
    int diferentes = 0;
    for (size_t i = 0; i < antes.size(); i++) diferentes += antes[i] != agora[i];
    // The vertical cursor stands where the last key left it, the time line
    // shows its time: nothing else is left of the moves.
    int fora = 0;
    for (int y = 0; y < grafico_altura(); y++)
        for (int x = 0; x < grafico_largura(); x++) {
            const size_t i = static_cast<size_t>(y) * grafico_largura() + x;
            const bool cursor_ou_tempo = (x >= 303 && x <= 307) || y > 468;
            if (antes[i] != agora[i] && !cursor_ou_tempo) fora++;
        }
    EXPECT_EQ(fora, 0);
    EXPECT_GT(diferentes, 0);
}

TEST_F(Visor, LinhaDeBaixoTemSuasTransicoes) {
    // Down to row B, whose edges are the same: Left finds t 300 there too.
    EXPECT_EQ(com_teclas(std::string("\x1b[B") + ESQUERDA + "\r"), 300u);
    termina_graph();
    SetUp();
    // Down past the last row stays on it.
    EXPECT_EQ(com_teclas(std::string("\x1b[B\x1b[B\x1b[B") + ESQUERDA + "\r"), 300u);
}

}  // namespace
