#include "sim/carga.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/arquivo.h"
#include "platform/console.h"
#include "sim/mensagens.h"
#include "sim/simulador.h"
#include "sim/texto.h"

namespace {

NODO novo_nodo(int16_t oper, const int16_t ent[3], uint32_t tphl, uint32_t tplh) {
    NODO q;
    q.oper = oper;
    for (int j = 0; j < 3; j++) q.ent[j] = ent[j];
    q.presente = 1;
    q.tphl = tphl;
    q.tplh = tplh;
    return q;
}

bool indice_valido(long v, int min) {
    return v >= min && v <= MAX_IND;
}

// A gate kind past 16 bits is no kind: kept as one that evaluates to 2, not
// cut down to a kind it happens to share its low bits with.
int16_t tipo_de(long oper) {
    return oper >= INT16_MIN && oper <= INT16_MAX ? static_cast<int16_t>(oper) : INT16_MIN;
}

// A delay as a 32-bit unsigned long takes it: a number past 2^32 - 1 gives
// 2^32 - 1 (rather than wrapping to a short delay), a negative one within
// that range wraps. Read as a long, so that the sign is still known.
uint32_t atraso_de(long v) {
    const unsigned long m = v >= 0 ? static_cast<unsigned long>(v)
                                   : 0ul - static_cast<unsigned long>(v);  // LONG_MIN too
    if (m > UINT32_MAX) return UINT32_MAX;
    return v >= 0 ? static_cast<uint32_t>(m) : 0u - static_cast<uint32_t>(m);
}

void poe_constantes(Simulador& s) {
    const int16_t zero[3] = {0, 0, 0};
    s.nodos.hash[1] = novo_nodo(0, zero, 0, 0);
    s.nodos.hash[2] = novo_nodo(0, zero, 0, 0);
}

// A table for indices up to `maior` holding the constant nodes alone.
void tabela_nova(Simulador& s, int maior) {
    agenda_limpa(s);
    s.nodos.hash.assign(static_cast<size_t>(maior) + 1, NODO{});
    s.nodos.fan.clear();
    s.nodos.fan_ini.clear();
    grav_limpa(s.grav, maior + 1);
    poe_constantes(s);
}

}  // namespace

void esvazia_tabela(Simulador& s) {
    tabela_nova(s, 2);
    interliga(s);
}

int16_t lecirc(Simulador& s, const std::string& nome) {
    FILE* f = abre_texto(nome);
    if (f == nullptr) {
        con_puts(MSG_ABERTURA);
        return 0;
    }
    struct Registro {
        int16_t ind;
        NODO q;
    };
    std::vector<Registro> regs;
    int maior = 2;
    auto registra = [&](long ind, long oper, const long e[3], long tphl, long tplh) {
        if (!indice_valido(ind, 1) || !indice_valido(e[0], 0) || !indice_valido(e[1], 0) ||
            !indice_valido(e[2], 0)) {
            con_puts(MSG_INDICE);
            return;
        }
        const int16_t ent[3] = {static_cast<int16_t>(e[0]), static_cast<int16_t>(e[1]),
                                static_cast<int16_t>(e[2])};
        regs.push_back(Registro{static_cast<int16_t>(ind),
                                novo_nodo(tipo_de(oper), ent, atraso_de(tphl), atraso_de(tplh))});
        for (long v : {ind, e[0], e[1], e[2]}) maior = v > maior ? static_cast<int>(v) : maior;
    };
    // The whole text, then plain records parsed by hand; from the first one
    // that is not plain, fscanf over the rest gives its exact conversions.
    std::string texto;
    const size_t tamanho = le_texto(f, texto, false);
    const char* const fim = texto.data() + tamanho;  // a NUL
    size_t pos = 0;
    for (;;) {
        const char* i = texto.data() + pos;
        unsigned long v[7];
        bool simples = true;
        for (int k = 0; k < 7 && simples; k++)
            simples =
                decimal_simples(i, k < 5 ? 9 : 18, k < 5, v[k]) && (i == fim ? k == 6 : branco(*i));
        if (!simples) break;
        const long e[3] = {static_cast<long>(v[2]), static_cast<long>(v[3]),
                           static_cast<long>(v[4])};
        // Delays of up to 18 digits, so that a long holds them; longer ones go
        // to fscanf.
        registra(static_cast<long>(v[0]), static_cast<long>(v[1]), e, static_cast<long>(v[5]),
                 static_cast<long>(v[6]));
        pos = static_cast<size_t>(i - texto.data());
    }
    if (pos < tamanho) {
        FILE* resto = fmemopen(texto.data() + pos, tamanho - pos, "r");
        // The fields as wide as the C library reads them, so that no number
        // is cut down into range before it is checked; %ld takes what %lu
        // takes.
        long ind, oper, e[3], tphl, tplh;
        while (resto && fscanf(resto, "%li %li %li %li %li %ld %ld", &ind, &oper, &e[0], &e[1],
                               &e[2], &tphl, &tplh) == 7)
            registra(ind, oper, e, tphl, tplh);
        if (resto) fclose(resto);
    }

    tabela_nova(s, maior);
    for (const Registro& r : regs) s.nodos.hash[r.ind] = r.q;
    poe_constantes(s);  // made last: they replace any record there

    if (!fecha(f)) con_puts(MSG_ABERTURA);
    return 1;
}

void interliga(Simulador& s) {
    std::vector<NODO>& hash = s.nodos.hash;
    const int32_t n = static_cast<int32_t>(hash.size());
    std::vector<int32_t> conta(static_cast<size_t>(n) + 1, 0);
    const int16_t zero[3] = {0, 0, 0};
    for (int32_t i = 1; i < n; i++) {
        if (!hash[i].presente) continue;
        for (int16_t k : hash[i].ent) {
            if (k == 0) continue;
            if (!hash[k].presente) hash[k] = novo_nodo(0, zero, 0, 0);
            conta[k]++;
        }
    }
    std::vector<int32_t>& ini = s.nodos.fan_ini;
    ini.assign(static_cast<size_t>(n) + 1, 0);
    for (int32_t k = 0; k < n; k++) ini[k + 1] = ini[k] + conta[k];
    s.nodos.fan.assign(static_cast<size_t>(ini[n]), 0);
    for (int32_t k = 0; k < n; k++) conta[k] = ini[k];  // next free slot of k
    for (int32_t i = 1; i < n; i++) {
        if (!hash[i].presente) continue;
        for (int16_t k : hash[i].ent)
            if (k != 0) s.nodos.fan[conta[k]++] = static_cast<int16_t>(i);
    }
}
