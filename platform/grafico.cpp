#include "platform/grafico.h"

#include <strings.h>

#include <cstdlib>
#include <vector>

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
    int preenchimento = PREENCHE_CHEIO;
    int cor_preenchimento = 15;
};

Tela tela;

int cor_da_tela(int cor) {
    cor &= 15;
    return tela.mono && cor != 0 ? 1 : cor;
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

void line(int, int, int, int) {}
void outtextxy(int, int, const char*) {}
void setlinestyle(int estilo, unsigned padrao, int) {
    tela.estilo = estilo;
    tela.padrao_linha = padrao;
}
unsigned imagesize(int, int, int, int) {
    return 0;
}
void getimage(int, int, int, int, void*) {}
void putimage(int, int, const void*, int) {}
void setfillstyle(int padrao, int cor) {
    tela.preenchimento = padrao;
    tela.cor_preenchimento = cor_da_tela(cor);
}
void floodfill(int, int, int) {}

const uint8_t* grafico_pixels() {
    return tela.aberta ? tela.pixels.data() : nullptr;
}

int grafico_largura() {
    return tela.largura;
}

int grafico_altura() {
    return tela.altura;
}
