// The replayer: runs a fuzz target over files and folders of inputs (a
// folder: each of its files, in name order), so that every build replays the
// seeds and the crash reproducers without libFuzzer. A finding aborts, as it
// would under the fuzzer; the input is named on stderr first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tam);

namespace fs = std::filesystem;

namespace {

bool roda(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) {
        fprintf(stderr, "nao abre: %s\n", p.c_str());
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    fprintf(stderr, "%s\n", p.c_str());
    // Its own copy, sized to the input, so ASan sees any read past its end.
    std::vector<uint8_t> copia(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(copia.data(), copia.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "uso: %s ARQUIVO|PASTA...\n", argv[0]);
        return 2;
    }
    // Absolute, all before the first run: the targets change directory.
    std::vector<fs::path> args;
    for (int i = 1; i < argc; i++) args.push_back(fs::absolute(argv[i]));
    int n = 0;
    bool ok = true;
    for (const fs::path& arg : args) {
        std::vector<fs::path> entradas;
        if (fs::is_directory(arg)) {
            for (const auto& e : fs::directory_iterator(arg))
                if (e.is_regular_file()) entradas.push_back(e.path());
            std::sort(entradas.begin(), entradas.end());
            if (entradas.empty()) {
                fprintf(stderr, "pasta sem entradas: %s\n", arg.c_str());
                ok = false;
            }
        } else {
            entradas.push_back(arg);
        }
        for (const auto& p : entradas) {
            ok = roda(p) && ok;
            n++;
        }
    }
    fprintf(stderr, "%d entrada(s)\n", n);
    return ok ? 0 : 1;
}
