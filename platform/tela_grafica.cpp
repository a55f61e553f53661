#include "platform/tela_grafica.h"

#include "platform/teclado.h"

bool abre_tela_grafica() {
    return true;
}

int tecla_grafica() {
    return tec_le();
}

void fecha_tela_grafica() {}

bool escreve_png(const char*) {
    return false;
}
