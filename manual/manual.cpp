/*
 * Defines an int overload that ignores its argument and returns 0.
 */
#include "manual/manual.h"

int manual_main(int) { return 0; }
