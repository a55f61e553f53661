#include "display/vcd.h"

#include <cinttypes>
#include <functional>
#include <queue>
#include <vector>

#include "preproc/labels.h"
#include "sim/simulador.h"

namespace {

char letra_valor(int16_t v) {
    switch (v) {
        case 0:
            return '0';
        case 1:
            return '1';
        case 3:
            return 'z';
        default:
            return 'x';
    }
}

// Short identifiers from the printable range, as VCD writers use.
std::string identificador(size_t n) {
    std::string id;
    do {
        id += static_cast<char>('!' + n % 94);
        n /= 94;
    } while (n != 0);
    return id;
}

}  // namespace

std::string nome_vcd(const std::string& nome) {
    std::string r;
    for (unsigned char c : nome) {
        if (c > ' ' && c < 127 && c != '\\' && !(c == '$' && r.empty())) {
            r += static_cast<char>(c);
        } else {
            char esc[5];
            snprintf(esc, sizeof esc, "\\x%02X", c);
            r += esc;
        }
    }
    return r.empty() ? "\\x00" : r;
}

void escreve_vcd(FILE* f, const Simulador& sim, const Labels* labels,
                 const std::vector<int16_t>& gravados, const std::string& escopo, uint32_t fim) {
    std::vector<int16_t> nos;
    for (const int16_t i : gravados)
        if (retorna_lab(i, labels)) nos.push_back(i);
    fprintf(f, "$version Tarvek $end\n$timescale 1 ns $end\n$scope module %s $end\n",
            nome_vcd(escopo).c_str());
    for (size_t v = 0; v < nos.size(); v++)
        fprintf(f, "$var wire 1 %s %s $end\n", identificador(v).c_str(),
                nome_vcd(retorna_lab(nos[v], labels)).c_str());
    fputs("$upscope $end\n$enddefinitions $end\n", f);

    // The lists are merged while they are written, one cursor each: a long
    // run records far more transitions than it has signals, and a copy of
    // them all could need the memory the run has just used up. Keys are
    // (instant, variable), so an instant lists its variables in order and
    // each variable's changes in the order they happened.
    std::vector<CursorTrans> cursores;
    cursores.reserve(nos.size());
    std::vector<int16_t> inicial(nos.size(), 2);  // x until something is recorded
    std::vector<int16_t> seguinte(nos.size());    // the value of each variable's key in fila
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<>> fila;
    auto espera = [&](size_t v, uint32_t instante, int16_t valor) {
        seguinte[v] = valor;
        fila.push(uint64_t{instante} << 32 | v);
    };
    for (size_t v = 0; v < nos.size(); v++) {
        CursorTrans& c = cursores.emplace_back(sim.grav, nos[v]);
        uint32_t instante;
        int16_t valor;
        while (c.proxima(instante, valor)) {
            if (instante != 0) {
                espera(v, instante, valor);
                break;
            }
            inicial[v] = valor;
        }
    }
    fputs("#0\n$dumpvars\n", f);
    for (size_t v = 0; v < nos.size(); v++)
        fprintf(f, "%c%s\n", letra_valor(inicial[v]), identificador(v).c_str());
    fputs("$end\n", f);

    uint32_t atual = 0;
    while (!fila.empty()) {
        const uint32_t instante = static_cast<uint32_t>(fila.top() >> 32);
        const size_t v = static_cast<uint32_t>(fila.top());
        fila.pop();
        if (instante != atual) {
            atual = instante;
            fprintf(f, "#%" PRIu32 "\n", atual);
        }
        fprintf(f, "%c%s\n", letra_valor(seguinte[v]), identificador(v).c_str());
        uint32_t proximo;
        int16_t valor;
        if (cursores[v].proxima(proximo, valor)) espera(v, proximo, valor);
    }
    if (fim > atual) fprintf(f, "#%" PRIu32 "\n", fim);
}
