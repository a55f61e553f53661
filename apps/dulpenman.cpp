/*
 * Runs manual_main with the dulpen viewer and gives its result to plat_sai.
 */
#include "manual/manual.h"
#include "platform/erro.h"

int main() {
    plat_sai(manual_main(Visor::dulpen));
}
