// The adapter named by TARVEK_VIDEO fixes the layout, and with it the
// number of waveform rows (the capacity of the waveform list).
#include "display/layout.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/grafico.h"

namespace {

TEST(VideoSet, AdaptadorDoAmbienteDaALinhaDaTabela) {
    struct Caso {
        const char* video;  // nullptr: unset
        int driver, num_ondas, m_inf, salto, tam_letra;
    } casos[] = {
        {nullptr, ADAPTADOR_VGA, 12, 14, 3, 10}, {"vga", ADAPTADOR_VGA, 12, 14, 3, 10},
        {"EGA", ADAPTADOR_EGA, 11, 12, 3, 10},   {"ega", ADAPTADOR_EGA, 11, 12, 3, 10},
        {"cga", ADAPTADOR_CGA, 10, 10, 1, 8},    {"herc", ADAPTADOR_HERC, 10, 10, 1, 8},
        {"svga", ADAPTADOR_VGA, 12, 14, 3, 10},  {"", ADAPTADOR_VGA, 12, 14, 3, 10},
    };
    for (const Caso& c : casos) {
        if (c.video)
            setenv("TARVEK_VIDEO", c.video, 1);
        else
            unsetenv("TARVEK_VIDEO");
        int driver = -1, modo = -1;
        detectgraph(&driver, &modo);
        EXPECT_EQ(driver, c.driver) << (c.video ? c.video : "(unset)");
        const Layout l = video_set();
        EXPECT_EQ(l.NUM_ONDAS, c.num_ondas) << (c.video ? c.video : "(unset)");
        EXPECT_EQ(l.M_INF, c.m_inf) << (c.video ? c.video : "(unset)");
        EXPECT_EQ(l.SALTO, c.salto) << (c.video ? c.video : "(unset)");
        EXPECT_EQ(l.TAM_LETRA, c.tam_letra) << (c.video ? c.video : "(unset)");
    }
    unsetenv("TARVEK_VIDEO");
    // EGA monochrome lays out as EGA; an EGA of 64 KB as the others.
    EXPECT_EQ(layout_de(ADAPTADOR_EGAMONO).NUM_ONDAS, 11);
    EXPECT_EQ(layout_de(ADAPTADOR_EGA64).NUM_ONDAS, 10);
}

}  // namespace
