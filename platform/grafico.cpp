#include "platform/grafico.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/fonte.h"
#include "platform/tela_grafica.h"

namespace {

struct Tela {
    bool aberta = false;
    int largura = 0, altura = 0;
    bool mono = false;  // two colours
    std::vector<uint8_t> pixels;
    int cor = 15;
    int estilo = LINHA_CHEIA;
    unsigned padrao_linha = 0xFFFF;
    int espessura = 1;
    int preenchimento = PREENCHE_CHEIO;
    int cor_preenchimento = 15;
};

Tela tela;

int cor_da_tela(int cor) {
    cor &= 15;
    return tela.mono && cor != 0 ? 1 : cor;
}

bool dentro(long long x, long long y) {
    return x >= 0 && y >= 0 && x < tela.largura && y < tela.altura;
}

// Only for coordinates inside the screen.
uint8_t& pixel(long long x, long long y) {
    return tela.pixels[static_cast<size_t>(y) * static_cast<size_t>(tela.largura) +
                       static_cast<size_t>(x)];
}

void poe(long long x, long long y, int cor) {
    if (dentro(x, y)) pixel(x, y) = static_cast<uint8_t>(cor);
}

unsigned padrao_do_estilo() {
    switch (tela.estilo) {
        case LINHA_PONTILHADA:
            return 0xAAAA;  // every other pixel
        case LINHA_CENTRO:
            return 0xFFCC;  // long dash, gap, short dash, gap
        case LINHA_TRACEJADA:
            return 0xF8F8;  // 5 on, 3 off
        case LINHA_DO_USUARIO:
            return tela.padrao_linha & 0xFFFF;
        default:
            return 0xFFFF;
    }
}

// Fill patterns: row (y & 7), the leftmost column the highest bit.
// Indeterminate and high-impedance boxes are drawn with the close dots and the
// light slashes, and the waveform cursor stops where it finds a lit pixel on
// the row it scans: so those two light at least one pixel in any 4 columns
// of every row (they repeat every 4 columns).
constexpr uint8_t PADROES[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal lines
    {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88},  // light slashes
    {0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0},  // slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // back-slashes
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11},  // light back-slashes
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // wide dots
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},  // close dots
};

int cor_de_preenchimento(int x, int y) {
    const int p =
        tela.preenchimento >= 0 && tela.preenchimento < 12 ? tela.preenchimento : PREENCHE_CHEIO;
    return PADROES[p][y & 7] & (0x80 >> (x & 7)) ? tela.cor_preenchimento : 0;
}

// Image header: width and height, then the pixels row by row.
struct Cabecalho {
    uint16_t largura, altura;
};
constexpr long long MAIOR_LADO = 0xFFFF;

// Puts corners in order; false when a side does not fit the header.
bool retangulo(int& esq, int& topo, int& dir, int& base) {
    if (esq > dir) std::swap(esq, dir);
    if (topo > base) std::swap(topo, base);
    return static_cast<long long>(dir) - esq + 1 <= MAIOR_LADO &&
           static_cast<long long>(base) - topo + 1 <= MAIOR_LADO;
}

}  // namespace

void detectgraph(int* driver, int* modo) {
    static constexpr struct {
        const char* nome;
        Adaptador codigo;
    } NOMES[] = {{"vga", ADAPTADOR_VGA},
                 {"ega", ADAPTADOR_EGA},
                 {"cga", ADAPTADOR_CGA},
                 {"herc", ADAPTADOR_HERC}};
    *driver = ADAPTADOR_VGA;
    *modo = 0;
    if (const char* v = getenv("TARVEK_VIDEO"))
        for (const auto& n : NOMES)
            if (strcasecmp(v, n.nome) == 0) *driver = n.codigo;
}

TamanhoTela tamanho_tela(int driver) {
    switch (driver) {
        case ADAPTADOR_EGA:
        case ADAPTADOR_EGA64:
        case ADAPTADOR_EGAMONO:
            return {640, 350};
        case ADAPTADOR_CGA:
            return {640, 200};
        case ADAPTADOR_HERC:
            return {720, 348};
        default:
            return {640, 480};
    }
}

void registerbgidriver(int) {}

void initgraph(int* driver, int* modo, const char*) {
    const TamanhoTela t = tamanho_tela(*driver);
    tela = Tela{};
    tela.aberta = true;
    tela.largura = t.largura;
    tela.altura = t.altura;
    tela.mono =
        *driver == ADAPTADOR_CGA || *driver == ADAPTADOR_HERC || *driver == ADAPTADOR_EGAMONO;
    tela.pixels.assign(static_cast<size_t>(t.largura) * static_cast<size_t>(t.altura), 0);
    tela.cor = cor_da_tela(15);
    tela.cor_preenchimento = tela.cor;
    *modo = 0;
}

void closegraph() {
    fecha_tela_grafica();
    tela = Tela{};
}

bool grafico_aberto() {
    return tela.aberta;
}

void cleardevice() {
    std::fill(tela.pixels.begin(), tela.pixels.end(), 0);
}

int getmaxx() {
    return tela.largura - 1;
}

int getmaxy() {
    return tela.altura - 1;
}

void setcolor(int cor) {
    tela.cor = cor_da_tela(cor);
}

int getcolor() {
    return tela.cor;
}

unsigned getpixel(int x, int y) {
    if (x < 0 || y < 0 || x >= tela.largura || y >= tela.altura) return 0;
    return tela.pixels[static_cast<size_t>(y) * static_cast<size_t>(tela.largura) +
                       static_cast<size_t>(x)];
}

void line(int x1, int y1, int x2, int y2) {
    if (!tela.aberta) return;
    // Walks the major axis; the minor coordinate of step k is k * dmenor /
    // dmaior rounded, computed directly rather than by accumulated error, so
    // the walk can start at the first step on the screen and still put the
    // pixels (and the pattern's phase) where the whole line would.
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const bool em_x = std::llabs(dx) >= std::llabs(dy);
    const long long p1 = em_x ? x1 : y1, q1 = em_x ? y1 : x1;
    const long long dmaior = std::llabs(em_x ? dx : dy), dmenor = std::llabs(em_x ? dy : dx);
    const int sp = (em_x ? dx : dy) < 0 ? -1 : 1, sq = (em_x ? dy : dx) < 0 ? -1 : 1;
    const long long limite = em_x ? tela.largura : tela.altura;
    long long k0 = 0, k1 = dmaior;
    if (sp > 0) {
        k0 = std::max(k0, -p1);
        k1 = std::min(k1, limite - 1 - p1);
    } else {
        k0 = std::max(k0, p1 - (limite - 1));
        k1 = std::min(k1, p1);
    }
    const unsigned padrao = padrao_do_estilo();
    const int largura = tela.espessura == 3 ? 1 : 0;
    for (long long k = k0; k <= k1; ++k) {
        if (!(padrao & (0x8000u >> (k & 15)))) continue;
        // Level and upright lines, all that waveforms draw, need no division.
        const long long m =
            dmenor == 0 ? 0
                        : static_cast<long long>((static_cast<__int128>(2) * k * dmenor + dmaior) /
                                                 (2 * static_cast<__int128>(dmaior)));
        const long long p = p1 + sp * k, q = q1 + sq * m;
        for (long long d = -largura; d <= largura; ++d)
            if (em_x)
                poe(p, q + d, tela.cor);
            else
                poe(q + d, p, tela.cor);
    }
}

void outtextxy(int x, int y, const char* texto) {
    if (!tela.aberta || !texto) return;
    long long cx = x;
    for (const char* c = texto; *c; ++c, cx += 8) {
        if (cx >= tela.largura) break;
        if (cx + 8 <= 0) continue;
        const uint8_t* glifo = FONTE_8X8[static_cast<unsigned char>(*c)];
        for (int linha = 0; linha < 8; ++linha)
            for (int coluna = 0; coluna < 8; ++coluna)
                if (glifo[linha] & (0x80 >> coluna))
                    poe(cx + coluna, static_cast<long long>(y) + linha, tela.cor);
    }
}

void setlinestyle(int estilo, unsigned padrao, int espessura) {
    tela.estilo = estilo;
    tela.padrao_linha = padrao;
    tela.espessura = espessura;
}

unsigned imagesize(int esq, int topo, int dir, int base) {
    if (!retangulo(esq, topo, dir, base)) return 0;
    return static_cast<unsigned>(sizeof(Cabecalho) + (static_cast<size_t>(dir - esq) + 1) *
                                                         (static_cast<size_t>(base - topo) + 1));
}

void getimage(int esq, int topo, int dir, int base, void* mapa) {
    if (!mapa || !retangulo(esq, topo, dir, base)) return;
    const Cabecalho c{static_cast<uint16_t>(static_cast<long long>(dir) - esq + 1),
                      static_cast<uint16_t>(static_cast<long long>(base) - topo + 1)};
    auto* bytes = static_cast<uint8_t*>(mapa);
    std::memcpy(bytes, &c, sizeof c);
    bytes += sizeof c;
    for (long long y = topo; y <= base; ++y)
        for (long long x = esq; x <= dir; ++x)
            *bytes++ = static_cast<uint8_t>(dentro(x, y) ? pixel(x, y) : 0);
}

void putimage(int esq, int topo, const void* mapa, int op) {
    if (!tela.aberta || !mapa) return;
    Cabecalho c;
    std::memcpy(&c, mapa, sizeof c);
    const uint8_t* bytes = static_cast<const uint8_t*>(mapa) + sizeof c;
    const int todas = tela.mono ? 1 : 15;
    for (long long i = 0; i < c.altura; ++i)
        for (long long j = 0; j < c.largura; ++j) {
            const long long x = esq + j, y = topo + i;
            const int v = cor_da_tela(bytes[i * c.largura + j]);
            if (!dentro(x, y)) continue;
            uint8_t& p = pixel(x, y);
            switch (op) {
                case PUT_XOR:
                    p = static_cast<uint8_t>(p ^ v);
                    break;
                case PUT_OU:
                    p = static_cast<uint8_t>(p | v);
                    break;
                case PUT_E:
                    p = static_cast<uint8_t>(p & v);
                    break;
                case PUT_NAO:
                    p = static_cast<uint8_t>(v ^ todas);
                    break;
                default:
                    p = static_cast<uint8_t>(v);
            }
        }
}

void setfillstyle(int padrao, int cor) {
    tela.preenchimento = padrao;
    tela.cor_preenchimento = cor_da_tela(cor);
}

void floodfill(int x, int y, int borda) {
    if (!tela.aberta || !dentro(x, y)) return;
    borda = cor_da_tela(borda);
    // A pattern writes 0 as well as the fill colour, and either may be the
    // border's, so what is done is kept apart from the colours.
    const int w = tela.largura, h = tela.altura;
    std::vector<uint8_t> feito(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    auto livre = [&](int px, int py) {
        return !feito[static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)] &&
               pixel(px, py) != borda;
    };
    struct Ponto {
        int x, y;
    };
    std::vector<Ponto> pilha{{x, y}};
    while (!pilha.empty()) {
        const Ponto s = pilha.back();
        pilha.pop_back();
        if (!livre(s.x, s.y)) continue;
        int esq = s.x, dir = s.x;
        while (esq > 0 && livre(esq - 1, s.y)) --esq;
        while (dir < w - 1 && livre(dir + 1, s.y)) ++dir;
        for (int px = esq; px <= dir; ++px) {
            feito[static_cast<size_t>(s.y) * static_cast<size_t>(w) + static_cast<size_t>(px)] = 1;
            pixel(px, s.y) = static_cast<uint8_t>(cor_de_preenchimento(px, s.y));
        }
        // One seed for each run of free pixels in the rows above and below.
        for (const int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            for (int px = esq; px <= dir; ++px)
                if (livre(px, ny) && (px == esq || !livre(px - 1, ny))) pilha.push_back({px, ny});
        }
    }
}

const uint8_t* grafico_pixels() {
    return tela.aberta ? tela.pixels.data() : nullptr;
}

int grafico_largura() {
    return tela.largura;
}

int grafico_altura() {
    return tela.altura;
}

bool grafico_duas_cores() {
    return tela.mono;
}
