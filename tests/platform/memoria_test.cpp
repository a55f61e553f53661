#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "platform/memoria.h"

namespace {

// Under a data limit (ulimit -d) the free figure is what the limit leaves, not
// the machine's. In a child, so that the limit binds nothing else.
TEST(MemoriaLivre, NaoPassaDoLimiteDoProcesso) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own mappings count against the limit";
#else
    const uint64_t sem_limite = memoria_livre();
    ASSERT_GT(sem_limite, 0u);
    constexpr rlim_t LIMITE = rlim_t{512} << 20;
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        rlimit r{LIMITE, LIMITE};
        if (setrlimit(RLIMIT_DATA, &r) != 0) _exit(2);
        const uint64_t livre = memoria_livre();
        _exit(livre > 0 && livre < LIMITE ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
#endif
}

}  // namespace
