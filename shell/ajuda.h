// The help file TARVEK.HLP: scrambled sections, one per command number, and
// the integrity total tested at start.
//
// The file is the help text with every byte XORed with MASCARA_HLP; sections
// are separated by single bytes that unscramble to SEPARADOR_HLP. Section k
// is the text of command number k, section 0 the general help. SOMA_HLP (in
// the generated soma_hlp.h) is the sum of the magnitudes of the file's bytes
// taken as signed 8-bit values; tools/gera_hlp writes both from one source.
#pragma once
#include <cstdint>

struct TabelaComandos;

inline constexpr uint8_t MASCARA_HLP = 0xA5;
inline constexpr uint8_t SEPARADOR_HLP = 0x1E;

// A byte the help text may hold: printable ASCII and the line end.
constexpr bool byte_de_texto_hlp(int c) {
    return c == '\n' || (c >= 32 && c <= 126);
}

// A scrambled byte that a DOS text-mode reader would change or stop at.
constexpr bool byte_proibido_hlp(int c) {
    return c == '\n' || c == '\r' || c == 26;
}

namespace ajuda_detalhe {
constexpr bool mascara_segura() {
    for (int c = 0; c < 256; c++)
        if ((byte_de_texto_hlp(c) || c == SEPARADOR_HLP) && byte_proibido_hlp(c ^ MASCARA_HLP))
            return false;
    return !byte_de_texto_hlp(SEPARADOR_HLP);
}
}  // namespace ajuda_detalhe
// So the file reads the same whatever mode opens it.
static_assert(ajuda_detalhe::mascara_segura(),
              "MASCARA_HLP or SEPARADOR_HLP would scramble text into CR, LF or Ctrl-Z");

// Start-up test of the help file: returns when it is missing or sound; a
// changed file ends the program with status 0.
void check();

// Shows the section of the command named s (as typed, no case folding); an
// unknown or empty name shows section 0.
void help(const TabelaComandos& t, const char* s);

// Shows section ind_help exactly as stored; nothing when the file has fewer
// sections.
void print_help(int ind_help);
