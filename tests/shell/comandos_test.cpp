// The command table and the command line reader.
#include "shell/comandos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/console.h"
#include "shell/sessao.h"

namespace {

// One line and what cmd_proc must make of it: numero is 0 for an unknown name and 29 for an empty
// line. nome ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CasoLinha {
    const char* nome;
    const char* linha;
    int numero;
    const char* parametro;  // the first parameter left for the command
};

class CmdProc : public testing::TestWithParam<CasoLinha> {};

// A line from a command file: echoed, then looked up.
TEST_P(CmdProc, NumeroEParametro) {
    auto s = std::make_unique<Sessao>();
    init_comm(s->comandos);
    strcpy(s->leitor.buffer, GetParam().linha);
    char* eco = nullptr;
    size_t tam = 0;
    FILE* saida = open_memstream(&eco, &tam);
    con_desvia(saida);
    int numero = cmd_proc(*s, 1);
    con_desvia(nullptr);
    // Closing flushes the stream and settles eco, which is then ours to free; the console is
    // turned away first so that it never holds a closed stream.
    fclose(saida);
    EXPECT_EQ(numero, GetParam().numero);
    std::string sem_espacos;
    for (const char* c = GetParam().linha; *c; c++)
        if (*c != ' ') sem_espacos += *c;
    EXPECT_EQ(std::string(eco), "-- " + sem_espacos + "\n");
    free(eco);
    // cmd_proc has already cut off the name and its '(', so the next token is the first parameter:
    // "Vis+(Ab)" leaves "Ab)", read as "Ab".
    le_param(s->leitor, ',', ')');
    EXPECT_STREQ(s->leitor.scratch, GetParam().parametro);
}

// Spaces go before the name is cut, so "ledef x" becomes the single name "ledefx" and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, CmdProc,
    testing::Values(CasoLinha{"maiusculas", "MEM", 14, ""},
                    CasoLinha{"parametro_mantem_caixa", "Vis+(Ab)", 7, "Ab"},
                    CasoLinha{"espaco_antes_do_parentese", "ledef (x)", 3, "x"},
                    CasoLinha{"espacos_em_toda_parte", "l e d e f ( x )", 3, "x"},
                    CasoLinha{"sem_parentese_e_um_nome_so", "ledef x", 0, ""},
                    CasoLinha{"linha_vazia", "", 29, ""}, CasoLinha{"so_espacos", "   ", 29, ""},
                    CasoLinha{"simula_ecoado_sem_espacos", "simula (200)", 4, "200"},
                    CasoLinha{"ultimo_da_tabela", "pause", 30, ""},
                    CasoLinha{"vcd", "VCD(soma)", 31, "soma"},
                    CasoLinha{"png", "png(ondas)", 32, "ondas"},
                    CasoLinha{"tab_faz_parte_do_nome", "\tmem", 0, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(TabelaComandos, NomesNaOrdemDosNumeros) {
    TabelaComandos t;
    init_comm(t);
    // Index 0 is a filler, so that position equals command number; the empty name at 29 is what an
    // empty line finds. The loop needs an entry here for every number up to NUM_COMANDOS.
    const char* nomes[] = {nullptr,  "ledefin",  "preproc", "ledef", "simula",   "tsimula",
                           "vis",    "vis+",     "vislist", "vis-",  "visclear", "tempo",
                           "simset", "simclear", "mem",     "dos",   "mostra",   "setlist",
                           "help",   "sleep",    "dirb",    "dirc",  "exam",     "atraso",
                           "aleat",  "batch",    "apres",   "indet", "cls",      "",
                           "pause",  "vcd",      "png"};
    for (int i = 1; i <= NUM_COMANDOS; i++) {
        EXPECT_STREQ(t.comm[i].nome, nomes[i]) << i;
        EXPECT_EQ(busca_comando(t, nomes[i]), i);
    }
    EXPECT_EQ(busca_comando(t, "Ledef"), 0);  // the lookup itself folds no case
}

}  // namespace
