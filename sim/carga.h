// Netlist loader (lecirc) and fan-out linking (interliga).
//
// lecirc reads a .PRE file, seven numbers a record ("%i %i %i %i %i %lu %lu":
// node, kind, e1, e2, e3, tphl, tplh), into a fresh node table; reading stops
// at the first record that does not convert. A later record for an index
// replaces the earlier one; the constant nodes 1 and 2 are made last and
// replace any record there. Records whose node is not 1 to MAX_IND, or whose
// inputs are not 0 to MAX_IND, are skipped with MSG_INDICE. Loading releases
// the previous circuit, its transitions and any pending events.
//
// interliga then creates a primary input (kind 0) for every input index
// without a record and builds the fan-out of every node: gate i is listed
// once per input position that holds the node, ascending i, repeats adjacent.
#pragma once
#include <cstdint>
#include <string>

struct Simulador;

// 1: read (possibly in part); 0: the file did not open, table untouched.
int16_t lecirc(Simulador& s, const std::string& nome);

// The table of an empty netlist: the constant nodes alone, linked; the
// previous circuit, its transitions and any pending events are released.
void esvazia_tabela(Simulador& s);

// Runs once after each lecirc that returned 1 (running it again rebuilds the
// same fan-out).
void interliga(Simulador& s);
