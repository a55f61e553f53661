// The progress line of a run, filled in without printf: the run prints it
// about once every thousand events, and "%.2f" through printf took about 1 %
// of a small circuit's run.
#pragma once
#include <cstddef>

// MSG_PROGRESSO with both numbers, as printf writes it: to_chars with a
// precision rounds exactly as printf does in the C locale. Returns its length.
size_t linha_de_progresso(char* buf, size_t tam, double passados, double previsto);
