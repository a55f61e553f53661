#include "display/vcd.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <functional>
#include <string>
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
    // each variable's changes in the order they happened; being distinct,
    // they come off the heap in one order whatever its shape.
    std::vector<CursorTrans> cursores;
    cursores.reserve(nos.size());
    std::vector<std::string> ids(nos.size());
    std::vector<int16_t> inicial(nos.size(), 2);  // x until something is recorded
    std::vector<int16_t> seguinte(nos.size());    // the value of each variable's key in fila
    std::vector<uint64_t> fila;                   // min-heap of keys
    auto chave = [&](size_t v, uint32_t instante, int16_t valor) {
        seguinte[v] = valor;
        return uint64_t{instante} << 32 | v;
    };
    for (size_t v = 0; v < nos.size(); v++) {
        ids[v] = identificador(v);
        CursorTrans& c = cursores.emplace_back(sim.grav, nos[v]);
        uint32_t instante;
        int16_t valor;
        while (c.proxima(instante, valor)) {
            if (instante != 0) {
                fila.push_back(chave(v, instante, valor));
                std::push_heap(fila.begin(), fila.end(), std::greater<>());
                break;
            }
            inicial[v] = valor;
        }
    }
    fputs("#0\n$dumpvars\n", f);
    for (size_t v = 0; v < nos.size(); v++)
        fprintf(f, "%c%s\n", letra_valor(inicial[v]), ids[v].c_str());
    fputs("$end\n", f);

    // The top key gives way to k (or, with none, to the last one): one walk
    // down instead of a pop and a push.
    auto troca_topo = [&fila](uint64_t k) {
        const size_t n = fila.size();
        size_t i = 0;
        for (;;) {
            size_t m = 2 * i + 1;
            if (m >= n) break;
            if (m + 1 < n && fila[m + 1] < fila[m]) m++;
            if (k <= fila[m]) break;
            fila[i] = fila[m];
            i = m;
        }
        fila[i] = k;
    };
    // Lines gathered in a buffer of the writer's own: the transitions of a long
    // run are tens of millions of short lines.
    char buf[1 << 14];
    size_t n = 0;
    auto esvazia = [&] {
        fwrite(buf, 1, n, f);
        n = 0;
    };
    uint32_t atual = 0;
    while (!fila.empty()) {
        const uint64_t topo = fila.front();
        const uint32_t instante = static_cast<uint32_t>(topo >> 32);
        const size_t v = static_cast<uint32_t>(topo);
        if (n > sizeof buf - 32) esvazia();
        if (instante != atual) {
            atual = instante;
            buf[n++] = '#';
            n = static_cast<size_t>(std::to_chars(buf + n, buf + sizeof buf, atual).ptr - buf);
            buf[n++] = '\n';
        }
        buf[n++] = letra_valor(seguinte[v]);
        for (const char c : ids[v]) buf[n++] = c;
        buf[n++] = '\n';
        uint32_t proximo;
        int16_t valor;
        if (cursores[v].proxima(proximo, valor)) {
            troca_topo(chave(v, proximo, valor));
        } else {
            const uint64_t ultimo = fila.back();
            fila.pop_back();
            if (!fila.empty()) troca_topo(ultimo);
        }
    }
    esvazia();
    if (fim > atual) fprintf(f, "#%" PRIu32 "\n", fim);
}
