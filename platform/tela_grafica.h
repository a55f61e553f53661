// What shows the graphics screen (grafico.h), chosen by the setting
// TARVEK_TELA: "janela", a window (SDL2) scaled up to the desktop with the 4:3
// shape of the old monitors, keys from the window (and, when the keys are not
// a terminal's, from standard input as well, its end being Esc); "png", no
// window: each wait for a key writes the screen to the next TELAnnnn.PNG
// (TELA0001.PNG first, counting for the life of the process) in the working
// directory and keys come from the console. Unset, or any other value: on a
// desktop (DISPLAY or WAYLAND_DISPLAY set) a window when one opens (tried
// once), else png.
#pragma once

// Opens what shows the screen, if it is not open yet: false when a window was
// asked for (TARVEK_TELA=janela) and none can be opened (the caller then says
// so and leaves graphics).
bool abre_tela_grafica();

// Shows the screen as it stands and waits for a key: its BIOS code
// (teclado.h). Opens what shows it first if needed. Closing the window gives
// Esc, and so does a window asked for that cannot be opened.
int tecla_grafica();

// Closes the window, if one is open (closegraph does it); a later call of
// abre_tela_grafica opens one again.
void fecha_tela_grafica();

// Writes the screen as a PNG picture at `caminho`: 8-bit palette of the 16
// colours, or of black and white on the two-colour adapters, the exact size
// of the screen. The file is named as nome_para_criar gives (arquivo.h): an
// existing one that differs only in case is the one written, keeping its
// permissions; a read-only one is refused. False when it cannot, outside
// graphics mode too; a picture not fully written leaves no file behind and
// the old one intact.
bool escreve_png(const char* caminho);
