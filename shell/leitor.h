// The tokenizer every interpreted line passes through: command lines typed at
// the prompt or read from a .CMD file, and the lines of .CIR and .MAC files.
//
// A line is at most 99 characters, so every buffer is sized to the line and no
// token can be cut or overrun. The shell owns one Leitor for the life of the
// process and lends it to the preprocessor while "ledef" runs.
#pragma once
#include <cstdio>

inline constexpr int TAM_LINHA = 99;  // characters of one line

struct Leitor {
    char buffer[TAM_LINHA + 1] = "";       // the line just read
    char lin_process[TAM_LINHA + 1] = "";  // the line being cut: buffer without spaces
    char scratch[TAM_LINHA + 1] = "";      // the last token cut by le_param
    int lidos = 0;  // characters le_buffer stored in buffer (a NUL among them reads as the end)
};

// Reads the next non-empty logical line of `fl` into buffer: comment groups
// "{...}" (also across lines) are dropped, empty lines skipped, at most 99
// reads outside comments make a line. Returns 1 when the end of the file was
// met while reading this line (buffer may then be empty), else 0.
int le_buffer(Leitor& l, FILE* fl);

// lin_process = buffer without its spaces (code 32 only; tabs stay).
void tira_espaco(Leitor& l);

// Cuts the next token off the front of lin_process into scratch, up to tipo1,
// tipo2 or the end. Returns 1 when it ended at tipo2 or at the end, 0 at tipo1.
int le_param(Leitor& l, int tipo1, int tipo2);
