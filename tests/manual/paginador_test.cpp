// The pager: screen pages and prompts, the printed layout, and the failures.
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apoio_visor.h"
#include "platform/impressora.h"

namespace {

const std::string TITULO = "MANUAL DE TESTE";

// One screen of a showing: the title's ending after TITULO, the body lines,
// and the prompts shown on it ('P' continue or stop, 'T' any key).
struct Pagina {
    std::string titulo;
    std::vector<std::string> corpo;
    std::string prompts;
    bool operator==(const Pagina&) const = default;
};
void PrintTo(const Pagina& p, std::ostream* os) {
    *os << "{\"" << p.titulo << "\" [";
    for (auto& l : p.corpo) *os << l << ",";
    *os << "] " << p.prompts << "}";
}

std::vector<Pagina> paginas(const std::string& saida) {
    const std::string limpa = "\x1b[H\x1b[2J", corpo = "MENSAGEM: \x1b[3;1H";
    std::vector<Pagina> r;
    for (size_t i = saida.find(limpa); i != std::string::npos;) {
        const size_t fim = saida.find(limpa, i + 1);
        const std::string tela = saida.substr(i + limpa.size(), fim - i - limpa.size());
        Pagina p;
        p.titulo = tela.substr(TITULO.size(), tela.find("\x1b[1;75H") - TITULO.size());
        const size_t a = tela.find(corpo) + corpo.size();
        const std::string texto = tela.substr(a, tela.find("\x1b[25;11H", a) - a);
        for (size_t j = 0, k; (k = texto.find("\r\n", j)) != std::string::npos; j = k + 2)
            p.corpo.push_back(texto.substr(j, k - j));
        for (size_t j = 0; j < tela.size(); j++) {
            if (tela.compare(j, 7, "TECLE  ") == 0) p.prompts += 'P';
            if (tela.compare(j, 8, "DIGITE Q") == 0) p.prompts += 'T';
        }
        r.push_back(p);
        i = fim;
    }
    return r;
}

std::vector<std::string> mais(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CasoTela {
    const char* nome;
    std::string texto;
    std::string teclas;
    std::vector<Pagina> esperado;
};

const std::string CONT = " (Cont.)";
const std::string A80(80, 'a');

class Tela : public VisorTeste, public ::testing::WithParamInterface<CasoTela> {};

TEST_P(Tela, PaginasEPrompts) {
    const CasoTela& c = GetParam();
    const std::string arquivo = cria("T.TXT", c.texto);
    teclas(c.teclas);
    const std::string saida = saida_de([&] { mostra_manual(arquivo, TITULO); });
    EXPECT_EQ(paginas(saida), c.esperado);
    EXPECT_EQ(tec_espia(), 0) << "keys left unread";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Tela,
    ::testing::Values(
        CasoTela{"Trinta",
                 linhas_arquivo(1, 30),
                 "\rx",
                 {{"", linhas(1, 21), "P"}, {CONT, linhas(22, 30), "T"}}},
        CasoTela{
            "VinteEUma", linhas_arquivo(1, 21), "\rx", {{"", linhas(1, 21), "P"}, {CONT, {}, "T"}}},
        CasoTela{"QuarentaEDuas",
                 linhas_arquivo(1, 42),
                 "  x",
                 {{"", linhas(1, 21), "P"}, {CONT, linhas(22, 42), "P"}, {CONT, {}, "T"}}},
        CasoTela{"PaCedo",
                 "L1\r\nL2\r\n.pa\r\nL3\r\n",
                 "\rx",
                 {{"", linhas(1, 2), "P"}, {CONT, linhas(3, 3), "T"}}},
        CasoTela{"ParaCedo", linhas_arquivo(1, 30), "P", {{"", linhas(1, 21), "P"}}},
        CasoTela{"PaNaUltimaPagina", linhas_arquivo(1, 21), "px", {{"", linhas(1, 21), "PT"}}},
        CasoTela{"Vazio", "", "x", {{"", {""}, "T"}}},
        CasoTela{"SemFimDeLinha", "L1\r\nL2", "x", {{"", linhas(1, 2), "T"}}},
        CasoTela{"LinhaLongaCortada",
                 std::string(100, 'a') + "\r\nL2\r\n",
                 "x",
                 {{"", {A80, "L2"}, "T"}}},
        CasoTela{
            "SoCrSoLfECrLf", "L1\rL2\r\nL3\nL4\r\r\n", "x", {{"", mais(linhas(1, 4), {""}), "T"}}},
        CasoTela{"Ctrl-ZTermina", "L1\r\nL2\r\n\x1aL3\r\n", "x", {{"", linhas(1, 2), "T"}}},
        // Control bytes show their pictures; an Esc or a form feed never reaches
        // the terminal to wipe or move the frame. The bell and backspace act.
        CasoTela{"ControlesComoFiguras",
                 std::string("A\tB\fC\x1b[2JD\x7f\x01") + '\0' + "E\a\bF\r\n",
                 "x",
                 {{"", {"A\u25cbB\u2640C\u2190[2JD\u2302\u263a E\a\bF"}, "T"}}}),
    [](const auto& info) {
        std::string n = info.param.nome;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The manuals delivered with the viewers: each part between ".pa" lines fills
// one screen, so no page holds only the lines a part spilled over.
TEST_F(VisorTeste, ManuaisEntreguesUmaPartePorTela) {
    for (const char* nome : {"KAMBRO1.TXT", "KAMBRO2.TXT", "DULPEN.TXT", "GRESTA.TXT"}) {
        const std::string texto = le(std::string(TARVEK_FONTE) + "/data/manuais/" + nome);
        ASSERT_FALSE(texto.empty()) << nome;
        std::vector<Pagina> esperado(1, {"", {}, "P"});
        for (size_t i = 0, fim; (fim = texto.find("\r\n", i)) != std::string::npos; i = fim + 2) {
            const std::string linha = texto.substr(i, fim - i);
            if (linha == ".pa")
                esperado.push_back({CONT, {}, "P"});
            else
                esperado.back().corpo.push_back(linha);
        }
        esperado.back().prompts = "T";
        teclas(std::string(esperado.size() - 1, '\r') + "x");
        const std::string saida = saida_de([&] { mostra_manual(cria(nome, texto), TITULO); });
        EXPECT_EQ(paginas(saida), esperado) << nome;
    }
}

// A printed page: its lines, the empty ones up to 58, an empty line, the footer.
std::string folha(const std::vector<std::string>& texto, int numero) {
    std::string s;
    for (auto& l : texto) s += l + "\r\n";
    for (size_t i = texto.size(); i < 58; i++) s += "\r\n";
    return s + "\r\n" + std::string(30, ' ') + "Pagina " + std::to_string(numero) + "\r\n";
}

struct CasoPapel {
    const char* nome;
    std::string texto;
    std::string esperado;
};

class Papel : public VisorTeste, public ::testing::WithParamInterface<CasoPapel> {};

TEST_P(Papel, Folhas) {
    const CasoPapel& c = GetParam();
    const std::string arquivo = cria("T.TXT", c.texto);
    setenv("LPT1", (pasta + "/impresso").c_str(), 1);
    saida_video = false;
    const std::string tela = saida_de([&] {
        imp_abre();
        mostra_manual(arquivo, TITULO);
        imp_fecha();
    });
    EXPECT_EQ(le(pasta + "/impresso"), c.esperado);
    EXPECT_NE(tela.find("\x1b[25;11H\a\xc2\xbb ENVIANDO TEXTO"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Papel,
    ::testing::Values(
        CasoPapel{"Dez", linhas_arquivo(1, 10), folha(linhas(1, 10), 1)},
        CasoPapel{"CinquentaEOito", linhas_arquivo(1, 58),
                  folha(linhas(1, 58), 1) + "\f" + folha({}, 2)},
        CasoPapel{"CinquentaENove", linhas_arquivo(1, 59),
                  folha(linhas(1, 58), 1) + "\f" + folha({"L59"}, 2)},
        CasoPapel{"PaNoComeco", ".pa\r\nL1\r\n", folha({}, 1) + "\f" + folha({"L1"}, 2)},
        CasoPapel{"PaNoMeio", "L1\r\n.pa\r\nL2", folha({"L1"}, 1) + "\f" + folha({"L2"}, 2)},
        CasoPapel{"Vazio", "", folha({}, 1)},
        CasoPapel{"LinhaLongaCortada", std::string(81, 'a') + "b\r\n", folha({A80}, 1)}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(VisorTeste, RodapeDaFolha) {
    const std::string arquivo = cria("T.TXT", "X\r\n");
    setenv("LPT1", (pasta + "/impresso").c_str(), 1);
    saida_video = false;
    saida_de([&] {
        imp_abre();
        mostra_manual(arquivo, TITULO);
        mostra_manual(arquivo, TITULO);  // numbered from 1 again, no form feed between
        imp_fecha();
    });
    const std::string papel = le(pasta + "/impresso");
    const std::string rodape = "\r\n\r\n                              Pagina 1\r\n";
    EXPECT_EQ(conta(papel, rodape), 2u);
    EXPECT_EQ(papel.find('\f'), std::string::npos);
    EXPECT_EQ(papel.size() % 2, 0u);
    EXPECT_EQ(papel.substr(papel.size() - rodape.size()), rodape);
}

// A file as the printer is emptied by a printing, not by a run that prints
// nothing: the last run's printing stays until the next one.
TEST_F(VisorTeste, ArquivoDaImpressoraSoEsvaziadoAoImprimir) {
    cria("KAMBRO1.TXT", "X\r\n");
    const std::string impresso = cria("impresso", "DA VEZ ANTERIOR\r\n");
    setenv("LPT1", impresso.c_str(), 1);
    teclas("2x4");  // entry 2 on the screen, then FIM
    saida_de([] { EXPECT_EQ(manual_main(Visor::kambro), 0); });
    EXPECT_EQ(le(impresso), "DA VEZ ANTERIOR\r\n");
    teclas("12224");  // the printer, entry 2 printed twice, FIM
    saida_de([] { EXPECT_EQ(manual_main(Visor::kambro), 0); });
    EXPECT_EQ(le(impresso), folha({"X"}, 1) + folha({"X"}, 1));
}

// What the screen shows when the viewer ends with erro_es, and its status.
std::string termina(const std::function<void()>& f, int* status) {
    return saida_de([&] {
        try {
            f();
            *status = -1;
        } catch (const FimVisor& fim) {
            *status = fim.status;
        }
    });
}

TEST_F(VisorTeste, ArquivoQueNaoAbreDaErroEsComONome) {
    std::filesystem::create_directory(pasta + "/PASTA.TXT");  // in the data directory
    for (const std::string nome : {"NAOHA.TXT", "PASTA.TXT"}) {
        int status;
        const std::string tela = termina([&] { mostra_manual(nome, TITULO); }, &status);
        EXPECT_EQ(status, 0) << nome;
        EXPECT_EQ(tela, "\x1b[H\x1b[2J" + tela_erro_es(nome)) << nome;
    }
}

TEST_F(VisorTeste, ManualAchadoNaPastaDeDados) {
    cria("DADO.TXT", "DO DADO\r\n");  // the fixture's data directory
    teclas("x");
    const std::string tela = saida_de([] { mostra_manual("DADO.TXT", TITULO); });
    EXPECT_NE(tela.find("\x1b[3;1HDO DADO\r\n"), std::string::npos);
}

// A printer that fails: a text line it does not take ends with VERIFIQUE A
// IMPRESSORA (status 0), a blank line (a page break first in the text makes
// them first) with the standard report (status 1). One that cannot be opened
// fails at its first write. The spooler takes the whole text, then fails: one
// that leaves early makes either a text line fail or a blank line after it,
// as it happens.
TEST_F(VisorTeste, ImpressoraQueFalhaDizOQueFalhou) {
    const std::string verifique = "\x1b[H\x1b[2J" + tela_erro_es("VERIFIQUE A IMPRESSORA");
    const std::string em_branco = "Erro de entrada/saida: escrita na impressora\r\n";
    struct Caso {
        std::string texto, lpt;
        int status;
        const std::string& tela;
    };
    const Caso casos[] = {
        {"X\r\n", pasta + "/nao/ha", 0, verifique},
        {"X\r\n", "|cat > /dev/null; exit 3", 0, verifique},
        {".pa\r\nL1\r\n", pasta + "/nao/ha", 1, em_branco},
        {".pa\r\nL1\r\n", "/dev/full", 1, em_branco},
    };
    saida_video = false;
    for (const Caso& c : casos) {
        const std::string arquivo = cria("T.TXT", c.texto);
        setenv("LPT1", c.lpt.c_str(), 1);
        int status;
        const std::string tela = termina(
            [&] {
                imp_abre();
                mostra_manual(arquivo, TITULO);
            },
            &status);
        imp_fecha();
        EXPECT_EQ(status, c.status) << c.lpt << " " << c.texto;
        EXPECT_NE(tela.find(c.tela), std::string::npos) << c.lpt << " " << c.texto;
    }
}

// The spooler's command runs with SIGPIPE as a shell leaves it, so that in
// "a | b" a stage whose reader is gone ends instead of writing on.
TEST_F(VisorTeste, SpoolerNaoHerdaSigpipeIgnorado) {
    struct sigaction normal {
    }, antes{};
    normal.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &normal, &antes);
    const std::string arquivo = cria("T.TXT", "X\r\n");
    const std::string sinais = pasta + "/sinais";
    setenv("LPT1", ("|cat > /dev/null; grep SigIgn /proc/self/status > " + sinais).c_str(), 1);
    saida_video = false;
    saida_de([&] {
        imp_abre();
        mostra_manual(arquivo, TITULO);
        imp_fecha();
    });
    sigaction(SIGPIPE, &antes, nullptr);
    const std::string linha = le(sinais);  // "SigIgn:\t<hex mask>\n"
    ASSERT_EQ(linha.rfind("SigIgn:", 0), 0u) << linha;
    const unsigned long long ignorados = std::stoull(linha.substr(7), nullptr, 16);
    EXPECT_EQ(ignorados & (1ull << (SIGPIPE - 1)), 0u) << linha;
}

TEST_F(VisorTeste, SpoolerRecebeCadaImpressaoComoUmTrabalho) {
    const std::string arquivo = cria("T.TXT", "X\r\n");
    const std::string trabalhos = pasta + "/trabalhos";
    setenv("LPT1", ("|cat > \"$(mktemp " + pasta + "/job.XXXX)\"; echo >> " + trabalhos).c_str(),
           1);
    saida_video = false;
    saida_de([&] {
        imp_abre();
        mostra_manual(arquivo, TITULO);
        mostra_manual(arquivo, TITULO);
        imp_fecha();
    });
    EXPECT_EQ(le(trabalhos), "\n\n");
    int jobs = 0;
    for (auto& e : std::filesystem::directory_iterator(pasta))
        if (e.path().filename().string().rfind("job.", 0) == 0) {
            EXPECT_EQ(le(e.path()), folha({"X"}, 1));
            jobs++;
        }
    EXPECT_EQ(jobs, 2);
}

}  // namespace
