/*
 * Checks how much memory the program believes it may still use. One test sets a real data limit in
 * a forked child and reads the child's verdict from its exit status. The others write small
 * imitations of the kernel's control group files into a temporary directory and pass their paths
 * to folga_dos_grupos, so they depend neither on the machine's own groups nor on privileges.
 */
#include "platform/memoria.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "tests/platform/pasta_temp.h"

namespace {

// Under a data limit (ulimit -d) the free figure is what the limit leaves, not
// the machine's. In a child, so that the limit binds nothing else.
TEST(MemoriaLivre, NaoPassaDoLimiteDoProcesso) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own mappings count against the limit";
#else
    // Taken before the fork, to show that a figure is available at all without the limit.
    const uint64_t sem_limite = memoria_livre();
    ASSERT_GT(sem_limite, 0u);
    constexpr rlim_t LIMITE = rlim_t{512} << 20;
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    // The child leaves through _exit, so it neither carries on with the test run nor runs the
    // parent's exit handlers. Its status is the result: 2 when the limit could not be set, 1 when
    // the figure is out of range, 0 when it is right.
    if (filho == 0) {
        rlimit r{LIMITE, LIMITE};
        if (setrlimit(RLIMIT_DATA, &r) != 0) _exit(2);
        const uint64_t livre = memoria_livre();
        _exit(livre > 0 && livre < LIMITE ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    // A child killed by a signal has no exit status, so this must hold before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
#endif
}

// The control groups' limits, from trees laid out as the kernel shows them:
// the tightest of a group and those above it, with inactive file cache not
// counted as used.
struct CasoGrupos {
    const char* nome;
    const char* lista;                       // as /proc/self/cgroup
    std::map<std::string, std::string> sys;  // files under the hierarchy's root
    // Bytes left; 0 when usage is already over the limit, and UINT64_MAX when no limit applies.
    uint64_t esperado;
};
class MemoriaGrupos : public PastaTemp, public testing::WithParamInterface<CasoGrupos> {};

TEST_P(MemoriaGrupos, FolgaDoGrupoMaisApertado) {
    const CasoGrupos& c = GetParam();
    cria("cgroup", c.lista);
    for (const auto& [nome, texto] : c.sys) {
        // cria opens a file but does not make the directories leading to it.
        std::filesystem::create_directories(std::filesystem::path("sys/" + nome).parent_path());
        cria("sys/" + nome, texto);
    }
    EXPECT_EQ(folga_dos_grupos(pasta + "/cgroup", pasta + "/sys"), c.esperado);
}

// Where there is a stat file, inactive cache is taken off the usage: 1000 - (900 - 600) = 700 in
// v2, and 2000 - (900 - 400) = 1500 in v1. With a group above, the parent's 500 - 100 = 400 wins,
// since the child's "max" sets no limit. Malformed list lines must be passed over.
INSTANTIATE_TEST_SUITE_P(
    Casos, MemoriaGrupos,
    testing::Values(CasoGrupos{"v2_do_proprio_grupo",
                               "0::/a/b\n",
                               {{"a/b/memory.max", "1000\n"}, {"a/b/memory.current", "300\n"}},
                               700},
                    CasoGrupos{"v2_de_um_grupo_acima",
                               "0::/a/b\n",
                               {{"a/memory.max", "500\n"},
                                {"a/memory.current", "100\n"},
                                {"a/b/memory.max", "max\n"},
                                {"a/b/memory.current", "50\n"}},
                               400},
                    CasoGrupos{"v2_cache_inativo_nao_conta",
                               "0::/a\n",
                               {{"a/memory.max", "1000\n"},
                                {"a/memory.current", "900\n"},
                                {"a/memory.stat", "anon 100\nfile 800\ninactive_file 600\n"}},
                               700},
                    CasoGrupos{
                        "v2_ao_lado_da_v1",
                        "1:name=systemd:/\n0::/s\n",
                        {{"unified/s/memory.max", "800\n"}, {"unified/s/memory.current", "200\n"}},
                        600},
                    CasoGrupos{"v1",
                               "4:cpu,memory:/x\n0::/\n",
                               {{"memory/x/memory.limit_in_bytes", "2000\n"},
                                {"memory/x/memory.usage_in_bytes", "900\n"},
                                {"memory/x/memory.stat", "cache 500\ntotal_inactive_file 400\n"}},
                               1500},
                    CasoGrupos{"acima_do_limite",
                               "0::/a\n",
                               {{"a/memory.max", "100\n"}, {"a/memory.current", "200\n"}},
                               0},
                    CasoGrupos{"sem_limite",
                               "0::/a\n",
                               {{"a/memory.max", "max\n"}, {"a/memory.current", "200\n"}},
                               UINT64_MAX},
                    CasoGrupos{"lista_estranha", "lixo\n::\n0::\n12:memory\n", {}, UINT64_MAX}),
    [](const testing::TestParamInfo<CasoGrupos>& i) { return std::string(i.param.nome); });

}  // namespace
