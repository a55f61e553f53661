// The printer "LPT1": where the setting LPT1 sends it, a file or device path,
// or "|command" for a spooler fed through a pipe (by default "|lp"). A file is
// opened at start; a spooler runs once per printing, so each printing is one
// job. Bytes go as they are.
#pragma once
#include <cstddef>

// Opens the printer as the setting says. A file that does not open is not an
// error yet: the first printing finds the printer failing.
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
