// Screen layout of the waveform display, fixed once at start by the adapter
// found: margins, text sizes and the number of waveform rows, which is also
// the capacity of the waveform list.
#pragma once

struct Layout {
    int M_SUP, M_INF, M_ESQ, M_DIR;  // margins of the frame, pixels
    int SALTO;                       // gap under a row's name and under the frame
    int TAM_LETRA, COM_LETRA;        // text height and width of one character
    int NUM_ONDAS;                   // waveform rows
};

// The layout for a driver code of detectgraph: VGA, EGA (colour or
// monochrome), anything else.
Layout layout_de(int driver);

// Detects the adapter and gives its layout.
Layout video_set();
