// Directories: the working directory, the four directories of a session, and
// the listing that "dirb" and "dirc" show.
#pragma once
#include <string>
#include <vector>

// The directories a session works in. Between commands the working directory
// is always cur_path; commands change into the others and back.
struct Caminhos {
    std::string cur_path;  // working directory at start
    std::string cir_path;  // circuits: .CIR, .PRE, .ENT
    std::string mac_path;  // macros: .MAC
    std::string cmd_path;  // command files: .CMD
};

std::string dir_atual();
// Letter case of the directory names is ignored as for files (arquivo.h).
bool muda_dir(const std::string& dir);  // false when it cannot be entered

// Names of the regular files of the working directory whose extension is
// `ext` ignoring case (".CMD"), sorted as the byte order of their upper-case forms.
std::vector<std::string> lista_arquivos(const char* ext);

// The installed data directory: setting TARVEK_DADOS, else the one the build made.
std::string dir_dados();

// A data file (TARVEK.HLP, a manual): from the start directory when it is
// there, else from the data directory. Gives the path to open.
std::string acha_dado(const std::string& nome);
