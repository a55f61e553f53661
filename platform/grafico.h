// The graphics adapter, found as the PC graphics library found it: a driver
// code and a mode. Here the adapter is the one that the setting TARVEK_VIDEO
// names (vga, ega, cga, herc, in either case); VGA when it is unset or names
// none of them.
#pragma once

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
