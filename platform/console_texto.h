// The 80x25 text screen of the manual viewers, at the top left of the terminal:
// VT100 sequences for the cursor and the clearing, code page 437 text shown as
// UTF-8, and keys one at a time without echo as the BIOS gave them.
#pragma once
#include <cstddef>
#include <string>

void ct_limpa_tela();                   // the cursor goes to column 1 of line 1
void ct_limpa_linha();                  // from the cursor to the end of the line
void ct_cursor(int coluna, int linha);  // both from 1
void ct_escreve(const char* s);         // code page 437 text
void ct_escreve(const char* s, size_t n);
void ct_caractere(unsigned char c);

// The UTF-8 form of one code page 437 byte (bytes below 128 are themselves).
std::string ct_utf8(unsigned char c);

// A line of a text file as the PC screen showed it: control bytes as their
// code page 437 pictures (so none reaches the terminal as a command that
// would move or wipe the frame), but for the bell and the backspace.
void ct_escreve_texto(const char* s, size_t n);

// Draws the screen again as the program wrote it (the cursor too). The key
// reads call it when the terminal comes back from the shell (fg after Ctrl-Z)
// or changes size, as the shell's lines or the new size spoil the frame.
void ct_redesenha();

// One key: its character (a character of several UTF-8 bytes as its code
// page 437 byte); for an extended key 0, and its scan code at the next call.
int ct_le_tecla();

// True when the input has ended and no key, nor half of one, waits: every
// read then gives Esc.
bool ct_entrada_acabou();

// Tests: forget the second half of an extended key.
void ct_esquece_tecla();
