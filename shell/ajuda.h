// The help file TARVEK.HLP: scrambled sections, one per command number, and
// the integrity total tested at start.
#pragma once

struct TabelaComandos;

// Start-up test of the help file: returns when it is missing or sound; a
// changed file ends the program with status 0.
void check();

// Shows the section of the command named s (as typed, no case folding).
void help(const TabelaComandos& t, const char* s);

// Shows section ind_help exactly as stored.
void print_help(int ind_help);
