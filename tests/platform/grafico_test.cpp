// Drawing on the graphics screen: pixels are exact, so the cases assert them.
#include "platform/grafico.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/fonte.h"

namespace {

using Ponto = std::pair<int, int>;

// Fixture that opens the VGA screen before each test and closes it afterwards. The drawing calls
// work on global state, so the helpers are static and read back whatever screen is open at that
// moment; a test may call abre again to change adapter halfway through.
class Grafico : public ::testing::Test {
   protected:
    void SetUp() override { abre(ADAPTADOR_VGA); }
    void TearDown() override { closegraph(); }

    static void abre(int adaptador) {
        // initgraph takes pointers, and adaptador is this function's own copy, so callers can pass
        // a plain constant.
        int modo = 0;
        initgraph(&adaptador, &modo, "");
    }
    static std::set<Ponto> acesos() {
        std::set<Ponto> r;
        // getmaxx and getmaxy are the last valid coordinates, not sizes, hence the <= in both
        // loops. Any nonzero colour counts as lit.
        for (int y = 0; y <= getmaxy(); ++y)
            for (int x = 0; x <= getmaxx(); ++x)
                if (getpixel(x, y)) r.insert({x, y});
        return r;
    }
    // Snapshot of the whole screen, one byte per pixel, row after row, so the pixel (x, y) is at y
    // * width + x. It keeps the colours, which acesos drops, and being a copy it can be compared
    // with the screen after more drawing.
    static std::vector<uint8_t> copia() {
        const uint8_t* p = grafico_pixels();
        return {p, p + static_cast<size_t>(grafico_largura()) * grafico_altura()};
    }
    // Closed outline in the current colour and line style. Each side ends where the next begins,
    // so no corner is left open for a fill to leak through.
    static void retangulo(int esq, int topo, int dir, int base) {
        line(esq, topo, dir, topo);
        line(dir, topo, dir, base);
        line(dir, base, esq, base);
        line(esq, base, esq, topo);
    }
};

// What a line from (x1, y1) to (x2, y2) must light, inside the screen: one
// pixel for each step of the major axis, within half a pixel of the true
// line, both ends included. `exato` when no pixel of it is near the edge.
void confere_linha(const std::set<Ponto>& px, int x1, int y1, int x2, int y2, bool exato,
                   const std::string& nome) {
    // Converted to double before subtracting, because INT_MAX - INT_MIN would overflow an int.
    const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
    // The major axis is the one with the longer extent; an exact diagonal counts as x. Below, p
    // and q are the coordinates along and across that axis, so the same checks serve shallow and
    // steep lines.
    const bool em_x = std::fabs(dx) >= std::fabs(dy);
    std::map<long long, int> por_passo;
    for (const auto& [x, y] : px) {
        const double p = em_x ? x : y, q = em_x ? y : x;
        const double p1 = em_x ? x1 : y1, q1 = em_x ? y1 : x1;
        const double dp = em_x ? dx : dy, dq = em_x ? dy : dx;
        // The fraction of the way from the first end to the second. dp is 0 only when both ends
        // coincide, since the major axis has the larger extent; t is then 0 instead of a division
        // by zero.
        const double t = dp == 0 ? 0 : (p - p1) / dp;
        EXPECT_GE(t, 0) << nome << " at " << x << "," << y;
        EXPECT_LE(t, 1) << nome << " at " << x << "," << y;
        // On the line (0, 0)-(6, 2), at x = 2 the true y is 0.667, so y = 1 is 0.333 away and
        // passes while y = 0 fails. The 1e-9 lets a pixel pass when the line runs exactly half-way
        // between two.
        EXPECT_LE(std::fabs(q - (q1 + t * dq)), 0.5 + 1e-9) << nome << " at " << x << "," << y;
        ++por_passo[static_cast<long long>(p)];
    }
    // Finds doubled pixels only: a step with no pixel has no entry in the map. Gaps show up in the
    // size check below.
    for (const auto& [p, n] : por_passo) EXPECT_EQ(n, 1) << nome << " step " << p;
    // Only for lines wholly on the screen. With one pixel per step and none beyond the ends, the
    // right count proves there is no gap: octante_0 spans 7 by 3 and needs 8 pixels. The int
    // subtraction here would overflow for the extreme coordinates that the clipping test uses, so
    // that test passes false.
    if (exato) {
        EXPECT_EQ(px.size(),
                  static_cast<size_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1))) + 1)
            << nome;
        EXPECT_TRUE(px.count({x1, y1})) << nome;
        EXPECT_TRUE(px.count({x2, y2})) << nome;
    }
}

TEST_F(Grafico, LinhasDeBresenhamComAsDuasPontas) {
    const struct {
        const char* nome;
        int x1, y1, x2, y2;
    } casos[] = {
        {"horizontal", 10, 10, 30, 10},
        {"horizontal_ao_reves", 30, 10, 10, 10},
        {"vertical", 5, 40, 5, 10},
        {"diagonal", 10, 10, 30, 30},
        {"contradiagonal", 30, 10, 10, 30},
        {"ponto", 7, 9, 7, 9},
        {"octante_0", 100, 100, 107, 103},
        {"octante_1", 100, 100, 103, 107},
        {"octante_2", 100, 100, 97, 107},
        {"octante_3", 100, 100, 93, 103},
        {"octante_4", 100, 100, 93, 97},
        {"octante_5", 100, 100, 97, 93},
        {"octante_6", 100, 100, 103, 93},
        {"octante_7", 100, 100, 107, 97},
        {"rasa_longa", 0, 0, 639, 1},
        {"rasa_ao_reves", 639, 0, 0, 479},
        {"quina_inferior", 639, 479, 639, 479},
    };
    for (const auto& c : casos) {
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        confere_linha(acesos(), c.x1, c.y1, c.x2, c.y2, true, c.nome);
    }
    // Half-way rounding aside, the pixels are these.
    cleardevice();
    line(0, 0, 6, 2);
    // The slope is 1/3: the true y is 0.33 at x = 1 and 0.67 at x = 2, so the line steps up
    // between them, and again between x = 4 (1.33) and x = 5 (1.67).
    EXPECT_EQ(acesos(), (std::set<Ponto>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}));
}

TEST_F(Grafico, LinhasQueSaemDaTelaSoDesenhamOQueCai) {
    // The counts follow from the 640x480 screen: the long diagonal crosses it where x = y, for 480
    // pixels, and the last case enters at x = 0 and ends at x = 3, for 4. In limites_de_int the
    // true y at x = 0 is a hair above 239.5, so only row 240 is within the tolerance; a clip that
    // loses precision would pick 239.
    const struct {
        const char* nome;
        int x1, y1, x2, y2;
        size_t n;  // pixels on the screen; 0: only the checks of confere_linha
    } casos[] = {
        {"diagonal_de_longe", -30000, -30000, 30000, 30000, 480},
        {"horizontal_int16", -32768, 5, 32767, 5, 640},
        {"vertical_int16", 17, 32767, 17, -32768, 480},
        {"inclinada_de_longe", -20000, -100, 20000, 600, 0},
        {"limites_de_int", INT_MIN, 0, INT_MAX, 479, 0},
        {"toda_fora", -50, -50, -10, 900, 0},
        {"so_a_segunda_ponta_dentro", -1000, 200, 3, 201, 4},
    };
    for (const auto& c : casos) {
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        const auto px = acesos();
        confere_linha(px, c.x1, c.y1, c.x2, c.y2, false, c.nome);
        if (c.n) {
            EXPECT_EQ(px.size(), c.n) << c.nome;
        }
    }
    cleardevice();
    // confere_linha accepts an empty set and n = 0 skips the count, so the line that must light
    // nothing is asserted on its own.
    line(-50, -50, -10, 900);
    EXPECT_TRUE(acesos().empty());
}

// The lit pixels of row y from x, going `passo`, n of them: '#' on, '.' off.
std::string trilha(int x, int y, int passo, int n) {
    std::string s;
    // A passo of -1 reads the row from right to left, which lets a line drawn backwards be
    // compared with one drawn forwards.
    for (int i = 0; i < n; ++i, x += passo) s += getpixel(x, y) ? '#' : '.';
    return s;
}

TEST_F(Grafico, EstilosDeLinhaCorremDaPrimeiraPonta) {
    for (int estilo : {LINHA_PONTILHADA, LINHA_CENTRO, LINHA_TRACEJADA}) {
        cleardevice();
        setlinestyle(estilo, 0, 1);
        line(0, 10, 63, 10);
        line(63, 20, 0, 20);  // the other way
        line(5, 30, 68, 30);  // elsewhere
        const std::string s = trilha(0, 10, 1, 64);
        EXPECT_EQ(s.substr(0, 32), s.substr(32)) << estilo << ": " << s;  // 16 bits repeat
        EXPECT_NE(s.find('#'), std::string::npos) << estilo;
        EXPECT_NE(s.find('.'), std::string::npos) << estilo;
        EXPECT_EQ(s[0], '#') << estilo;
        // Read from x = 63 leftwards, because the pattern starts at the first point given to line,
        // not at the leftmost one.
        EXPECT_EQ(trilha(63, 20, -1, 64), s) << estilo;
        EXPECT_EQ(trilha(5, 30, 1, 64), s) << estilo;
        if (estilo == LINHA_TRACEJADA) {
            EXPECT_NE(s.find("..#"), std::string::npos) << s;
        }
    }
    // The user's pattern, its highest bit first; clipped pixels count too.
    cleardevice();
    setlinestyle(LINHA_DO_USUARIO, 0x8001, 1);
    line(-5, 40, 40, 40);
    // Step 0 of the pattern falls at x = -5. The lit bits are steps 0 and 15 of every 16, so steps
    // 15 and 16 land at x = 10 and 11, and steps 31 and 32 at x = 26 and 27. Restarting the
    // pattern at the screen edge would move them all by 5.
    EXPECT_EQ(trilha(0, 40, 1, 41),
              std::string(10, '.') + "##" + std::string(14, '.') + "##" + std::string(13, '.'));
    // Along the major axis of a steep line.
    cleardevice();
    setlinestyle(LINHA_DO_USUARIO, 0xF000, 1);
    line(50, 100, 53, 131);
    // The line has 32 steps in y, two rounds of the pattern, and 0xF000 lights the first 4 of
    // each: rows 100 to 103 and 116 to 119.
    EXPECT_EQ(acesos().size(), 8u);
    for (const auto& [x, y] : acesos()) EXPECT_LT((y - 100) % 16, 4) << y;
}

TEST_F(Grafico, EspessuraTresAtravessaOEixoMaior) {
    const struct {
        int x1, y1, x2, y2;
        bool em_x;
    } casos[] = {{10, 50, 40, 58, true}, {200, 10, 190, 60, false}, {0, 0, 20, 0, true}};
    for (const auto& c : casos) {
        cleardevice();
        // Set again on each round, because the previous one ends with thickness 2 still in force.
        setlinestyle(LINHA_CHEIA, 0, 1);
        line(c.x1, c.y1, c.x2, c.y2);
        const auto fina = acesos();
        setlinestyle(LINHA_CHEIA, 0, 3);
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        std::set<Ponto> esperado;
        for (const auto& [x, y] : fina)
            for (int d = -1; d <= 1; ++d) {
                // The two extra pixels lie across the major axis: above and below for a mostly
                // horizontal line, left and right for a mostly vertical one.
                const Ponto p = c.em_x ? Ponto{x, y + d} : Ponto{x + d, y};
                // The third case runs along y = 0, so its copy at y = -1 falls off the screen.
                // Only the low edges need this test, as no case comes near the right or bottom
                // one.
                if (p.first >= 0 && p.second >= 0) esperado.insert(p);
            }
        EXPECT_EQ(acesos(), esperado) << c.x1 << "," << c.y1;
        setlinestyle(LINHA_CHEIA, 0, 2);  // as 1
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(acesos(), fina);
    }
}

TEST_F(Grafico, TextoPoeSoOsPixelsDoGlifo) {
    const std::string texto = "Az0_\x7f\xdb";
    // The text is 48 pixels wide and 8 high. The cases place it wholly inside, cut at the top
    // left, cut at the bottom right (20 columns and 6 rows remain), and twice wholly outside,
    // where the background must stay as it was.
    const struct {
        int x, y;
    } casos[] = {{100, 50}, {-4, -3}, {getmaxx() - 19, getmaxy() - 5}, {-1000, 10}, {600, 900}};
    for (const auto& c : casos) {
        // A background of colour 3 instead of 0 shows whether the clear pixels of a glyph are left
        // alone or painted over.
        setcolor(3);
        for (int y = 0; y <= getmaxy(); ++y) line(0, y, getmaxx(), y);
        setcolor(14);
        outtextxy(c.x, c.y, texto.c_str());
        for (int y = 0; y <= getmaxy(); ++y)
            for (int x = 0; x <= getmaxx(); ++x) {
                // Cells are 8 pixels wide: with the text at x = 100, x = 109 is column 1 of
                // character 1.
                const int i = (x - c.x) >> 3, coluna = (x - c.x) & 7, linha = y - c.y;
                bool aceso = false;
                // The range tests come first so that texto[i] is never read out of bounds. In a
                // font row the bit 0x80 is the leftmost column, and the cast to unsigned char
                // keeps 0xdb from becoming a negative index.
                if (x >= c.x && i < static_cast<int>(texto.size()) && linha >= 0 && linha < 8)
                    aceso =
                        FONTE_8X8[static_cast<unsigned char>(texto[i])][linha] & (0x80 >> coluna);
                ASSERT_EQ(getpixel(x, y), aceso ? 14u : 3u) << x << "," << y;
            }
    }
}

TEST_F(Grafico, TamanhoDaImagemEOUmByteAPixelMaisOCabecalho) {
    // Both corners belong to the image, so equal corners make one pixel of one byte; what remains
    // is the header, whose exact size is left open.
    const unsigned cabecalho = imagesize(0, 0, 0, 0) - 1;
    EXPECT_LE(cabecalho, 16u);
    EXPECT_EQ(imagesize(10, 20, 19, 24), cabecalho + 50);
    EXPECT_EQ(imagesize(19, 24, 10, 20), cabecalho + 50);  // corners put in order
    // Parts outside the screen count in full: -5 to 5 is 11 pixels each way, 121 in all.
    EXPECT_EQ(imagesize(-5, -5, 5, 5), cabecalho + 121);
    EXPECT_EQ(imagesize(0, 0, 639, 479), cabecalho + 640 * 480);
}

TEST_F(Grafico, PutimageCombinaComATela) {
    // A 4x4 image of the 16 colours over a screen of the same colours reversed.
    for (int i = 0; i < 16; ++i) {
        setcolor(i);
        // A line whose ends coincide serves as a single-pixel plot. Colour i goes to column i % 4
        // and row i / 4.
        line(10 + i % 4, 20 + i / 4, 10 + i % 4, 20 + i / 4);
    }
    std::vector<uint8_t> img(imagesize(10, 20, 13, 23));
    getimage(10, 20, 13, 23, img.data());
    const struct {
        int op;
        unsigned (*f)(unsigned tela, unsigned img);
    } casos[] = {
        {PUT_COPIA, [](unsigned, unsigned v) { return v; }},
        {PUT_XOR, [](unsigned t, unsigned v) { return t ^ v; }},
        {PUT_OU, [](unsigned t, unsigned v) { return t | v; }},
        {PUT_E, [](unsigned t, unsigned v) { return t & v; }},
        {PUT_NAO, [](unsigned, unsigned v) { return v ^ 15; }},
    };
    for (const auto& c : casos) {
        // Every operation changes the screen, so the reversed colours are drawn again before each
        // one. At i = 5 the screen holds 10 and the image 5: copying gives 5, XOR and OR give 15,
        // AND gives 0 and NOT gives 10.
        for (int i = 0; i < 16; ++i) {
            setcolor(15 - i);
            line(100 + i % 4, 200 + i / 4, 100 + i % 4, 200 + i / 4);
        }
        putimage(100, 200, img.data(), c.op);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(getpixel(100 + i % 4, 200 + i / 4), c.f(15 - i, i)) << c.op << " " << i;
    }
    // Outside the screen: read as 0, skipped when put.
    cleardevice();
    setcolor(9);
    line(0, 0, 2, 0);
    std::vector<uint8_t> borda(imagesize(-2, -1, 2, 0));
    // The image is 5 wide and 2 high. Its first row is y = -1, all zeros; its second is y = 0,
    // holding 0 0 9 9 9.
    getimage(-2, -1, 2, 0, borda.data());
    putimage(-3, 0, borda.data(), PUT_COPIA);  // its pixels land at x = -3 .. 1
    EXPECT_EQ(getpixel(0, 1), 9u);
    EXPECT_EQ(getpixel(1, 1), 9u);
    EXPECT_EQ(getpixel(0, 0), 0u);  // an outside pixel, read as 0
    EXPECT_EQ(getpixel(1, 0), 0u);
    // Beyond the image, whose last column landed at x = 1, so the line drawn earlier is still
    // here.
    EXPECT_EQ(getpixel(2, 0), 9u);
    // The second row lands at y = 479 from x = 637: the two zeros at 637 and 638, the first 9 at
    // 639, and the other two past the edge, where they must not wrap into another row.
    putimage(637, 478, borda.data(), PUT_OU);
    EXPECT_EQ(getpixel(639, 479), 9u);
}

// The waveform viewer saves the strip under its cursor, draws the cursor in
// colour 15 and takes it off with AND: the screen must come back exactly.
TEST_F(Grafico, CursorTiradoComEDevolveATela) {
    for (int adaptador : {ADAPTADOR_VGA, ADAPTADOR_CGA, ADAPTADOR_HERC}) {
        abre(adaptador);
        for (int i = 0; i < 40; ++i) {
            setcolor(i % 16);
            line(0, i * 7, getmaxx(), i * 5 + 3);
        }
        setcolor(12);
        outtextxy(280, 30, "ABC");
        const auto antes = copia();
        // One pixel wide and the full height of the screen: exactly the column the cursor will
        // cover.
        std::vector<uint8_t> faixa(imagesize(300, 0, 300, getmaxy()));
        getimage(300, 0, 300, getmaxy(), faixa.data());
        setcolor(15);
        setlinestyle(LINHA_TRACEJADA, 0, 1);
        line(300, 0, 300, getmaxy());
        // Guards the next comparison: if the cursor had drawn nothing, the screen would match
        // without the AND doing any work.
        EXPECT_NE(copia(), antes) << adaptador;
        // Where the cursor lit a pixel, 15 AND v gives back the saved v; in the gaps of the
        // dashes, v AND v is v as well. With two colours the cursor is stored as 1, and 1 AND v is
        // still v.
        putimage(300, 0, faixa.data(), PUT_E);
        EXPECT_EQ(copia(), antes) << adaptador;
    }
}

// The fill of a box enclosed by colour 2, junk inside.
struct Caixa {
    // These are the coordinates of the border itself, so the interior runs from 41 to 89 across
    // and from 31 to 74 down.
    int esq = 40, topo = 30, dir = 90, base = 75;
    bool dentro(int x, int y) const { return x > esq && x < dir && y > topo && y < base; }
    bool na_borda(int x, int y) const {
        return x >= esq && x <= dir && y >= topo && y <= base && !dentro(x, y);
    }
};

TEST_F(Grafico, PreenchimentoDeCaixaComCadaPadrao) {
    const Caixa cx;
    std::map<int, std::vector<unsigned>> ladrilhos;
    for (int padrao = PREENCHE_VAZIO; padrao <= PREENCHE_PONTOS_JUNTOS; ++padrao) {
        cleardevice();
        setcolor(2);
        retangulo(cx.esq, cx.topo, cx.dir, cx.base);
        setcolor(4);  // the fill colour: no stop there
        line(cx.esq + 3, cx.topo + 3, cx.dir - 3, cx.base - 3);
        // Junk outside the box, in the fill colour, which must come through unchanged.
        line(cx.esq - 20, 100, 0, 0);
        const auto antes = copia();
        setfillstyle(padrao, 4);
        floodfill(60, 40, 2);
        bool algum_aceso = false, algum_apagado = false;
        for (int y = 0; y <= getmaxy(); ++y)
            for (int x = 0; x <= getmaxx(); ++x) {
                const unsigned p = getpixel(x, y);
                if (!cx.dentro(x, y)) {
                    ASSERT_EQ(p, antes[y * 640 + x]) << padrao << " at " << x << "," << y;
                    continue;
                }
                // The clear pixels of a pattern are written as 0, so the diagonal drawn inside
                // must not show through them.
                ASSERT_TRUE(p == 4 || p == 0) << padrao << " at " << x << "," << y;
                (p ? algum_aceso : algum_apagado) = true;
                // Every pattern repeats after 8 pixels each way; the test on the neighbour keeps
                // the comparison off the border.
                if (cx.dentro(x + 8, y)) {
                    ASSERT_EQ(getpixel(x + 8, y), p) << padrao;
                }
                if (cx.dentro(x, y + 8)) {
                    ASSERT_EQ(getpixel(x, y + 8), p) << padrao;
                }
            }
        EXPECT_EQ(algum_aceso, padrao != PREENCHE_VAZIO) << padrao;
        EXPECT_EQ(algum_apagado, padrao != PREENCHE_CHEIO) << padrao;
        // Fixed to the screen: the tile at (48, 40) is that of (0, 0).
        std::vector<unsigned>& l = ladrilhos[padrao];
        // Stored row by row from a corner whose coordinates are multiples of 8, so the pixel (x,
        // y) of any fill is entry (y & 7) * 8 + (x & 7).
        for (int y = 40; y < 48; ++y)
            for (int x = 48; x < 56; ++x) l.push_back(getpixel(x, y));
        if (padrao == PREENCHE_BARRAS_FINAS || padrao == PREENCHE_PONTOS_JUNTOS) {
            for (int y = cx.topo + 1; y < cx.base; ++y)
                for (int x = cx.esq + 1; x + 3 < cx.dir; ++x)
                    ASSERT_TRUE(getpixel(x, y) || getpixel(x + 1, y) || getpixel(x + 2, y) ||
                                getpixel(x + 3, y))
                        << padrao << ": 4 clear from " << x << "," << y;
        }
        if (padrao == PREENCHE_BARRAS_FINAS) {  // '/': lit pixels go down to the left
            for (int y = cx.topo + 1; y + 1 < cx.base; ++y)
                for (int x = cx.esq + 2; x < cx.dir; ++x)
                    if (getpixel(x, y)) {
                        ASSERT_TRUE(getpixel(x - 1, y + 1)) << x << "," << y;
                    }
        }
    }
    for (const auto& [a, la] : ladrilhos)
        for (const auto& [b, lb] : ladrilhos)
            if (a < b) {
                EXPECT_NE(la, lb) << a << " and " << b << " look the same";
            }
    // Another box, elsewhere, gets the same pixels where x & 7 and y & 7 agree.
    setfillstyle(PREENCHE_BARRAS, 4);
    cleardevice();
    setcolor(2);
    retangulo(203, 105, 230, 130);
    floodfill(210, 110, 2);
    for (int y = 106; y < 130; ++y)
        for (int x = 204; x < 230; ++x) {
            // For example, (210, 110) gives 6 * 8 + 2, entry 50. A pattern anchored to the box or
            // to the starting point would not match.
            const unsigned ladrilho = ladrilhos[PREENCHE_BARRAS][(y & 7) * 8 + (x & 7)];
            ASSERT_EQ(getpixel(x, y), ladrilho) << x << "," << y;
        }
}

TEST_F(Grafico, PreenchimentoQueNaoComecaOuNaoTemBorda) {
    setcolor(2);
    retangulo(40, 30, 90, 75);
    setfillstyle(PREENCHE_CHEIO, 4);
    auto antes = copia();
    floodfill(40, 50, 2);  // on the border
    floodfill(-1, 50, 2);  // outside
    floodfill(640, 50, 2);
    EXPECT_EQ(copia(), antes);
    // Open region: up to the edges of the screen, around the box, not into it.
    line(300, 0, 300, getmaxy());
    // Starts in the bottom left corner. The line at x = 300 spans the full height and stops the
    // fill, so the right part of the screen stays 0, as does the interior of the box.
    floodfill(0, 479, 2);
    for (int y = 0; y <= getmaxy(); ++y)
        for (int x = 0; x <= getmaxx(); ++x) {
            const Caixa cx;
            const unsigned esperado = x == 300 || cx.na_borda(x, y) ? 2
                                      : x < 300 && !cx.dentro(x, y) ? 4
                                                                    : 0;
            ASSERT_EQ(getpixel(x, y), esperado) << x << "," << y;
        }
    // Whole screens, the widest and the tallest: no recursion to run out of.
    for (int adaptador : {ADAPTADOR_HERC, ADAPTADOR_VGA}) {
        abre(adaptador);
        setfillstyle(PREENCHE_CHEIO, 5);
        // Nothing on the screen has the border colour, so the fill must reach every pixel; on VGA
        // that is 640 * 480 = 307200.
        floodfill(getmaxx() / 2, getmaxy() / 2, 15);
        EXPECT_EQ(acesos().size(), static_cast<size_t>(getmaxx() + 1) * (getmaxy() + 1));
    }
}

TEST_F(Grafico, DuasCoresGuardamAsCoresComoUm) {
    for (int adaptador : {ADAPTADOR_CGA, ADAPTADOR_HERC, ADAPTADOR_EGAMONO}) {
        abre(adaptador);
        setcolor(15);
        EXPECT_EQ(getcolor(), 1) << adaptador;
        retangulo(10, 10, 30, 20);
        EXPECT_EQ(getpixel(10, 10), 1u);
        setfillstyle(PREENCHE_CHEIO, 12);
        floodfill(15, 15, 15);  // the border, colour 15, is stored as 1
        EXPECT_EQ(getpixel(15, 15), 1u) << adaptador;
        EXPECT_EQ(getpixel(35, 15), 0u) << adaptador;
        // The top side of the box, x = 10 to 30, plus one clear pixel at x = 31, so the image
        // holds both values.
        std::vector<uint8_t> img(imagesize(10, 10, 31, 10));
        getimage(10, 10, 31, 10, img.data());
        // NOT works within the one stored bit: 1 becomes 0 and 0 becomes 1, not 14 and 15. The XOR
        // that follows meets 0 with 1 and 1 with 0, so both pixels end at 1.
        putimage(10, 40, img.data(), PUT_NAO);
        EXPECT_EQ(getpixel(10, 40), 0u) << adaptador;
        EXPECT_EQ(getpixel(31, 40), 1u) << adaptador;
        putimage(10, 40, img.data(), PUT_XOR);
        EXPECT_EQ(getpixel(10, 40), 1u) << adaptador;
        EXPECT_EQ(getpixel(31, 40), 1u) << adaptador;
    }
}

}  // namespace
