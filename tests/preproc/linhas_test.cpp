// The description language, line by line: each case is a whole circuit file
// preprocessed in a fresh run, with the netlist, the console and the counter
// it must leave.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "comum.h"
#include "preproc/biblioteca.h"
#include "preproc/mensagens.h"

namespace {

struct CasoLinha {
    const char* nome;
    // A std::string, not a const char*, because two cases hold a NUL byte and are built with an
    // explicit length (20 and 18) to keep the text after it.
    std::string cir;      // the circuit file
    // Each line is output index, gate code, three inputs and two delays. AND2(A,B,S)[5] gives "5 1
    // 3 4 2 5 10": S is 5, A and B are 3 and 4, the spare input is tied to 2 (/1), and the delay
    // left out is 10. A missing pin is 0.
    std::string pre;      // the netlist expected
    std::string console;  // the messages expected
    // The next free index. /0 and /1 hold 1 and 2, so an empty file leaves 3. Labels are numbered
    // even when the gate is unknown: XYZ(A) leaves 4.
    int ultimo_ind;       // the counter after the run
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would show the case as raw bytes.
void PrintTo(const CasoLinha& c, std::ostream* os) {
    *os << c.nome;
}

const std::string GATE = MSG_GATE;
const std::string LABEL_ = MSG_LABEL;

class Linha : public testing::TestWithParam<CasoLinha> {};

TEST_P(Linha, Traduz) {
    const CasoLinha& c = GetParam();
    teste::Arvore a;
    Preproc p;
    teste::Resultado r = teste::roda(a, p, c.cir);
    // Messages do not fail a run: the result is 1 even for an unknown gate or a missing pin.
    EXPECT_EQ(r.r, 1);
    EXPECT_EQ(r.pre, c.pre);
    EXPECT_EQ(r.console, c.console);
    EXPECT_EQ(p.ultimo_ind, c.ultimo_ind);
}

// 25 one-letter labels on an inverter: more than the old 20 parameters.
std::string muitos_parametros() {
    std::string s = "INV(";
    // The std::string around the separator is needed: adding a char to a plain literal would move
    // the pointer instead of appending. A takes 3 and Y 27, hence the expected counter of 28.
    for (char ch = 'A'; ch < 'A' + 25; ch++) s += std::string(ch == 'A' ? "" : ",") + ch;
    return s + ")\n";
}

// Two labels that differ only in their 41st character must get different indices, 3 and 4, so
// names cut at 40 would fail. Braces here would make a two-character string.
const std::string NOME40(40, 'n');

// Delay cases: an empty first delay, as in [,7], is 0, while a second one not given stays 10.
// Flip-flop cases: the six labels of FF7474 take 3 to 8 and its four internal nodes 9 to 12,
// leaving 13; FF7473 adds seven nodes and leaves 16.
INSTANTIATE_TEST_SUITE_P(
    Casos, Linha,
    testing::Values(
        CasoLinha{"inv", "inv(X, Y)\n", "4 5 3 1 1 10 10\n", "", 5},
        CasoLinha{"um_atraso", "AND2(A, B, S)[5]\n", "5 1 3 4 2 5 10\n", "", 6},
        CasoLinha{"so_o_segundo", "AND2(A, B, S)[,7]\n", "5 1 3 4 2 0 7\n", "", 6},
        CasoLinha{"oscilador", "OSCILADOR(CK)[50, 70]\n", "3 7 0 0 0 50 70\n", "", 4},
        CasoLinha{"atraso_negativo", "INV(A,B)[-1,-2]\n", "4 5 3 1 1 4294967295 4294967294\n", "",
                  5},
        CasoLinha{"atraso_como_strtol", "INV(A,B)[\t+7x,y]\nINV(A,B)[99999999999]\n",
                  "4 5 3 1 1 7 0\n4 5 3 1 1 2147483647 10\n", "", 5},
        CasoLinha{"atraso_so_logo_apos_o_parentese", "INV(A,B)x[5]\nINV(A,B)[5,6]x\n",
                  "4 5 3 1 1 10 10\n4 5 3 1 1 5 6\n", "", 5},
        CasoLinha{"sem_fecha_parentese", "INV(A,B\n", "4 5 3 1 1 10 10\n", "", 5},
        CasoLinha{"minusculas_e_espacos", "n a n d 2 ( a , b , c ) [ 1 , 2 ]\n", "5 3 3 4 2 1 2\n",
                  "", 6},
        CasoLinha{"cada_codigo",
                  "AND3(A,B,C,S)\nOR3(A,B,C,S)\nNAND3(A,B,C,S)\nNOR3(A,B,C,S)\n"
                  "OR2(A,B,S)\nNOR2(A,B,S)\nXOR2(A,B,S)\nTRI(A,B,S)\nBUS3(A,B,C,S)\n"
                  "TRIB(A,B,S)\n",
                  "6 1 3 4 5 10 10\n6 2 3 4 5 10 10\n6 3 3 4 5 10 10\n6 4 3 4 5 10 10\n"
                  "6 2 3 4 1 10 10\n6 4 3 4 1 10 10\n6 6 3 4 1 10 10\n6 8 3 4 1 10 10\n"
                  "6 9 3 4 5 10 10\n6 10 3 4 1 10 10\n",
                  "", 7},
        CasoLinha{"ff7474", "FF7474(CK, CL, PR, D, Q, QN)\n",
                  "12 3 5 9 11 10 10\n11 3 4 12 3 10 10\n10 3 11 9 3 10 10\n"
                  "9 3 6 4 10 10 10\n7 3 5 11 8 10 10\n8 3 7 4 10 10 10\n",
                  "", 13},
        CasoLinha{"ff7473", "FF7473(CK, CL, J, K, Q, QN)[3,4]\n",
                  "9 3 3 7 6 3 4\n10 1 5 3 8 3 4\n11 3 4 10 2 3 4\n12 3 15 9 2 3 4\n"
                  "14 3 15 11 2 3 4\n13 3 11 14 2 3 4\n15 3 4 14 9 3 4\n7 3 13 8 2 3 4\n"
                  "8 3 7 12 4 3 4\n",
                  "", 16},
        // Internal nodes come after the line's own labels; missing pins of a
        // flip-flop are 0 without a message.
        CasoLinha{"ff_com_pinos_faltando", "ff7474(CK)\n",
                  "7 3 0 4 6 10 10\n6 3 0 7 3 10 10\n5 3 6 4 3 10 10\n"
                  "4 3 0 0 5 10 10\n0 3 0 6 0 10 10\n0 3 0 0 5 10 10\n",
                  "", 8},
        CasoLinha{"gate_desconhecido", "XYZ(A)\n", "", GATE + "XYZ\n", 4},
        // A NUL byte first on a line (a UTF-16 file has one on every line
        // but the first) leaves the line's text empty; the lines after it count.
        CasoLinha{"linha_que_comeca_com_nul", std::string("INV(A,B)\n\0\nINV(B,C)\n", 20),
                  "4 5 3 1 1 10 10\n6 5 4 1 1 10 10\n", GATE + "\n", 7},
        CasoLinha{"nul_na_ultima_linha", std::string("INV(A,B)\n\0INV(B,C)", 18),
                  "4 5 3 1 1 10 10\n", GATE + "\n", 6},
        CasoLinha{"fim_no_primeiro_caractere", "!\nINV(A,B)\n", "", "", 3},
        CasoLinha{"espaco_antes_do_fim", " !\nINV(A,B)\n", "5 5 4 1 1 10 10\n", GATE + "!\n", 6},
        CasoLinha{"fim_depois_de_linhas", "INV(A,B)\n!INV(B,C)\nINV(C,D)\n", "4 5 3 1 1 10 10\n",
                  "", 5},
        CasoLinha{"poucos_parametros", "AND2(A, B)\n", "0 1 3 4 2 10 10\n", LABEL_, 5},
        CasoLinha{"um_aviso_por_pino", "AND3(A)\n", "0 1 3 0 0 10 10\n", LABEL_ + LABEL_ + LABEL_,
                  4},
        CasoLinha{"parametros_demais", "INV(A,B,C)\n", "4 5 3 1 1 10 10\n", "", 6},
        CasoLinha{"mais_de_vinte_parametros", muitos_parametros(), "4 5 3 1 1 10 10\n", "", 28},
        CasoLinha{"nomes_longos", "XOR2(" + NOME40 + "a," + NOME40 + "b,s)\n", "5 6 3 4 1 10 10\n",
                  "", 6},
        CasoLinha{"linha_sem_parentese", "INV\n", "0 5 3 1 1 10 10\n", LABEL_, 4},
        CasoLinha{"parametro_vazio_e_um_label", "AND2(A,,S)\n", "5 1 3 4 2 10 10\n", "", 6},
        CasoLinha{"caixa_dos_labels_conta", "INV(a,A)\n", "4 5 3 1 1 10 10\n", "", 5},
        CasoLinha{"constantes", "AND2(/1,/0,S)\nINV(S,/0)\n", "3 1 2 1 2 10 10\n1 5 3 1 1 10 10\n",
                  "", 4},
        CasoLinha{"ultima_linha_sem_fim_de_linha", "INV(A,B)\nINV(B,C)",
                  "4 5 3 1 1 10 10\n5 5 4 1 1 10 10\n", "", 6},
        CasoLinha{"ultima_linha_so_comentario", "INV(A,B)\n{fim}", "4 5 3 1 1 10 10\n", "", 5},
        CasoLinha{"linhas_dos_com_comentarios", "{x}\r\nINV(A{entrada\r\n}, B)\r\n\r\n",
                  "4 5 3 1 1 10 10\n", "", 5},
        CasoLinha{"arquivo_vazio", "", "", "", 3}),
    [](const testing::TestParamInfo<CasoLinha>& i) { return std::string(i.param.nome); });

// The text is read as a signed number, clamped to 32 bits and then taken as unsigned: -99999999999
// stops at -2147483648, which becomes 2147483648. A 64-bit long would hold that number unclamped,
// so the limit cannot be left to strtol there.
TEST(LeAtraso, ComoAConversaoDeLong) {
    EXPECT_EQ(le_atraso(""), 0u);
    EXPECT_EQ(le_atraso("-1"), 4294967295u);
    EXPECT_EQ(le_atraso("-99999999999"), 2147483648u);
    EXPECT_EQ(le_atraso(" 12ns"), 12u);
}

}  // namespace

namespace {

// Checks bas_ind against snprintf at the ends of the 16-bit and unsigned 32-bit ranges. The inputs
// come first in the call, but the output and the gate code come first in the text.
TEST(BasInd, MesmosDigitosQueFprintf) {
    struct Caso {
        int16_t e1, e2, e3, s1, oper;
        uint32_t tphl, tplh;
    } casos[] = {
        {3, 1, 1, 4, 5, 10, 10},
        {0, 0, 0, 0, 0, 0, 0},
        {32767, -32768, -1, 32767, 10, 4294967295u, 2147483648u},
        {-7, 2, 1000, 9, 1, 1, 4000000000u},
    };
    for (const Caso& c : casos) {
        char* texto = nullptr;
        size_t tam = 0;
        FILE* f = open_memstream(&texto, &tam);
        ASSERT_NE(f, nullptr);
        bas_ind(f, c.e1, c.e2, c.e3, c.s1, c.oper, c.tphl, c.tplh);
        // The stream must be closed before texto and tam are read, since open_memstream only
        // brings them up to date on a flush or close. The buffer then belongs to the caller, hence
        // the free below.
        fclose(f);
        // Ample room: five numbers of up to 6 characters, two of up to 10, six spaces, the line
        // end and the NUL make 58.
        char esperado[128];
        snprintf(esperado, sizeof esperado, "%i %i %i %i %i %lu %lu\n", c.s1, c.oper, c.e1, c.e2,
                 c.e3, static_cast<unsigned long>(c.tphl), static_cast<unsigned long>(c.tplh));
        // Built with tam, so a stray NUL written by bas_ind would show as a difference.
        EXPECT_EQ(std::string(texto, tam), esperado);
        free(texto);
    }
}

}  // namespace
