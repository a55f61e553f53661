#include "shell/ajuda.h"

void check() {}
void help(const TabelaComandos&, const char*) {}
void print_help(int) {}
