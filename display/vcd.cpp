#include "display/vcd.h"

#include <algorithm>
#include <cinttypes>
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

struct Mudanca {
    uint32_t instante;
    uint32_t variavel;
    int16_t valor;
};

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

    // Every variable's value at 0: x until something is recorded.
    std::vector<Mudanca> mudancas;
    std::vector<int16_t> inicial(nos.size(), 2);
    for (size_t v = 0; v < nos.size(); v++)
        percorre_trans(sim, nos[v], [&](uint32_t instante, int16_t valor) {
            if (instante == 0)
                inicial[v] = valor;
            else
                mudancas.push_back({instante, static_cast<uint32_t>(v), valor});
        });
    fputs("#0\n$dumpvars\n", f);
    for (size_t v = 0; v < nos.size(); v++)
        fprintf(f, "%c%s\n", letra_valor(inicial[v]), identificador(v).c_str());
    fputs("$end\n", f);

    std::stable_sort(mudancas.begin(), mudancas.end(),
                     [](const Mudanca& a, const Mudanca& b) { return a.instante < b.instante; });
    uint32_t atual = 0;
    for (const Mudanca& m : mudancas) {
        if (m.instante != atual) {
            atual = m.instante;
            fprintf(f, "#%" PRIu32 "\n", atual);
        }
        fprintf(f, "%c%s\n", letra_valor(m.valor), identificador(m.variavel).c_str());
    }
    if (fim > atual) fprintf(f, "#%" PRIu32 "\n", fim);
}
