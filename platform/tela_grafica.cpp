#include "platform/tela_grafica.h"

#include <SDL.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/arquivo.h"
#include "platform/console.h"
#include "platform/grafico.h"
#include "platform/teclado.h"

namespace {

// The 16 colours of the PC's text and EGA/VGA palettes, as 0xRRGGBB.
constexpr uint32_t PALETA[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr uint32_t PALETA_MONO[2] = {0x000000, 0xFFFFFF};

enum class Modo { fechada, janela, png };

struct Janela {
    SDL_Window* janela = nullptr;
    SDL_Renderer* render = nullptr;
    SDL_Texture* textura = nullptr;
    int largura = 0, altura = 0;  // of the texture
    std::vector<uint32_t> argb;
};

Modo modo = Modo::fechada;
Janela jan;
bool sem_janela = false;  // unset TARVEK_TELA: a window was tried and failed
int numero_png = 0;
bool falha_dita = false;  // a picture of this showing could not be written

void destroi_janela() {
    if (jan.textura) SDL_DestroyTexture(jan.textura);
    if (jan.render) SDL_DestroyRenderer(jan.render);
    if (jan.janela) SDL_DestroyWindow(jan.janela);
    jan = Janela{};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// The old screens filled a 4:3 monitor whatever their pixel count, so the
// window keeps that shape; its size is most of the desktop's.
void tamanho_janela(int largura, int* w, int* h) {
    const double lw = largura, lh = largura * 3.0 / 4.0;
    double escala = 1.0;
    SDL_Rect area;
    if (SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0)
        escala = std::max(0.25, std::min(0.85 * area.w / lw, 0.85 * area.h / lh));
    *w = static_cast<int>(lw * escala);
    *h = static_cast<int>(lh * escala);
}

bool abre_janela() {
    // The program restores the terminal on its signals itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // An X display alone: when it cannot be reached, SDL would go on to try
    // Wayland, whose library prints its own complaint about the session.
    // SDL_VIDEODRIVER, set by the user, still wins over this.
    if (getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (SDL_WasInit(0) == 0) SDL_Quit();
        return false;
    }
    // With no screen SDL falls back on drivers that draw nowhere: their window
    // would wait for keys that never come.
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || strcmp(video, "offscreen") == 0 || strcmp(video, "dummy") == 0) {
        destroi_janela();
        return false;
    }
    const int largura = grafico_aberto() ? grafico_largura() : 640;
    int w, h;
    tamanho_janela(largura, &w, &h);
    jan.janela = SDL_CreateWindow("Tarvek", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE);
    if (jan.janela) {
        jan.render = SDL_CreateRenderer(jan.janela, -1, 0);
        if (!jan.render) jan.render = SDL_CreateRenderer(jan.janela, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!jan.render) {
        destroi_janela();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

// Puts the framebuffer in the window, letterboxed in a 4:3 area.
void mostra() {
    const uint8_t* pixels = grafico_pixels();
    const int w = pixels ? grafico_largura() : 0, h = pixels ? grafico_altura() : 0;
    if (w > 0 && h > 0 && (w != jan.largura || h != jan.altura)) {
        if (jan.textura) SDL_DestroyTexture(jan.textura);
        // Pixels stay sharp squares, however unevenly scaled.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        jan.textura = SDL_CreateTexture(jan.render, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, w, h);
        jan.largura = jan.textura ? w : 0;
        jan.altura = jan.textura ? h : 0;
        jan.argb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        SDL_RenderSetLogicalSize(jan.render, w, w * 3 / 4);
    }
    SDL_SetRenderDrawColor(jan.render, 0, 0, 0, 255);
    SDL_RenderClear(jan.render);
    if (jan.textura && w == jan.largura && h == jan.altura) {
        const bool mono = grafico_duas_cores();
        for (size_t i = 0; i < jan.argb.size(); i++)
            jan.argb[i] =
                0xFF000000u | (mono ? PALETA_MONO[pixels[i] != 0] : PALETA[pixels[i] & 15]);
        SDL_UpdateTexture(jan.textura, nullptr, jan.argb.data(), w * 4);
        SDL_Rect destino{0, 0, w, w * 3 / 4};
        SDL_RenderCopy(jan.render, jan.textura, nullptr, &destino);
    }
    SDL_RenderPresent(jan.render);
}

// True when the key just taken brought a character, which SDL queues right
// behind it.
bool texto_a_seguir() {
    SDL_Event proximo;
    return SDL_PeepEvents(&proximo, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           proximo.type == SDL_TEXTINPUT;
}

// The BIOS code of a key that gives no character, 0 for the others.
int tecla_especial(const SDL_Keysym& tecla) {
    // Without Num Lock the keypad's digits are arrows, as at the BIOS; with
    // it they are digits, which come as text. SDL's idea of the lock can lag
    // behind the server's, so a digit that came is never also an arrow.
    const bool setas = (tecla.mod & KMOD_NUM) == 0 && !texto_a_seguir();
    switch (tecla.sym) {
        case SDLK_ESCAPE:
            return TECLA_ESC;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return TECLA_ENTER;
        case SDLK_UP:
            return TECLA_CIMA;
        case SDLK_DOWN:
            return TECLA_BAIXO;
        case SDLK_LEFT:
            return TECLA_ESQUERDA;
        case SDLK_RIGHT:
            return TECLA_DIREITA;
        case SDLK_KP_8:
            return setas ? TECLA_CIMA : 0;
        case SDLK_KP_2:
            return setas ? TECLA_BAIXO : 0;
        case SDLK_KP_4:
            return setas ? TECLA_ESQUERDA : 0;
        case SDLK_KP_6:
            return setas ? TECLA_DIREITA : 0;
        case SDLK_BACKSPACE:
            return codigo_tecla('\b');
        case SDLK_TAB:
            return codigo_tecla('\t');
        default:
            return 0;
    }
}

// The first character of UTF-8 text, when it is one of Latin-1's; else -1.
int caractere(const char* texto) {
    const auto* s = reinterpret_cast<const unsigned char*>(texto);
    if (s[0] != 0 && s[0] < 0x80) return s[0];
    if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
        const int c = ((s[0] & 0x1F) << 6) | (s[1] & 0x3F);
        if (c < 0x100) return c;
    }
    return -1;
}

int espera_tecla_janela() {
    mostra();
    // A scripted session (keys from standard input) runs as it does without
    // a window: its keys drive the viewer, and its end is Esc. The window's
    // own keys count too. At a terminal only the window's do: what is typed
    // there meanwhile is the next command line.
    const bool roteiro = !tec_terminal();
    for (;;) {
        SDL_Event e;
        if (roteiro) {
            if (tec_pronta()) return tec_le();
            if (!SDL_WaitEventTimeout(&e, 10)) continue;
        } else if (!SDL_WaitEvent(&e)) {
            return TECLA_ESC;
        }
        switch (e.type) {
            case SDL_QUIT:
                return TECLA_ESC;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    // SDL follows it with a quit: one close, one Esc.
                    SDL_PumpEvents();
                    SDL_FlushEvent(SDL_QUIT);
                    return TECLA_ESC;
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    mostra();
                break;
            case SDL_RENDER_DEVICE_RESET:
                // The texture went with the device: made again.
                SDL_DestroyTexture(jan.textura);
                jan.textura = nullptr;
                jan.largura = jan.altura = 0;
                mostra();
                break;
            case SDL_RENDER_TARGETS_RESET:
                mostra();
                break;
            case SDL_KEYDOWN:
                // Keys with a character come as text, in the keyboard's layout.
                if (const int t = tecla_especial(e.key.keysym)) return t;
                break;
            case SDL_TEXTINPUT:
                if (const int c = caractere(e.text.text); c >= 0)
                    return codigo_tecla(static_cast<unsigned char>(c));
                break;
            default:
                break;
        }
    }
}

void erro_png(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void aviso_png(png_structp, png_const_charp) {}

// Kept apart from anything with a destructor, which a longjmp would skip.
bool grava_png(FILE* f, const uint8_t* pixels, int w, int h, bool mono, uint8_t* linha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, erro_png, aviso_png);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color cores[16];
    const uint32_t* paleta = mono ? PALETA_MONO : PALETA;
    const int n = mono ? 2 : 16;
    for (int i = 0; i < n; i++)
        cores[i] = {static_cast<png_byte>(paleta[i] >> 16), static_cast<png_byte>(paleta[i] >> 8),
                    static_cast<png_byte>(paleta[i])};
    png_set_PLTE(png, info, cores, n);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) {
        // An index past the palette would make the picture invalid.
        const uint8_t* p = pixels + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; x++) linha[x] = mono ? p[x] != 0 : p[x] & 15;
        png_write_row(png, linha);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool abre_tela_grafica() {
    if (modo != Modo::fechada) return true;
    const char* v = getenv("TARVEK_TELA");
    const std::string pedido = v ? v : "";
    if (pedido == "png") {
        modo = Modo::png;
    } else if (pedido == "janela") {
        if (!abre_janela()) return false;
        modo = Modo::janela;
    } else {
        // Only on a desktop: elsewhere SDL could take the whole console over.
        const bool desktop = getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
        modo = desktop && !sem_janela && abre_janela() ? Modo::janela : Modo::png;
        sem_janela = modo == Modo::png;
    }
    return true;
}

int tecla_grafica() {
    if (!abre_tela_grafica()) return TECLA_ESC;
    if (modo == Modo::janela) return espera_tecla_janela();
    char nome[32];
    snprintf(nome, sizeof nome, "TELA%04d.PNG", ++numero_png);
    // Said once a showing: the keys still work, the pictures will not.
    if (!escreve_png(nome) && !falha_dita) {
        con_puts(MSG_ABERTURA);
        falha_dita = true;
    }
    return tec_le();
}

void fecha_tela_grafica() {
    if (modo == Modo::janela) destroi_janela();
    modo = Modo::fechada;
    falha_dita = false;
}

bool escreve_png(const char* caminho) {
    const uint8_t* pixels = grafico_pixels();
    const int w = grafico_largura(), h = grafico_altura();
    if (!pixels || w <= 0 || h <= 0) return false;
    // An existing picture is written as opening it would: refused when
    // read-only, its mode kept, through links.
    std::string destino = nome_para_criar(caminho);
    struct stat st {};
    const bool existia = stat(destino.c_str(), &st) == 0;
    if (existia) {
        if (!S_ISREG(st.st_mode) || access(destino.c_str(), W_OK) != 0) return false;
        if (char* real = realpath(destino.c_str(), nullptr)) {
            destino = real;
            free(real);
        }
    }
    // Written beside the picture and renamed, so that a failure leaves no
    // picture cut short and no earlier one spoilt.
    std::string temp = destino + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mascara = umask(0);
    umask(mascara);
    fchmod(fd, existia ? st.st_mode & 07777 : 0666 & ~mascara);
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    std::vector<uint8_t> linha(static_cast<size_t>(w));
    bool ok = grava_png(f, pixels, w, h, grafico_duas_cores(), linha.data());
    ok = fecha(f) && ok;  // a write that failed along the way counts too
    ok = ok && rename(temp.c_str(), destino.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}
