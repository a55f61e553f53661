// Every text the simulation engine prints, byte for byte, with its framing.
#pragma once

#include "platform/arquivo.h"  // MSG_ABERTURA
#include "preproc/labels.h"    // MSG_LABEL, then the name

inline constexpr const char* MSG_LABEL_NOME = "%s\n";
inline constexpr const char* MSG_INDICE = "\nRegistro com indice invalido ignorado\n\n";
inline constexpr const char* MSG_OSC_NULO = "\nOscilador %i com periodo nulo ignorado\n\n";
inline constexpr const char* MSG_INSTAVEL =
    "\nInstante %lu nao estabiliza: simulacao encerrada\n\n";
inline constexpr const char* MSG_INTERROMPIDA = "\n**** SIMULACAO INTERROMPIDA ****\n\n";
inline constexpr const char* MSG_PROGRESSO = "Passados : %.2f s ; final previsto : %.2f s\n";
