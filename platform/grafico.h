// The graphics screen, as the PC graphics library gave it: detection of the
// adapter, graphics mode, lines with styles, text in an 8x8 font, images of
// rectangles put back with a logic operation, pixel reads and flood fills with
// patterns. Here the screen is a framebuffer in memory, one byte a pixel, of
// the adapter's size; pixels are exact, so tests assert them. What shows it
// (a window, or PNG pictures) is tela_grafica.h's.
//
// Coordinates: (0, 0) is the top-left pixel, y grows downwards; drawing
// outside the screen is clipped. Colours are 0 to 15; on the two-colour
// adapters (CGA, Hercules, monochrome EGA) every colour but 0 is 1.
#pragma once
#include <cstdint>

// The adapter is the one that the setting TARVEK_VIDEO names (vga, ega, cga,
// herc, in either case); VGA when it is unset or names none of them.
enum Adaptador : int {
    ADAPTADOR_CGA = 1,
    ADAPTADOR_EGA = 3,
    ADAPTADOR_EGA64 = 4,
    ADAPTADOR_EGAMONO = 5,
    ADAPTADOR_HERC = 7,
    ADAPTADOR_VGA = 9,
};

// The driver code and the mode (the adapter's one high-resolution mode, 0)
// of the adapter in use.
void detectgraph(int* driver, int* modo);

// Screen size of an adapter in its high-resolution mode: VGA 640x480, EGA
// 640x350, CGA 640x200, Hercules 720x348 (an unknown code: VGA's).
struct TamanhoTela {
    int largura, altura;
};
TamanhoTela tamanho_tela(int driver);

// The adapters' drivers are part of the program: nothing to load.
void registerbgidriver(int driver);

// Enters graphics mode on the adapter `*driver`: a screen of its size, every
// pixel 0, colour 15, solid lines, solid fill in colour 15. `caminho`, where
// driver files would be looked for, is not needed. A second call starts over.
void initgraph(int* driver, int* modo, const char* caminho);

// Leaves graphics mode (closing what shows the screen, if anything does).
void closegraph();

// In graphics mode, between initgraph and closegraph.
bool grafico_aberto();

void cleardevice();  // every pixel 0
int getmaxx();       // largest x, largest y
int getmaxy();
void setcolor(int cor);
int getcolor();

// Line from (x1, y1) to (x2, y2), both ends included, in the current colour
// and line style: one pixel for each step along its major axis, the nearest
// to the true line. Ends may lie anywhere an int reaches; only what falls on
// the screen is drawn, the same pixels as if the screen went on.
void line(int x1, int y1, int x2, int y2);

// Text at (x, y), its top-left corner: 8x8 characters (fonte.h) side by
// side, 8 pixels apart; only the characters' own pixels are drawn, in the
// current colour, the rest of the screen left as it was.
void outtextxy(int x, int y, const char* texto);

// Line styles (setlinestyle): solid, dotted, centre, dashed, user's
// pattern (`padrao`, 16 bits, the first pixel the highest bit; ignored by
// the other styles). The pattern runs along each line from its first end,
// one bit a step of the major axis, steps off the screen counted too.
// Dotted lights every other pixel, centre 10 on, 2 off, 2 on, 2 off, dashed
// 5 on, 3 off. `espessura` 3 draws three pixels across the major axis (the
// line's own and one each side); any other value, one.
enum EstiloLinha : int {
    LINHA_CHEIA = 0,
    LINHA_PONTILHADA = 1,
    LINHA_CENTRO = 2,
    LINHA_TRACEJADA = 3,
    LINHA_DO_USUARIO = 4,
};
void setlinestyle(int estilo, unsigned padrao, int espessura);

// Images of rectangles, both corners included: imagesize gives the bytes
// that getimage needs for it; putimage puts one back with its top-left
// corner at (esq, topo), combined with the screen by `op`. An image is its
// width and height (16 bits each) and then a byte a pixel, row by row, so
// imagesize is 4 + width * height. Corners given the other way round are
// put in order; a side longer than 65535 gives size 0 and no image.
// getimage reads pixels off the screen as 0; putimage skips them.
enum OperacaoPut : int {
    PUT_COPIA = 0,
    PUT_XOR = 1,
    PUT_OU = 2,
    PUT_E = 3,
    PUT_NAO = 4,  // the image inverted (colour ^ 15, ^ 1 on two colours), copied
};
unsigned imagesize(int esq, int topo, int dir, int base);
void getimage(int esq, int topo, int dir, int base, void* mapa);
void putimage(int esq, int topo, const void* mapa, int op);

// A pixel's colour; 0 outside the screen.
unsigned getpixel(int x, int y);

// Fill patterns (setfillstyle): 8x8, fixed to the screen (pixel (x, y)
// takes the pattern's row y & 7, column x & 7; set is the fill colour, clear
// is 0). The light slashes and the close dots light a pixel in any 4
// columns of every row. An unknown pattern fills solid.
enum PadraoPreenchimento : int {
    PREENCHE_VAZIO = 0,
    PREENCHE_CHEIO = 1,
    PREENCHE_LINHAS = 2,
    PREENCHE_BARRAS_FINAS = 3,
    PREENCHE_BARRAS = 4,
    PREENCHE_CONTRABARRAS = 5,
    PREENCHE_CONTRABARRAS_FINAS = 6,
    PREENCHE_GRADE = 7,
    PREENCHE_GRADE_DIAGONAL = 8,
    PREENCHE_ENTRELACADO = 9,
    PREENCHE_PONTOS_ESPARSOS = 10,
    PREENCHE_PONTOS_JUNTOS = 11,
};
void setfillstyle(int padrao, int cor);

// Fills, with the fill pattern and colour, the region around (x, y) that
// pixels of colour `borda` enclose (4-connected), or the screen's edges
// where they do not; nothing when (x, y) is outside the screen or of that
// colour. Every pixel of the region is written, clear pattern pixels as 0.
void floodfill(int x, int y, int borda);

// The screen as it stands, for what shows it: largura x altura bytes, row by
// row from the top; nullptr outside graphics mode.
const uint8_t* grafico_pixels();
int grafico_largura();
int grafico_altura();
bool grafico_duas_cores();  // a two-colour adapter: every lit pixel is 1
