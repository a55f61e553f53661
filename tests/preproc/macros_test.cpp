// Macro calls: files, sections, binding of formals, locals, nesting, errors.
#include <gtest/gtest.h>

#include <string>

#include "comum.h"
#include "platform/diretorio.h"
#include "preproc/mensagens.h"

namespace {

using Cadeia = std::vector<std::pair<std::string, int>>;

const std::string MACRO = MSG_MACRO;

class Macro : public testing::Test {
   protected:
    void mac(const std::string& nome, const std::string& texto) {
        a.escreve(a.c.mac_path, nome, texto);
    }
    teste::Resultado roda(const std::string& cir) { return teste::roda(a, p, cir); }

    teste::Arvore a;
    Preproc p;
};

// X is known at 5 and ultimo_ind is 9: Y and Z take 9 and 10 in the calling
// list, the body's first local takes 11. The body's last line has no line
// end, and the call's own delays are not read.
TEST_F(Macro, LigaOsParametrosAosAtuais) {
    mac("@SOMA.MAC", "XOR2(_P1, _P2, T)\nINV(T, _P3)");
    a.escreve(a.c.cir_path, "@SOMA.MAC", "INV(_P1,_P1)\n");  // not the macro directory
    auto r = roda("BUS3(A, B, X, C, D, E)\n@SOMA(X, Y, Z)[1,2]\n");
    EXPECT_EQ(r.pre, "6 9 3 4 5 10 10\n11 6 5 9 1 10 10\n10 5 11 1 1 10 10\n");
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(teste::cadeia(p.lab_princ.get()), (Cadeia{{"/0", 1},
                                                        {"/1", 2},
                                                        {"A", 3},
                                                        {"B", 4},
                                                        {"X", 5},
                                                        {"C", 6},
                                                        {"D", 7},
                                                        {"E", 8},
                                                        {"Y", 9},
                                                        {"Z", 10}}));
    EXPECT_EQ(p.ultimo_ind, 12);
    EXPECT_EQ(retorna_lab(11, p.lab_princ.get()), nullptr);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

// Each call has its own locals, also one named like a signal of the caller.
TEST_F(Macro, CadaChamadaTemSeusLocais) {
    mac("@M.MAC", "INV(_P1,T)\nINV(T,_P2)\n");
    auto r = roda("INV(A,T)\n@M(A,B)\n@M(C,D)\n");
    EXPECT_EQ(r.pre,
              "4 5 3 1 1 10 10\n"
              "6 5 3 1 1 10 10\n5 5 6 1 1 10 10\n"
              "9 5 7 1 1 10 10\n8 5 9 1 1 10 10\n");
    EXPECT_EQ(p.ultimo_ind, 10);
}

TEST_F(Macro, ConstantesEAtualRepetido) {
    mac("@N.MAC", "AND2(_P1,_P2,_P3)\n");
    auto r = roda("@N(/1, A, S)\n@N(A, A, S)\n");
    EXPECT_EQ(r.pre, "4 1 2 3 2 10 10\n4 1 3 3 2 10 10\n");
    EXPECT_EQ(p.ultimo_ind, 5);
}

// A library file: each section from the line after its header to a '!';
// headers are compared with the line as read (comments out, spaces in).
TEST_F(Macro, BibliotecaDeSecoes) {
    mac("#LIB.MAC",
        "INV\nINV(_P1,_P2)\n!\n"
        "{porta e}AND\nAND2(_P1,_P2,_P3)\n!\n"
        "OR \nOR2(_P1,_P2,_P3)\n!\n"
        "ULTIMA");
    auto r = roda("#LIB(AND, A, B, S)\n#LIB(INV, S, T)\n#LIB(OR, A, B, U)\n#LIB(ULTIMA, V)\n");
    EXPECT_EQ(r.pre, "5 1 3 4 2 10 10\n6 5 5 1 1 10 10\n");
    EXPECT_EQ(r.console,
              MACRO + "OR no arquivo #LIB.MAC\n" + MACRO + "ULTIMA no arquivo #LIB.MAC\n");
    // The refused calls bound nothing: U and V are not signals.
    EXPECT_EQ(retorna_ind("U", p.lab_princ.get()), 0);
    EXPECT_EQ(retorna_ind("V", p.lab_princ.get()), 0);
    EXPECT_EQ(p.ultimo_ind, 7);
}

TEST_F(Macro, ArquivoAusente) {
    auto r = roda("@NADA(A)\nINV(B,C)\n#NADA(S,D)\n");
    EXPECT_EQ(r.console, MACRO + "@NADA.MAC\n" + MACRO + "#NADA.MAC\n");
    EXPECT_EQ(r.pre, "4 5 3 1 1 10 10\n");
    EXPECT_EQ(retorna_ind("A", p.lab_princ.get()), 0);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

// DOS names ignore case: @SOMA.MAC answers for @soma.
TEST_F(Macro, NomeDoArquivoSemCaixa) {
    mac("@SOMA.MAC", "INV(_P1,_P2)\n");
    auto r = roda("@soma(A,B)\n");
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.pre, "4 5 3 1 1 10 10\n");
}

TEST_F(Macro, CorpoTerminaNoPrimeiroFim) {
    mac("@M.MAC", "INV(_P1,_P2)\n!\nXYZ(Q)\n");
    auto r = roda("@M(A,B)\n");
    EXPECT_EQ(r.pre, "4 5 3 1 1 10 10\n");
    EXPECT_EQ(r.console, "");
}

// A formal passed on to an inner call; the inner call's unknown actual is a
// local of the outer body.
TEST_F(Macro, ChamadaAninhada) {
    mac("@EXT.MAC", "@INT(_P1, M)\nINV(M,_P2)\n");
    mac("@INT.MAC", "INV(_P1,_P2)\n");
    auto r = roda("@EXT(A,B)\nINV(B,C)\n");
    EXPECT_EQ(r.pre, "5 5 3 1 1 10 10\n4 5 5 1 1 10 10\n6 5 4 1 1 10 10\n");
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(p.ultimo_ind, 7);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

// Recursion is refused at the nesting limit, once per top-level call, with
// the cycle in the message; every file is closed and the circuit goes on.
TEST_F(Macro, RecursaoTemLimite) {
    mac("@R.MAC", "@R(_P1)\nINV(_P1,X)\n");
    mac("@A.MAC", "@B(_P1)\n");
    mac("@B.MAC", "@A(_P1)\n");
    mac("@D.MAC", "@D(_P1)\n@D(_P1)\n");  // would run 2^64 times unchecked
    int antes = teste::descritores();
    auto r = roda("@R(S)\nINV(S,T)\n@A(S)\n@D(S)\n");
    EXPECT_EQ(r.pre, "4 5 3 1 1 10 10\n");
    EXPECT_EQ(r.console, MACRO + "@R.MAC (recursao: @R.MAC -> @R.MAC)\n" + MACRO +
                             "@A.MAC (recursao: @A.MAC -> @B.MAC -> @A.MAC)\n" + MACRO +
                             "@D.MAC (recursao: @D.MAC -> @D.MAC)\n");
    EXPECT_EQ(teste::descritores(), antes);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

// A chain of distinct macros deeper than the limit is refused too; one just
// at the limit is not.
TEST_F(Macro, AninhamentoProfundo) {
    for (int i = 1; i <= 65; i++)
        mac("@M" + std::to_string(i) + ".MAC",
            i < 65 ? "@M" + std::to_string(i + 1) + "(_P1)\n" : "INV(_P1,Y)\n");
    auto r = roda("@M2(A)\n");
    EXPECT_EQ(r.pre, "4 5 3 1 1 10 10\n");
    EXPECT_EQ(r.console, "");

    r = roda("@M1(A)\n");
    EXPECT_EQ(r.pre, "");
    std::string cadeia;
    for (int i = 1; i <= 65; i++) cadeia += (i > 1 ? " -> @M" : "@M") + std::to_string(i) + ".MAC";
    EXPECT_EQ(r.console, MACRO + "@M65.MAC (mais de 64 niveis: " + cadeia + ")\n");
}

}  // namespace
