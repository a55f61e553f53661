// File name forming.
#include "preproc/nomes.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct CasoNome {
    const char* nome;
    // The same extension is given twice, bare here and with its dot in pext.
    const char* ext;
    const char* pext;
    const char* esperado;
};

void PrintTo(const CasoNome& c, std::ostream* os) {
    *os << c.nome;
}

class MudaNome : public testing::TestWithParam<CasoNome> {};

TEST_P(MudaNome, Forma) {
    const CasoNome& c = GetParam();
    EXPECT_EQ(muda_nome(c.nome, c.ext, c.pext), c.esperado);
}

// A name is cut at its first dot, not its last: X.Y.Z gives X.PRE. A slash has no special meaning,
// so in dir.v1/x the directory's dot is the one that counts and the result is dir.PRE. An empty
// name gives the extension alone, letter case is kept, and long names are not shortened to eight
// characters.
INSTANTIATE_TEST_SUITE_P(Casos, MudaNome,
                         testing::Values(CasoNome{"X", "PRE", ".PRE", "X.PRE"},
                                         CasoNome{"X.CIR", "PRE", ".PRE", "X.PRE"},
                                         CasoNome{"X.Y.Z", "PRE", ".PRE", "X.PRE"},
                                         CasoNome{"teste.", "CMD", ".CMD", "teste.CMD"},
                                         CasoNome{"", "CMD", ".CMD", ".CMD"},
                                         CasoNome{"soma.cir", "CIR", ".CIR", "soma.CIR"},
                                         CasoNome{"@soma", "MAC", ".MAC", "@soma.MAC"},
                                         CasoNome{"dir.v1/x", "PRE", ".PRE", "dir.PRE"},
                                         CasoNome{"um_nome_bem_mais_longo_que_oito", "CIR", ".CIR",
                                                  "um_nome_bem_mais_longo_que_oito.CIR"}));

}  // namespace
