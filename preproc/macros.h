// Macro expansion: a call "@NAME(A1,...,An)" reads the whole file @NAME.MAC,
// a call "#NAME(SECTION,A1,...,An)" one section of the library file
// #NAME.MAC (from the line after the first line equal to SECTION, as read, up
// to a line starting with '!'). The body's formals _P1, _P2... take the node
// indices of A1, A2... in the calling list (an actual it does not know is
// added there); every other name of the body is a fresh node of this call.
//
// Macro files are opened in mac_path; after every expansion the working
// directory is cir_path. A call whose file or section is missing, or that
// nests deeper than MAX_NIVEIS_MACRO, is reported, binds nothing and writes
// nothing; after a refused nesting the whole chain of expansions it came from
// is abandoned (what it wrote stays), so a macro that calls itself twice ends.
#pragma once
#include <cstdio>
#include <string>

#include "preproc/preproc.h"

// Expands the call named `nome` (with its '@' or '#'), whose parameters are
// still in l.lin_process, resolving actuals in top_label, writing into saida.
void expand_macro(Preproc& p, Leitor& l, const Caminhos& c, const std::string& nome,
                  Labels& top_label, FILE* saida);
