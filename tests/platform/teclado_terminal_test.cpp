// The keyboard at a real terminal (a pseudo-terminal the test holds).
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/teclado.h"

namespace {

// A library that ends the process itself (Xlib when the X server goes away
// calls exit) must still leave the terminal as it was found.
TEST(TecladoNoTerminal, SaidaPorExitDevolveOsModos) {
    int mestre = -1;
    const pid_t filho = forkpty(&mestre, nullptr, nullptr, nullptr);
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        unsetenv("TARVEK_TECLADO");
        tec_espia();  // keys without echo or line mode from here on
        termios t{};
        tcgetattr(STDIN_FILENO, &t);
        if (t.c_lflag & (ICANON | ECHO)) _exit(3);  // the key mode did not come
        std::exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 1) << "the child did not reach its exit";
    termios t{};
    ASSERT_EQ(tcgetattr(mestre, &t), 0);
    EXPECT_TRUE(t.c_lflag & ICANON);
    EXPECT_TRUE(t.c_lflag & ECHO);
    close(mestre);
}

}  // namespace
