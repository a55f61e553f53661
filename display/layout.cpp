/*
 * Turns the detected adapter's driver code into margins, text sizes and row count; codes not
 * matched get the ten-row layout.
 */
#include "display/layout.h"

#include "platform/grafico.h"

Layout layout_de(int driver) {
    if (driver == ADAPTADOR_VGA) return {10, 14, 5, 5, 3, 10, 8, 12};
    if (driver == ADAPTADOR_EGA || driver == ADAPTADOR_EGAMONO) return {10, 12, 5, 5, 3, 10, 8, 11};
    return {10, 10, 5, 5, 1, 8, 8, 10};
}

Layout video_set() {
    int driver, modo;
    detectgraph(&driver, &modo);
    return layout_de(driver);
}
