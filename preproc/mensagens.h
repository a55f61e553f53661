// Every text the preprocessor shows, byte for byte, with its line-end framing.
#pragma once

#include "platform/arquivo.h"  // MSG_ABERTURA
#include "preproc/labels.h"    // MSG_LABEL

// MSG_ABERTURA (platform/arquivo.h): a circuit file that cannot be opened,
// or a netlist file that cannot be created.

// A gate name not in the library: the first text, then the name with the second.
inline constexpr const char* MSG_GATE = "\nGate basico nao encontrado\n\n";
inline constexpr const char* FMT_GATE = "%s\n";

// MSG_LABEL (preproc/labels.h): a pin whose label is not in the list; no
// name and no line end follow.

// A macro call that cannot be expanded: the first text, then one of the others.
inline constexpr const char* MSG_MACRO = "\nErro na abertura da macro : ";
inline constexpr const char* FMT_MACRO_ARQUIVO = "%s\n";                  // file name
inline constexpr const char* FMT_MACRO_SECAO = "%s no arquivo %s\n";      // section, file name
inline constexpr const char* FMT_MACRO_RECURSAO = "%s (recursao: %s)\n";  // file, cycle
inline constexpr const char* FMT_MACRO_NIVEIS = "%s (mais de %i niveis: %s)\n";  // file, chain

// A circuit that needs more node indices than the node table has.
inline constexpr const char* MSG_LIMITE = "\nCircuito excede o limite de 32767 nos\n\n";
