// The tokenizer: line reading from files, space removal and token cutting.
#include "shell/leitor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/arquivo.h"

namespace {

using Linhas = std::vector<std::pair<std::string, int>>;

struct CasoArquivo {
    const char* nome;
    std::string conteudo;
    Linhas esperadas;  // each call's buffer and result, up to the one that gives 1
};

// Reads a file as the command files and circuits are read: DOS text mode.
Linhas le_todas(const std::string& conteudo) {
    // mkstemp writes the real name over the X's, so this must be a writable array; the opening and
    // the unlink below use the result.
    char modelo[] = "/tmp/tarvek_leitorXXXXXX";
    int fd = mkstemp(modelo);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, conteudo.data(), conteudo.size()), static_cast<ssize_t>(conteudo.size()));
    close(fd);
    FILE* f = abre_texto(modelo);
    EXPECT_NE(f, nullptr);
    Leitor l;
    Linhas lidas;
    // The cap ends the reading even if le_buffer never gives 1; the list then differs from the
    // expected one and the test fails.
    for (int i = 0; i < 50; i++) {
        int r = le_buffer(l, f);
        // Stored before the check for 1, since the last call can still bring text: a final "b"
        // with no line end comes together with the 1.
        lidas.emplace_back(l.buffer, r);
        if (r == 1) break;
    }
    fecha(f);
    unlink(modelo);
    return lidas;
}

class LeBuffer : public testing::TestWithParam<CasoArquivo> {};

TEST_P(LeBuffer, LinhasEResultados) {
    EXPECT_EQ(le_todas(GetParam().conteudo), GetParam().esperadas);
}

const std::string L99(99, 'x');

// A call takes at most 99 characters, so 150 come as 99 and 51, and the line end after them makes
// no empty entry. Blank lines and lines holding only a comment are skipped, and Ctrl-Z counts as
// the end of the file.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeBuffer,
    testing::Values(
        CasoArquivo{"comentario_em_duas_linhas", "a\n\n{c\nd}\nb", {{"a", 0}, {"b", 1}}},
        CasoArquivo{"ultima_linha_com_fim", "x\n", {{"x", 0}, {"", 1}}},
        CasoArquivo{"arquivo_vazio", "", {{"", 1}}},
        CasoArquivo{"linhas_vazias_seguidas", "\n\n{}\n\n{z}\na\n", {{"a", 0}, {"", 1}}},
        CasoArquivo{"linha_de_99", L99 + "\nb\n", {{L99, 0}, {"b", 0}, {"", 1}}},
        CasoArquivo{"linha_de_150",
                    std::string(150, 'y') + "\n",
                    {{std::string(99, 'y'), 0}, {std::string(51, 'y'), 0}, {"", 1}}},
        CasoArquivo{"cr_lf", "a\r\nb\r\n", {{"a", 0}, {"b", 0}, {"", 1}}},
        CasoArquivo{"ctrl_z_termina",
                    "a\nb\x1a"
                    "c\n",
                    {{"a", 0}, {"b", 1}}},
        CasoArquivo{"comentario_no_meio", "ab{x}cd\n", {{"abcd", 0}, {"", 1}}},
        CasoArquivo{"comentario_sem_fim", "a\n{nunca fecha", {{"a", 0}, {"", 1}}},
        // The '{' costs one read of the 99; the group itself costs none.
        CasoArquivo{"chave_conta_uma_leitura",
                    std::string(98, 'k') + "{xx}yz\n",
                    {{std::string(98, 'k'), 0}, {"yz", 0}, {"", 1}}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TiraEspaco, SoEspacosSaem) {
    Leitor l;
    // tira_espaco reads buffer and leaves its result in lin_process, where le_param cuts its
    // tokens.
    strcpy(l.buffer, " vis+ (\ta , b) ");
    tira_espaco(l);
    EXPECT_STREQ(l.lin_process, "vis+(\ta,b)");
}

TEST(LeParam, VirgulasSeguidasEFim) {
    Leitor l;
    strcpy(l.lin_process, "a,,b)");
    // The result tells what ended the token: 0 for ',', 1 for ')' or the end of the line. Once the
    // line is used up, further calls keep giving an empty token and 1.
    const std::vector<std::pair<std::string, int>> esperados = {
        {"a", 0}, {"", 0}, {"b", 1}, {"", 1}, {"", 1}};
    for (const auto& [token, resultado] : esperados) {
        EXPECT_EQ(le_param(l, ',', ')'), resultado);
        EXPECT_EQ(std::string(l.scratch), token);
    }
}

TEST(LeParam, MesmoDelimitadorDaSempreUm) {
    Leitor l;
    strcpy(l.lin_process, "ledef(x)");
    EXPECT_EQ(le_param(l, '(', '('), 1);
    EXPECT_STREQ(l.scratch, "ledef");
    EXPECT_STREQ(l.lin_process, "x)");
}

TEST(LeParam, TokenDaLinhaInteira) {
    Leitor l;
    // With the terminator this takes TAM_LINHA + 1 bytes, which lin_process and scratch must both
    // hold.
    std::string longo(TAM_LINHA, 'n');
    strcpy(l.lin_process, longo.c_str());
    EXPECT_EQ(le_param(l, ',', ')'), 1);
    EXPECT_EQ(std::string(l.scratch), longo);  // nothing is cut
    EXPECT_STREQ(l.lin_process, "");
}

}  // namespace
