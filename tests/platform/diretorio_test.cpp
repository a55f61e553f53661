/*
 * Checks listing by extension, changing directory without regard to case, and finding a data file.
 * That last search tries the starting directory first and then the one named by an environment
 * variable, so its fixture sets up both places and leaves the process in the first.
 */
#include "platform/diretorio.h"

#include <cstdlib>

#include "pasta_temp.h"

namespace {

TEST_F(PastaTemp, ListaArquivosPelaExtensaoSemCaixaEmOrdem) {
    for (const char* n :
         {"b.cmd", "A.CMD", "a.cmd", "Z.Cmd", "c.CIR", "x.cmdx", "cmd", "PASTA.CMD/"})
        cria(n);
    // Order ignores case, so Z.Cmd follows b.cmd, though plain byte order would put it before
    // a.cmd. The directory PASTA.CMD is left out.
    EXPECT_EQ(lista_arquivos(".CMD"),
              (std::vector<std::string>{"A.CMD", "a.cmd", "b.cmd", "Z.Cmd"}));
    EXPECT_EQ(lista_arquivos(".cir"), std::vector<std::string>{"c.CIR"});
    EXPECT_TRUE(lista_arquivos(".MAC").empty());
}

TEST_F(PastaTemp, MudaDirIgnoraCaixaComoODos) {
    cria("CIRC/");
    EXPECT_TRUE(muda_dir("circ"));
    EXPECT_EQ(dir_atual(), pasta + "/CIRC");
    EXPECT_TRUE(muda_dir(pasta));
    EXPECT_FALSE(muda_dir("nada"));
    EXPECT_EQ(dir_atual(), pasta);
}

class AchaDado : public PastaTemp {
   protected:
    void SetUp() override {
        PastaTemp::SetUp();
        const char* d = getenv("TARVEK_DADOS");
        // Copied because setenv below may invalidate the pointer; havia tells an unset variable
        // from an empty one, so TearDown can restore either.
        if (d) salvo = d, havia = true;
        cria("dados/");
        cria("dados/TARVEK.HLP", "instalado");
        cria("inicio/");
        setenv("TARVEK_DADOS", (pasta + "/dados").c_str(), 1);
        std::filesystem::current_path("inicio");
    }
    void TearDown() override {
        if (havia)
            setenv("TARVEK_DADOS", salvo.c_str(), 1);
        else
            unsetenv("TARVEK_DADOS");
        PastaTemp::TearDown();
    }
    std::string salvo;
    bool havia = false;
};

TEST_F(AchaDado, SemNadaNoInicioUsaODiretorioDeDados) {
    EXPECT_EQ(dir_dados(), pasta + "/dados");
    EXPECT_EQ(conteudo(acha_dado("TARVEK.HLP")), "instalado");
    EXPECT_EQ(conteudo(acha_dado("tarvek.hlp")), "instalado");
}

TEST_F(AchaDado, ODiretorioDeInicioVemPrimeiro) {
    cria("tarvek.hlp", "local");
    EXPECT_EQ(acha_dado("TARVEK.HLP"), "tarvek.hlp");
}

TEST_F(AchaDado, UmaPastaComONomeNaoEODado) {
    cria("TARVEK.HLP/");
    EXPECT_EQ(conteudo(acha_dado("TARVEK.HLP")), "instalado");
}

TEST_F(AchaDado, SemODadoEmLugarNenhumNadaAbre) {
    // A name found nowhere still yields a path, but one where no file exists.
    EXPECT_EQ(conteudo(acha_dado("KAMBRO1.TXT")), "");
    EXPECT_FALSE(std::filesystem::exists(acha_dado("KAMBRO1.TXT")));
}

}  // namespace
