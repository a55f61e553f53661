/*
 * Entry point that hands the result of tarvek_main straight to plat_sai.
 */
#include "platform/erro.h"
#include "shell/sessao.h"

int main() { plat_sai(tarvek_main()); }
