#include "platform/tela_grafica.h"

#include "platform/teclado.h"

int tecla_grafica() {
    return tec_le();
}

void fecha_tela_grafica() {}

bool escreve_png(const char*) {
    return false;
}
