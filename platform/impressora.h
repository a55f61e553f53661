// The printer "LPT1": where the setting LPT1 sends it, a file or device path,
// or "|command" for a spooler fed through a pipe (by default "|lp"). A file is
// opened (and emptied) at the first printing and stays open, so the printings
// of one run follow each other in it; a spooler runs once per printing, so
// each printing is one job. Bytes go as they are.
#pragma once
#include <cstddef>

// Takes the printer the setting names, at start. Nothing is opened yet: a
// file that does not open is found failing by the first printing.
void imp_abre();

// Starts a printing (the spooler, when there is one); false when the printer
// cannot take it.
bool imp_inicia();
// Writes to the printing started; false when the printer did not take it.
bool imp_escreve(const char* s, size_t n);
bool imp_escreve(const char* s);
// Ends the printing: the spooler's job is handed over (false when it failed).
bool imp_termina();

// Closes the printer (at the end of the program).
void imp_fecha();
