// Manual viewer: a menu of the manuals of one program, paged to the screen or printer.
#pragma once

// The three deliverables, which differ only in their menu and manuals.
enum class Visor { kambro, dulpen, gresta };

// Runs the viewer of one deliverable; returns the exit status.
int manual_main(Visor configuracao);
