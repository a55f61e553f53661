// The driver: a whole circuit file into its netlist, the files it cannot
// open, and the refusal of a circuit that needs too many nodes.
#include "preproc/preproc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "comum.h"
#include "platform/diretorio.h"
#include "preproc/mensagens.h"

namespace {

using Cadeia = std::vector<std::pair<std::string, int>>;

// DOS line ends, comments, lower-case names, a macro found ignoring case,
// a library section, a flip-flop, and text after the end mark.
TEST(Preproc, ArquivoInteiro) {
    teste::Arvore a;
    a.escreve(a.c.mac_path, "@MEIO.MAC", "XOR2(_P1,_P2,_P3)\r\nAND2(_P1,_P2,_P4)[2]\r\n");
    a.escreve(a.c.mac_path, "#PORTAS.MAC",
              "e\nAND2(_P1,_P2,_P3)\n!\nou\nOR2(_P1,_P2,X)\nINV(X,N)\nINV(N,_P3)\n!\n");
    a.escreve(a.c.cir_path, "T.PRE", "velho\n");
    Preproc p;
    auto r = teste::roda(a, p,
                         "{ Somador de 1 bit com registro }\r\n"
                         "OSCILADOR(CK)[50,50]\r\n"
                         "@meio(A, B, S1, C1)     {meia soma}\r\n"
                         "#PORTAS(ou, C1, C2, CO)\r\n"
                         "\r\n"
                         "ff7474(CK, /1, /1, S1, Q, QN)[3, 4]\r\n"
                         "inv(Q, QB)\r\n"
                         "!\r\n"
                         "lixo que nunca e lido(\r\n");
    EXPECT_EQ(r.r, 1);
    EXPECT_EQ(r.console, "");
    EXPECT_EQ(r.pre,
              "3 7 0 0 0 50 50\n"
              "6 6 4 5 1 10 10\n"
              "7 1 4 5 2 2 10\n"
              "10 2 7 8 1 10 10\n"
              "11 5 10 1 1 10 10\n"
              "9 5 11 1 1 10 10\n"
              "17 3 2 14 16 3 4\n"
              "16 3 2 17 3 3 4\n"
              "15 3 16 14 3 3 4\n"
              "14 3 6 2 15 3 4\n"
              "12 3 2 16 13 3 4\n"
              "13 3 12 2 15 3 4\n"
              "18 5 12 1 1 10 10\n");
    EXPECT_EQ(teste::cadeia(p.lab_princ.get()), (Cadeia{{"/0", 1},
                                                        {"/1", 2},
                                                        {"CK", 3},
                                                        {"A", 4},
                                                        {"B", 5},
                                                        {"S1", 6},
                                                        {"C1", 7},
                                                        {"C2", 8},
                                                        {"CO", 9},
                                                        {"Q", 12},
                                                        {"QN", 13},
                                                        {"QB", 18}}));
    EXPECT_EQ(p.ultimo_ind, 19);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

// The netlist takes the circuit's name with .PRE; a second run replaces the
// labels of the first.
TEST(Preproc, NomeDaSaidaENovaLista) {
    teste::Arvore a;
    a.escreve(a.c.cir_path, "soma.cir", "INV(A,B)\n");
    a.escreve(a.c.cir_path, "outro.CIR", "INV(C,D)\n");
    Preproc p;
    Leitor l;
    teste::Console con;
    EXPECT_EQ(preproc(p, l, a.c, "soma.cir"), 1);
    EXPECT_EQ(a.le(a.c.cir_path, "soma.PRE"), "4 5 3 1 1 10 10\n");
    EXPECT_EQ(preproc(p, l, a.c, "outro.CIR"), 1);
    EXPECT_EQ(retorna_ind("A", p.lab_princ.get()), 0);
    EXPECT_EQ(retorna_ind("C", p.lab_princ.get()), 3);
}

// Neither file can be used: the message, the previous labels and counter
// kept, and 1 (the caller goes on as after any run).
TEST(Preproc, ArquivosQueNaoAbrem) {
    teste::Arvore a;
    Preproc p;
    teste::roda(a, p, "INV(A,B)\n");
    Leitor l;
    {
        teste::Console con;
        EXPECT_EQ(preproc(p, l, a.c, "NADA.CIR"), 1);
        EXPECT_EQ(con.texto(), MSG_ABERTURA);
    }
    EXPECT_EQ(a.le(a.c.cir_path, "NADA.PRE"), "<ausente>");
    EXPECT_EQ(retorna_ind("B", p.lab_princ.get()), 4);
    EXPECT_EQ(p.ultimo_ind, 5);
    EXPECT_EQ(dir_atual(), a.c.cur_path);

    a.escreve(a.c.cir_path, "U.CIR", "INV(X,Y)\n");
    std::filesystem::create_directory(a.c.cir_path + "/U.PRE");
    int antes = teste::descritores();
    {
        teste::Console con;
        EXPECT_EQ(preproc(p, l, a.c, "U.CIR"), 1);
        EXPECT_EQ(con.texto(), MSG_ABERTURA);
    }
    EXPECT_EQ(teste::descritores(), antes);
    EXPECT_EQ(retorna_ind("X", p.lab_princ.get()), 0);
    EXPECT_EQ(p.ultimo_ind, 5);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

// A netlist that cannot be written whole (a full disk) is not a circuit to
// load: the message, 0, and fresh labels as after a refusal.
TEST(Preproc, NetlistQueNaoSeGrava) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "sem /dev/full";
    teste::Arvore a;
    Preproc p;
    teste::roda(a, p, "INV(A,B)\n");
    a.escreve(a.c.cir_path, "C.CIR", "INV(X,Y)\nINV(Y,Z)\n");
    std::filesystem::create_symlink("/dev/full", a.c.cir_path + "/C.PRE");
    Leitor l;
    int antes = teste::descritores();
    {
        teste::Console con;
        EXPECT_EQ(preproc(p, l, a.c, "C.CIR"), 0);
        EXPECT_EQ(con.texto(), MSG_ABERTURA);
    }
    EXPECT_EQ(teste::descritores(), antes);
    EXPECT_EQ(teste::cadeia(p.lab_princ.get()), (Cadeia{{"/0", 1}, {"/1", 2}}));
    EXPECT_EQ(p.ultimo_ind, 3);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

struct CasoLimite {
    const char* nome;
    int labels;         // labels n0, n1... of the circuit before the tail
    std::string cauda;  // the circuit's last lines
    int esperado;       // preproc's result
};

void PrintTo(const CasoLimite& c, std::ostream* os) {
    *os << c.nome;
}

class Limite : public testing::TestWithParam<CasoLimite> {};

// Oscillators with surplus parameters: `n` labels, no messages.
std::string base(int n) {
    std::string s;
    for (int i = 0; i < n; i += 10) {
        s += "OSCILADOR(";
        for (int k = i; k < i + 10 && k < n; k++) s += (k > i ? ",n" : "n") + std::to_string(k);
        s += ")\n";
    }
    return s;
}

TEST_P(Limite, RecusaSemDeixarNadaVelho) {
    const CasoLimite& c = GetParam();
    teste::Arvore a;
    a.escreve(a.c.mac_path, "@UM.MAC", "INV(_P1,L1)\n");
    a.escreve(a.c.mac_path, "@DOIS.MAC", "INV(_P1,L1)\nINV(L1,L2)\n");
    a.escreve(a.c.cir_path, "T.PRE", "3 5 4 1 1 10 10\n");
    Preproc p;
    int antes = teste::descritores();
    auto r = teste::roda(a, p, base(c.labels) + c.cauda);
    EXPECT_EQ(r.r, c.esperado);
    EXPECT_EQ(teste::descritores(), antes);
    EXPECT_EQ(dir_atual(), a.c.cur_path);
    if (c.esperado == 1) {
        EXPECT_EQ(r.console, "");
        EXPECT_NE(r.pre, "");
        EXPECT_EQ(retorna_ind(("n" + std::to_string(c.labels - 1)).c_str(), p.lab_princ.get()),
                  c.labels + 2);
    } else {
        EXPECT_EQ(r.console, MSG_LIMITE);
        EXPECT_EQ(r.pre, "");
        EXPECT_EQ(teste::cadeia(p.lab_princ.get()), (Cadeia{{"/0", 1}, {"/1", 2}}));
        EXPECT_EQ(p.ultimo_ind, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Limite,
    testing::Values(CasoLimite{"ate_o_ultimo_indice", 32765, "", 1},
                    CasoLimite{"um_label_a_mais", 32765, "INV(n0,novo)\n", 0},
                    CasoLimite{"flip_flop_no_fim", 32761, "FF7474(n0,n1,n2,n3,n4,n5)\n", 1},
                    CasoLimite{"flip_flop_passa", 32762, "FF7474(n0,n1,n2,n3,n4,n5)\n", 0},
                    CasoLimite{"local_de_macro_no_fim", 32764, "@UM(n0)\n", 1},
                    CasoLimite{"local_de_macro_passa", 32764, "@DOIS(n0)\n", 0},
                    CasoLimite{"atual_novo_e_local", 32764, "@UM(novo)\n", 0}),
    [](const testing::TestParamInfo<CasoLimite>& i) { return std::string(i.param.nome); });

// Without cir_path the circuit and its netlist are in the directory the run
// started in, and a macro call leaves the run in mac_path: the refused netlist
// is emptied where it is, and no other is made.
TEST(Preproc, RecusaSemDiretorioDeCircuitos) {
    teste::Arvore a;
    a.c.cir_path += "/nao_existe";
    a.escreve(a.c.mac_path, "@UM.MAC", "INV(_P1,L1)\n");
    a.escreve(a.c.cur_path, "T.CIR", base(32765) + "@UM(n0)\n@UM(n1)\n");
    muda_dir(a.c.cur_path);
    Preproc p;
    Leitor l;
    {
        teste::Console con;
        EXPECT_EQ(preproc(p, l, a.c, "T.CIR"), 0);
        EXPECT_EQ(con.texto(), MSG_LIMITE);
    }
    EXPECT_TRUE(a.le(a.c.cur_path, "T.PRE").empty());
    EXPECT_EQ(a.le(a.c.mac_path, "T.PRE"), "<ausente>");
    EXPECT_EQ(dir_atual(), a.c.cur_path);
}

}  // namespace
