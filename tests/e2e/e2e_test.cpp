// End-to-end transcripts. Each folder of casos/ is one case:
//   entrada     what is typed (standard input); none means nothing
//   saida       the exact standard output expected
//   status      the exit status expected (15 when absent)
//   ambiente    optional settings, NAME=value a line
//   exemplo     optional: a folder under data/ (as "examples") whose files are
//               put in the start directory first, so a case runs the shipped copy
//   arquivos/   files put in the start directory before the run
//   esperados/  files the run must leave there, byte for byte
//   programa    optional: the program to run, built beside tarvek (kambroman...)
// "@DIR@" in saida stands for the start directory of the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string le(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string troca(std::string s, const std::string& de, const std::string& para) {
    for (size_t i = 0; (i = s.find(de, i)) != std::string::npos; i += para.size())
        s.replace(i, de.size(), para);
    return s;
}

std::vector<std::string> casos() {
    std::vector<std::string> nomes;
    for (auto& e : fs::directory_iterator(TARVEK_CASOS))
        if (e.is_directory()) nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

std::string aspas(const std::string& s) { return "'" + troca(s, "'", "'\\''") + "'"; }

class Transcricao : public testing::TestWithParam<std::string> {};

TEST_P(Transcricao, SaidaExata) {
    const fs::path caso = fs::path(TARVEK_CASOS) / GetParam();
    const fs::path raiz = fs::temp_directory_path() / ("tarvek_e2e_" + GetParam() + "_" +
                                                       std::to_string(getpid()));
    fs::remove_all(raiz);
    const fs::path dir = raiz / "inicio", dados = raiz / "dados";
    fs::create_directories(dir);
    fs::create_directories(dados);
    if (fs::exists(caso / "exemplo")) {
        std::string nome = le(caso / "exemplo");
        while (!nome.empty() && isspace(static_cast<unsigned char>(nome.back()))) nome.pop_back();
        const fs::path origem = fs::path(TARVEK_CASOS) / "../../../data" / nome;
        ASSERT_TRUE(fs::is_directory(origem)) << origem;
        fs::copy(origem, dir, fs::copy_options::recursive);
    }
    if (fs::exists(caso / "arquivos"))
        fs::copy(caso / "arquivos", dir,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);

    std::string ambiente = "TARVEK_TECLADO=stdin TARVEK_TELA=png TARVEK_HORA=36000 TARVEK_DADOS=" +
                           aspas(dados.string()) + " LPT1=" + aspas((raiz / "LPT1").string());
    if (fs::exists(caso / "ambiente")) {
        std::istringstream linhas(troca(le(caso / "ambiente"), "@BIN@", TARVEK_BINARIOS));
        for (std::string l; std::getline(linhas, l);)
            if (!l.empty()) ambiente += " " + aspas(l);
    }
    const fs::path entrada = fs::exists(caso / "entrada") ? caso / "entrada" : "/dev/null";
    const fs::path saida = raiz / "saida";
    fs::path programa = TARVEK_BIN;
    if (fs::exists(caso / "programa")) {
        std::string nome = le(caso / "programa");
        while (!nome.empty() && isspace(static_cast<unsigned char>(nome.back()))) nome.pop_back();
        programa = programa.parent_path() / nome;
    }
    std::string comando = "cd " + aspas(dir.string()) + " && env " + ambiente + " timeout 120 " +
                          aspas(programa.string()) + " < " + aspas(entrada.string()) + " > " +
                          aspas(saida.string()) + " 2>/dev/null";
    int r = std::system(comando.c_str());
    ASSERT_TRUE(WIFEXITED(r));
    int status = fs::exists(caso / "status") ? std::stoi(le(caso / "status")) : 15;
    EXPECT_EQ(WEXITSTATUS(r), status);
    EXPECT_EQ(le(saida), troca(le(caso / "saida"), "@DIR@", dir.string()));

    if (fs::exists(caso / "esperados"))
        for (auto& e : fs::recursive_directory_iterator(caso / "esperados")) {
            if (!e.is_regular_file()) continue;
            auto rel = fs::relative(e.path(), caso / "esperados");
            ASSERT_TRUE(fs::exists(dir / rel)) << rel;
            EXPECT_EQ(le(dir / rel), le(e.path())) << rel;
        }
    if (!HasFailure()) fs::remove_all(raiz);
}

INSTANTIATE_TEST_SUITE_P(Casos, Transcricao, testing::ValuesIn(casos()),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
