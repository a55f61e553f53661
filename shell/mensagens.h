// Messages the commands share, byte for byte with their line ends.
#pragma once

#include "platform/arquivo.h"  // MSG_ABERTURA
#include "preproc/labels.h"    // MSG_LABEL

inline constexpr const char* MSG_PARAMETROS = "\nErro em um dos parametros\n\n";
inline constexpr const char* MSG_SUBDIRETORIO = "\nCaminho de subdiretorio nao encontrado.\n\n";
inline constexpr const char* MSG_SEM_CIRCUITO = "\nCircuito ainda nao teve definicao lida\n\n";
// "vcd" with a circuit loaded by "ledef" and not run since.
inline constexpr const char* MSG_NAO_SIMULADO = "\nCircuito ainda nao foi simulado\n\n";
inline constexpr const char* MSG_SEM_ONDAS = "Nao ha' nenhuma onda definida por 'vis'\n";
inline constexpr const char* MSG_TEMPO_INICIAL = "Tempo inicial menor que o final !\n";
inline constexpr const char* MSG_SEM_TELA = "\nNao foi possivel abrir a tela grafica\n\n";
