/*
 * Handles the working directory and finds data files. Directory changes and data lookups go
 * through resolve_nome, so a name differing only in case can still match. lista_arquivos reads the
 * current directory, so its result depends on the last muda_dir.
 */
#include "platform/diretorio.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/arquivo.h"

#ifndef TARVEK_DIR_DADOS
#define TARVEK_DIR_DADOS "."
#endif

std::string dir_atual() {
    std::string dir(256, '\0');
    // ERANGE means the buffer is too small, so it doubles (256, 512, ...); another failure gives
    // ".".
    while (!getcwd(dir.data(), dir.size())) {
        if (errno != ERANGE) return ".";
        dir.resize(dir.size() * 2);
    }
    dir.resize(strlen(dir.c_str()));
    return dir;
}

// DOS found directories ignoring case too.
bool muda_dir(const std::string& dir) {
    return chdir(resolve_nome(dir).c_str()) == 0;
}

namespace {
std::string maiusculo(std::string s) {
    for (char& c : s) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::vector<std::string> lista_arquivos(const char* ext) {
    std::vector<std::string> nomes;
    DIR* d = opendir(".");
    if (!d) return nomes;
    const std::string fim = maiusculo(ext);
    while (dirent* e = readdir(d)) {
        std::string nome = e->d_name;
        // The size test comes first: for "a" against ".CMD", 1 - 4 would wrap to a huge position
        // and substr would throw.
        if (nome.size() < fim.size() || maiusculo(nome.substr(nome.size() - fim.size())) != fim)
            continue;
        struct stat st;
        if (stat(nome.c_str(), &st) == 0 && S_ISREG(st.st_mode)) nomes.push_back(nome);
    }
    closedir(d);
    std::sort(nomes.begin(), nomes.end(), [](const std::string& a, const std::string& b) {
        auto ma = maiusculo(a), mb = maiusculo(b);
        // Names equal but for case fall back to byte order, so the result never depends on
        // readdir's order.
        return ma != mb ? ma < mb : a < b;
    });
    return nomes;
}

std::string dir_dados() {
    const char* d = getenv("TARVEK_DADOS");
    // An empty setting counts as unset.
    if (d && *d) return d;
    // An installed program keeps its data in ../share/tarvek beside bin/; one
    // run from the build tree uses the folder the build wrote.
    std::string exe(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
    if (n > 0) {
        // readlink adds no terminator; its count gives the length.
        exe.resize(static_cast<size_t>(n));
        std::string instalado = exe.substr(0, exe.rfind('/')) + "/../share/tarvek";
        struct stat st;
        if (stat(instalado.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return instalado;
    }
    return TARVEK_DIR_DADOS;
}

std::string acha_dado(const std::string& nome) {
    std::string aqui = resolve_nome(nome);
    struct stat st;
    // A directory of that name does not count, and the search goes on to the data directory.
    if (stat(aqui.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return aqui;
    return resolve_nome(dir_dados() + "/" + nome);
}
