/*
 * Tests the random sequence, the clock and the fatal error path. Because a fatal error normally
 * ends the process, it is tested in two ways: the Erro fixture makes it throw and captures the
 * console text in a temporary file, while the ErroMorte tests let it exit in a child process and
 * check the status and what the exit work wrote.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/erro.h"
#include "platform/relogio.h"

namespace {

TEST(Aleat, SequenciaDoGeradorDosCompiladoresDoDos) {
    aleat_semente(1);
    std::vector<int> v;
    for (int i = 0; i < 10; i++) v.push_back(aleat_proximo());
    EXPECT_EQ(v, (std::vector<int>{346, 130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126}));
    aleat_semente(1);
    EXPECT_EQ(aleat_proximo(), 346);  // a seed starts the sequence again
}

TEST(Aleat, FicaEntre0E32767) {
    aleat_semente(0xdeadbeef);
    for (int i = 0; i < 100000; i++) {
        int r = aleat_proximo();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(Relogio, HoraFixadaPelaConfiguracao) {
    // 3723 seconds is 01:02:03. With the variable removed, the real time must stay below the 86400
    // seconds of a day.
    setenv("TARVEK_HORA", "3723", 1);
    EXPECT_EQ(hora_do_dia(), 3723u);
    unsetenv("TARVEK_HORA");
    EXPECT_LT(hora_do_dia(), 86400u);
}

TEST(Relogio, TiquesDesdeOInicioNuncaVoltam) {
    int32_t a = relogio_ticks();
    EXPECT_GE(a, 0);
    EXPECT_GE(relogio_ticks(), a);
}

// The fatal path: its exact text, then the exit work and status 0.
class Erro : public ::testing::Test {
   protected:
    void SetUp() override {
        saida = tmpfile();
        con_desvia(saida);
        erro_lanca(true);
    }
    void TearDown() override {
        // The redirection is undone before the file is closed, so the console never points at a
        // closed file.
        erro_lanca(false);
        con_desvia(nullptr);
        fclose(saida);
    }
    std::string escrito() {
        // Buffered console text has to reach the file before it is read. Reading to the end leaves
        // the position there, so later output is appended.
        con_flush();
        std::string s;
        rewind(saida);
        for (int c; (c = getc(saida)) != EOF;) s.push_back(static_cast<char>(c));
        return s;
    }
    FILE* saida = nullptr;
};

TEST_F(Erro, ImprimeAMensagemELinha) {
    EXPECT_THROW(erro(MSG_MEMORIA, 0), ErroFatal);
    EXPECT_EQ(escrito(), "\n\nErro na alocacao de memoria\n\n\n");
    EXPECT_THROW(erro("x", 12), ErroFatal);
    EXPECT_EQ(escrito(), "\n\nErro na alocacao de memoria\n\n\n\nx\nLinha: 12\n");
}

void avisa_saida() {
    // Goes to stderr because that is the stream EXPECT_EXIT matches against its pattern.
    fputs("terminal restaurado", stderr);
}

TEST(ErroMorte, SaiComStatus0DepoisDoTrabalhoDeSaida) {
    EXPECT_EXIT(
        {
            plat_ao_sair(avisa_saida);
            erro(MSG_MEMORIA, 0);
        },
        ::testing::ExitedWithCode(0), "terminal restaurado");
}

TEST(ErroMorte, PlatSaiDaOStatusPedido) {
    // The anchors make the pattern match the whole output, so a second run of avisa_saida would
    // fail the test.
    EXPECT_EXIT(
        {
            plat_ao_sair(avisa_saida);
            plat_ao_sair(avisa_saida);  // once, however often registered
            plat_sai(15);
        },
        ::testing::ExitedWithCode(15), "^terminal restaurado$");
}

TEST(ErroMorte, FaltaDeMemoriaPassaPorErro) {
    // The installed handler is called directly, which exercises the path without having to exhaust
    // the heap.
    EXPECT_EXIT(
        {
            erro_instala_memoria();
            plat_ao_sair(avisa_saida);
            std::get_new_handler()();  // what operator new calls when the heap is out
        },
        ::testing::ExitedWithCode(0), "terminal restaurado");
}

}  // namespace
