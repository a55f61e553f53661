// The text screen of the simulator's prompt.
#pragma once

// Clears the screen and puts the cursor at the top left ("cls"). Only a
// terminal is cleared: a file or pipe receives nothing.
void limpa_tela();
