#include "preproc/biblioteca.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "preproc/macros.h"
#include "preproc/mensagens.h"

namespace {

// Pins of a library entry: a parameter position, or one of these.
enum : int8_t {
    CONST0 = -1,  // the label "/0"
    CONST1 = -2,  // the label "/1"
};

// A single-gate ("simples") library entry, written through basicos: its
// pins by parameter position.
struct Simples {
    int16_t oper;
    int8_t e1, e2, e3, s1;
};

// Positions 0 to 15 of the library; OSCILADOR (10) and the flip-flops (11,
// 12) are written by index and have no row here (oper 0).
const char* const NOMES[NUM_BIBLIO] = {"AND3",   "OR3",  "NAND3", "NOR3", "AND2",      "OR2",
                                       "NAND2",  "NOR2", "INV",   "XOR2", "OSCILADOR", "FF7474",
                                       "FF7473", "TRI",  "BUS3",  "TRIB"};
constexpr int POS_OSCILADOR = 10, POS_FF7474 = 11, POS_FF7473 = 12;

const Simples SIMPLES[NUM_BIBLIO] = {
    {OP_AND3, 0, 1, 2, 3},           // AND3
    {OP_OR3, 0, 1, 2, 3},            // OR3
    {OP_NAND3, 0, 1, 2, 3},          // NAND3
    {OP_NOR3, 0, 1, 2, 3},           // NOR3
    {OP_AND3, 0, 1, CONST1, 2},      // AND2
    {OP_OR3, 0, 1, CONST0, 2},       // OR2
    {OP_NAND3, 0, 1, CONST1, 2},     // NAND2
    {OP_NOR3, 0, 1, CONST0, 2},      // NOR2
    {OP_INV, 0, CONST0, CONST0, 1},  // INV
    {OP_XOR2, 0, 1, CONST0, 2},      // XOR2
    {0, 0, 0, 0, 0},                 // OSCILADOR
    {0, 0, 0, 0, 0},                 // FF7474
    {0, 0, 0, 0, 0},                 // FF7473
    {OP_TRI, 0, 1, CONST0, 2},       // TRI
    {OP_BUS3, 0, 1, 2, 3},           // BUS3
    {OP_TRIB, 0, 1, CONST0, 2},      // TRIB
};

// Pins of a flip-flop gate ("porta"): a parameter position 0 to 5, internal
// node U+k written INT(k), or UM ("one"): the constant 1 written as its index.
constexpr int8_t INT(int k) {
    return static_cast<int8_t>(10 + k);
}
constexpr int8_t UM = 99;

struct PortaFF {
    int8_t s1;
    int16_t oper;
    int8_t e1, e2, e3;
};

// FF7474 (clock, clear, preset, D, Q, QN): six NAND3 on U..U+3.
const PortaFF FF7474[] = {
    {INT(3), OP_NAND3, 2, INT(0), INT(2)}, {INT(2), OP_NAND3, 1, INT(3), 0},
    {INT(1), OP_NAND3, INT(2), INT(0), 0}, {INT(0), OP_NAND3, 3, 1, INT(1)},
    {4, OP_NAND3, 2, INT(2), 5},           {5, OP_NAND3, 4, 1, INT(1)},
};

// FF7473 (clock, clear, J, K, Q, QN): master-slave JK on U..U+6.
const PortaFF FF7473[] = {
    {INT(0), OP_NAND3, 0, 4, 3},
    {INT(1), OP_AND3, 2, 0, 5},
    {INT(2), OP_NAND3, 1, INT(1), UM},
    {INT(3), OP_NAND3, INT(6), INT(0), UM},
    {INT(5), OP_NAND3, INT(6), INT(2), UM},
    {INT(4), OP_NAND3, INT(2), INT(5), UM},
    {INT(6), OP_NAND3, 1, INT(5), INT(0)},
    {4, OP_NAND3, INT(4), 5, UM},
    {5, OP_NAND3, 4, INT(3), 1},
};

// The parameter at a position; nullptr past the line's last one.
const char* parametro(const Preproc& p, int pos) {
    return pos < static_cast<int>(p.param.size()) ? p.param[pos].c_str() : nullptr;
}

const char* pino(const Preproc& p, int8_t pos) {
    if (pos == CONST0) return "/0";
    if (pos == CONST1) return "/1";
    return parametro(p, pos);
}

template <size_t N>
void flip_flop(const Preproc& p, FILE* fl_sai, const PortaFF (&portas)[N], int internos,
               uint32_t tphl, uint32_t tplh, const Labels& top_label, int16_t& ultimo_ind) {
    int16_t u = reserva_nos(ultimo_ind, internos);
    auto ind = [&](int8_t pos) -> int16_t {
        if (pos == UM) return 2;
        if (pos >= INT(0)) return static_cast<int16_t>(u + (pos - INT(0)));
        return retorna_ind(parametro(p, pos), &top_label);
    };
    for (const PortaFF& g : portas)
        bas_ind(fl_sai, ind(g.e1), ind(g.e2), ind(g.e3), ind(g.s1), g.oper, tphl, tplh);
}

// One line of a description, already in l.buffer.
void traduz(Preproc& p, Leitor& l, const Caminhos& c, FILE* saida, Labels& top_label,
            std::string& gate) {
    tira_espaco(l);
    le_param(l, '(', '(');
    gate = l.scratch;
    if (gate[0] == '@' || gate[0] == '#') {
        expand_macro(p, l, c, gate, top_label, saida);
        return;
    }
    p.param.clear();
    int ultimo;
    do {
        ultimo = le_param(l, ',', ')');
        p.param.emplace_back(l.scratch);
        put_label(l.scratch, top_label, p.ultimo_ind);
    } while (ultimo == 0);

    uint32_t tphl = ATRASO_PADRAO, tplh = ATRASO_PADRAO;
    if (l.lin_process[0] == '[') {
        memmove(l.lin_process, l.lin_process + 1, strlen(l.lin_process));
        ultimo = le_param(l, ',', ']');
        tphl = le_atraso(l.scratch);
        if (ultimo == 0) {
            le_param(l, ',', ']');
            tplh = le_atraso(l.scratch);
        }
    }
    processa(p, saida, gate, tphl, tplh, top_label);
}

}  // namespace

void init_biblio(Preproc& p) {
    for (int i = 0; i < NUM_BIBLIO; i++) p.biblio[i] = NOMES[i];
}

uint32_t le_atraso(const char* texto) {
    long long v = strtoll(texto, nullptr, 10);
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    return static_cast<uint32_t>(static_cast<int32_t>(v));
}

namespace {

// printf's "%lu" and "%i" digits.
char* poe_decimal(char* p, unsigned long v) {
    char inverso[24];
    int n = 0;
    do {
        inverso[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) *p++ = inverso[--n];
    return p;
}

char* poe_inteiro(char* p, int v) {
    if (v < 0) {
        *p++ = '-';
        return poe_decimal(p, 0ul - static_cast<unsigned long>(static_cast<long>(v)));
    }
    return poe_decimal(p, static_cast<unsigned long>(v));
}

}  // namespace

void bas_ind(FILE* fl_sai, int16_t e1, int16_t e2, int16_t e3, int16_t s1, int16_t oper,
             uint32_t tphl, uint32_t tplh) {
    // "%i %i %i %i %i %lu %lu\n" by hand: a circuit of thousands of gates
    // writes as many lines, and fprintf's parsing of its format is most of
    // their cost.
    char linha[96];
    char* p = linha;
    for (int v : {s1, oper, e1, e2, e3}) {
        p = poe_inteiro(p, v);
        *p++ = ' ';
    }
    p = poe_decimal(p, tphl);
    *p++ = ' ';
    p = poe_decimal(p, tplh);
    *p++ = '\n';
    fwrite(linha, 1, static_cast<size_t>(p - linha), fl_sai);
}

void basicos(FILE* fl_sai, const char* e1, const char* e2, const char* e3, const char* s1,
             int16_t oper, uint32_t tphl, uint32_t tplh, const Labels& top_label) {
    int16_t ind[4];
    const char* nomes[4] = {e1, e2, e3, s1};
    for (int i = 0; i < 4; i++) {
        ind[i] = retorna_ind(nomes[i], &top_label);
        if (ind[i] == 0) con_puts(MSG_LABEL);
    }
    bas_ind(fl_sai, ind[0], ind[1], ind[2], ind[3], oper, tphl, tplh);
}

void processa(Preproc& p, FILE* fl_sai, std::string& gate, uint32_t tphl, uint32_t tplh,
              Labels& top_label) {
    for (char& ch : gate)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    int pos = 0;
    while (pos < NUM_BIBLIO && (!p.biblio[pos] || gate != p.biblio[pos])) pos++;
    switch (pos) {
        case NUM_BIBLIO:
            con_puts(MSG_GATE);
            con_printf(FMT_GATE, gate.c_str());
            break;
        case POS_OSCILADOR:
            bas_ind(fl_sai, 0, 0, 0, retorna_ind(parametro(p, 0), &top_label), OP_OSCILADOR, tphl,
                    tplh);
            break;
        case POS_FF7474:
            flip_flop(p, fl_sai, FF7474, 4, tphl, tplh, top_label, p.ultimo_ind);
            break;
        case POS_FF7473:
            flip_flop(p, fl_sai, FF7473, 7, tphl, tplh, top_label, p.ultimo_ind);
            break;
        default: {
            const Simples& g = SIMPLES[pos];
            basicos(fl_sai, pino(p, g.e1), pino(p, g.e2), pino(p, g.e3), pino(p, g.s1), g.oper,
                    tphl, tplh, top_label);
        }
    }
}

void leitura(Preproc& p, Leitor& l, const Caminhos& c, FILE* entrada, FILE* saida,
             Labels& top_label, std::string& gate) {
    for (;;) {
        int fim = le_buffer(l, entrada);
        // An empty line comes back only at the end of the file; a line that
        // begins with a NUL byte is a line (its text reads as empty).
        if ((fim && l.lidos == 0) || l.buffer[0] == '!') break;
        traduz(p, l, c, saida, top_label, gate);
        if (p.abandona) {
            if (!p.macros.empty()) break;  // inside the refused chain: unwind
            p.abandona = false;            // back at the top level
        }
        if (fim) break;
    }
}
