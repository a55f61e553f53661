// What shows the graphics screen (grafico.h), chosen by the setting
// TARVEK_TELA: "janela", a window (SDL2) scaled up to the desktop, keys from
// the window; "png", no window: each wait for a key writes the screen to the
// next TELAnnnn.PNG (TELA0001.PNG first) in the working directory and keys
// come from the console. Unset, a window when one can be opened, else png.
#pragma once

// Opens what shows the screen, if it is not open yet: false when a window was
// asked for (TARVEK_TELA=janela) and none can be opened.
bool abre_tela_grafica();

// Shows the screen as it stands and waits for a key: its BIOS code
// (teclado.h). Closing the window gives Esc.
int tecla_grafica();

// Closes the window, if one is open (closegraph does it).
void fecha_tela_grafica();

// Writes the screen as a PNG picture at `caminho`; false when it cannot.
bool escreve_png(const char* caminho);
