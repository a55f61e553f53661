// The circuit description language and its gate library ("biblioteca"): the
// line loop (leitura, "reading") and the translation of one library gate
// into netlist lines (processa, basicos, bas_ind).
//
// A line is NAME(P1,...,Pn)[TPHL,TPLH], spaces removed; NAME starting with
// '@' or '#' is a macro call (macros.h), any other NAME is upper-cased and
// must be a library name. The parameters become labels of the current list in
// order, before the gate is translated. Delays are nanoseconds, 10 by default.
//
// Netlist lines are "s1 oper e1 e2 e3 tphl tplh" (output, kind code, three
// inputs, falling and rising delay), in the order the gates are met.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "preproc/formato.h"
#include "preproc/preproc.h"

inline constexpr uint32_t ATRASO_PADRAO = 10;  // default delay: a line that gives none

// Fills p.biblio with the sixteen library names in position order.
void init_biblio(Preproc& p);

// Reads and translates the lines of `entrada` into `saida` until a line whose
// first character is '!' or the end of the file (a last line without a line
// end is translated too). Labels go to top_label; gate holds the name of the
// line being translated. Macro calls expand through expand_macro with
// top_label as their calling list.
void leitura(Preproc& p, Leitor& l, const Caminhos& c, FILE* entrada, FILE* saida,
             Labels& top_label, std::string& gate);

// processa ("process"): translates one library gate whose parameters are in p.param; gate is
// upper-cased in place. An unknown name is reported and writes nothing.
void processa(Preproc& p, FILE* fl_sai, std::string& gate, uint32_t tphl, uint32_t tplh,
              Labels& top_label);

// basicos ("basic gates"): one netlist line from label names; a name that is null or not in the
// list is reported (MSG_LABEL) and written as index 0.
void basicos(FILE* fl_sai, const char* e1, const char* e2, const char* e3, const char* s1,
             int16_t oper, uint32_t tphl, uint32_t tplh, const Labels& top_label);

// bas_ind (basicos by index): one netlist line from node indices.
void bas_ind(FILE* fl_sai, int16_t e1, int16_t e2, int16_t e3, int16_t s1, int16_t oper,
             uint32_t tphl, uint32_t tplh);

// le_atraso ("read a delay"): a delay value as written: decimal, read as the 32-bit long conversion
// reads it (leading white space and a sign allowed, stops at the first other character, 0 without
// digits, clamped to the 32-bit long range), then taken as unsigned 32 bits (so -1 is 4294967295).
uint32_t le_atraso(const char* texto);
