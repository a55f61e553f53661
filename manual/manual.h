// Manual viewer: a menu of the manuals of one program, paged to the screen or printer.
#pragma once

// Runs the viewer of one deliverable; returns the exit status.
int manual_main(int configuracao);
