// Text files as DOS text mode gave them to the programs.
//
// Reading: CR LF arrives as one '\n', a lone LF is a line end too, and the
// byte 26 (Ctrl-Z) ends the file. Writing: lines end with LF.
//
// Names are used as typed. DOS names ignore letter case, so when no file has
// exactly the name given, the one file of that directory whose name matches
// it ignoring case is used instead (SOMA.CIR answers for soma.CIR); when none
// does, the same goes for the name cut to 8.3 as DOS cut it (SOMADOR.MAC
// answers for somador4x.mac).
#pragma once
#include <cstdio>
#include <string>

// What every reader shows when a file does not open (or does not close).
inline constexpr const char* MSG_ABERTURA = "\nErro na abertura de arquivo\n\n";

// The name under which `nome` exists: `nome` itself when it exists or nothing
// matches, otherwise the case-insensitive match in its directory. A '\' in a
// name not found as typed separates directories, as on DOS.
std::string resolve_nome(const std::string& nome);

// The name under which a file `nome` is to be made: resolve_nome, but the file
// itself is never one found by the 8.3 cut, which would write over another
// file (circuito10.VCD onto CIRCUITO.VCD); its directories may be.
std::string nome_para_criar(const std::string& nome);

// Opens for reading in text mode; nullptr when it cannot be opened.
FILE* abre_texto(const std::string& nome);

// Creates (or empties) a text file for writing, named as nome_para_criar
// gives: an existing file that differs only in case is the one written.
// nullptr when it cannot be created.
FILE* cria_texto(const std::string& nome);

// Opens for reading as bytes, with no translation at all.
FILE* abre_binario(const std::string& nome);

// Closes a file opened here; false when closing failed or when a read or a
// write on it failed before.
bool fecha(FILE* f);

// Reads a whole file as bytes; false when it cannot be read.
bool le_arquivo(const std::string& nome, std::string& conteudo);
