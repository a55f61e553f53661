#include "platform/arquivo.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool existe(const std::string& nome) {
    struct stat st;
    return stat(nome.c_str(), &st) == 0;
}

// DOS text-mode reading through a cookie stream, so that the readers keep
// using the standard conversions (fscanf "%i", "%s", getc) unchanged.
struct FluxoDos {
    FILE* base;
    bool regular;        // a plain file: whole buffers, else whole lines
    int pendente = EOF;  // a byte read ahead after a CR
    bool fim = false;    // Ctrl-Z seen: nothing more is read
};

ssize_t le_dos(void* cookie, char* buf, size_t tam) {
    auto* f = static_cast<FluxoDos*>(cookie);
    size_t n = 0;
    while (n < tam && !f->fim) {
        int c;
        if (f->pendente != EOF) {
            c = f->pendente;
            f->pendente = EOF;
        } else {
            c = getc_unlocked(f->base);
        }
        if (c == EOF) {
            if (n == 0 && ferror(f->base)) return -1;
            break;
        }
        if (c == 26) {
            f->fim = true;
            break;
        }
        if (c == '\r') {
            int d = getc_unlocked(f->base);
            if (d == '\n') {
                c = '\n';
            } else if (d != EOF) {
                f->pendente = d;
            }
        }
        buf[n++] = static_cast<char>(c);
        // From a pipe or a terminal, whole lines, so that readers see each
        // line as it comes instead of waiting for a full buffer.
        if (c == '\n' && !f->regular) break;
    }
    return static_cast<ssize_t>(n);
}

int fecha_dos(void* cookie) {
    auto* f = static_cast<FluxoDos*>(cookie);
    int r = fclose(f->base);
    delete f;
    return r;
}

}  // namespace

namespace {

// The one entry of `dir` whose name is `parte` ignoring case; empty when there
// is none, or more than one to choose between.
std::string unico_sem_caixa(const std::string& dir, const std::string& parte) {
    DIR* d = opendir(dir.c_str());
    if (!d) return {};
    std::string achado;
    int quantos = 0;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, parte.c_str()) == 0) {
            achado = e->d_name;
            quantos++;
        }
    }
    closedir(d);
    return quantos == 1 ? achado : std::string();
}

// `parte` as DOS cut it: at most 8 characters before the dot and 3 after;
// itself when it fits, or has more than one dot (no DOS name).
std::string curto_do_dos(const std::string& parte) {
    const size_t ponto = parte.find('.');
    if (ponto != std::string::npos && parte.find('.', ponto + 1) != std::string::npos) return parte;
    const std::string base = parte.substr(0, ponto);
    const std::string ext = ponto == std::string::npos ? "" : parte.substr(ponto + 1);
    if (base.size() <= 8 && ext.size() <= 3) return parte;
    std::string curto = base.substr(0, 8);
    if (ponto != std::string::npos) curto.append(".").append(ext, 0, 3);
    return curto;
}

// resolve_nome; with `corta_ultima` false, the last part of the path is never
// cut to 8.3 (nome_para_criar).
std::string resolve(const std::string& nome, bool corta_ultima) {
    if (nome.empty() || existe(nome)) return nome;
    if (nome.find('\\') != std::string::npos) {
        // DOS names separate directories with '\': read so when the name
        // is not there as typed and the directory it then names is.
        std::string barras = nome;
        std::replace(barras.begin(), barras.end(), '\\', '/');
        std::string r = resolve(barras, corta_ultima);
        const size_t k = r.rfind('/');
        if (existe(r) || (k != std::string::npos && existe(k == 0 ? "/" : r.substr(0, k))))
            return r;
    }
    // Each part of the path as DOS would find it: exactly as typed when it is
    // there, else its one case-insensitive match, else the same for the part
    // cut to 8.3 (DOS opened SOMADOR.MAC for @somador4x.mac, and material
    // written then may rely on it). A directory without a single match leaves
    // the whole name as typed; a last part without one (a file to be made) is
    // kept as typed in the directory found.
    std::string feito;
    size_t i = 0;
    if (nome[0] == '/') feito = "/", i = 1;
    for (;;) {
        size_t j = nome.find('/', i);
        if (j == std::string::npos) j = nome.size();
        std::string parte = nome.substr(i, j - i);
        std::string candidato = feito + parte;
        if (!parte.empty() && parte != "." && parte != ".." && !existe(candidato)) {
            const std::string dir = feito.empty() ? "." : feito;
            std::string achado = unico_sem_caixa(dir, parte);
            const bool corta = corta_ultima || j != nome.size();
            if (const std::string curto = curto_do_dos(parte);
                corta && achado.empty() && curto != parte)
                achado = existe(feito + curto) ? curto : unico_sem_caixa(dir, curto);
            if (achado.empty()) return j == nome.size() ? candidato : nome;
            candidato = feito + achado;
        }
        feito = candidato;
        if (j == nome.size()) return feito;
        feito += '/';
        i = j + 1;
    }
}

}  // namespace

std::string resolve_nome(const std::string& nome) {
    return resolve(nome, true);
}

std::string nome_para_criar(const std::string& nome) {
    return resolve(nome, false);
}

FILE* abre_texto(const std::string& nome) {
    FILE* base = fopen(resolve_nome(nome).c_str(), "rb");
    if (!base) return nullptr;
    struct stat st;
    const bool conhecido = fstat(fileno(base), &st) == 0;
    if (conhecido && S_ISDIR(st.st_mode)) {
        fclose(base);
        errno = EISDIR;
        return nullptr;
    }
    auto* fluxo = new FluxoDos{base, conhecido && S_ISREG(st.st_mode)};
    cookie_io_functions_t fn{};
    fn.read = le_dos;
    fn.close = fecha_dos;
    FILE* f = fopencookie(fluxo, "r", fn);
    if (!f) {
        fclose(base);
        delete fluxo;
    }
    return f;
}

FILE* cria_texto(const std::string& nome) {
    return fopen(nome_para_criar(nome).c_str(), "w");
}

FILE* abre_binario(const std::string& nome) {
    FILE* f = fopen(resolve_nome(nome).c_str(), "rb");
    struct stat st;
    if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        fclose(f);
        return nullptr;
    }
    return f;
}

bool fecha(FILE* f) {
    // A write that failed along the way (a full disk) can leave a file cut
    // short that closes without a word: the stream's error counts too.
    const bool falhou = ferror(f) != 0;
    return fclose(f) == 0 && !falhou;
}

bool le_arquivo(const std::string& nome, std::string& conteudo) {
    FILE* f = abre_binario(nome);
    if (!f) return false;
    conteudo.clear();
    char bloco[65536];
    size_t n;
    while ((n = fread(bloco, 1, sizeof bloco, f)) > 0) conteudo.append(bloco, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}
