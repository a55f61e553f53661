// VCD export of the recorded transitions of the last run, for any waveform
// viewer: one variable per labelled recorded node, in node order.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Simulador;
struct Labels;

// Writes the whole file to `f`: the labelled nodes among `gravados` (those
// the run recorded, in node order). `escopo` names the one scope (the
// circuit); `fim`, how far the run went, is written last so viewers show all
// of it. Values 0 1 2 3 are written 0 1 x z, anything else x.
void escreve_vcd(FILE* f, const Simulador& sim, const Labels* labels,
                 const std::vector<int16_t>& gravados, const std::string& escopo, uint32_t fim);

// A name as a VCD reference: bytes that cannot stand in one (blanks, control
// and non-ASCII bytes, '\', and a leading '$', which would read as one of the
// file's keywords) are written as \xHH.
std::string nome_vcd(const std::string& nome);
