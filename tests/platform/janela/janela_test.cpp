// The window on a real X server: keys typed into it come back as their BIOS
// codes, and it opens again after being closed. Meant to run under Xvfb
// (xvfb.sh); without a display it is skipped.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/grafico.h"
#include "platform/teclado.h"
#include "platform/tela_grafica.h"

namespace {

// Types `teclas` (xdotool's names) into the window titled Tarvek once it
// shows, from another process; every wait in it is bounded.
pid_t digita(const std::string& teclas) {
    const std::string script =
        "for i in $(seq 100); do"
        "  id=$(xdotool search --onlyvisible --name '^Tarvek$' 2>/dev/null | head -n 1);"
        "  [ -n \"$id\" ] && break; sleep 0.1; "
        "done; [ -n \"$id\" ] || exit 1;"
        "timeout 10 xdotool windowfocus --sync \"$id\" &&"
        "timeout 10 xdotool key --delay 50 " +
        teclas;
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int termina(pid_t pid) {
    int estado = 0;
    if (pid <= 0 || waitpid(pid, &estado, 0) != pid) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// Keys that never arrive must not leave the test waiting: after a while the
// window is told to quit, which ends the wait with Esc.
class Vigia {
   public:
    Vigia()
        : fio([this] {
              std::unique_lock<std::mutex> trava(m);
              if (!cv.wait_for(trava, std::chrono::seconds(30), [this] { return fim; })) {
                  atrasou = true;
                  SDL_Event e{};
                  e.type = SDL_QUIT;
                  SDL_PushEvent(&e);
              }
          }) {}
    ~Vigia() {
        {
            std::lock_guard<std::mutex> trava(m);
            fim = true;
        }
        cv.notify_one();
        fio.join();
    }
    std::atomic<bool> atrasou{false};

   private:
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::thread fio;
};

// Up to `n` keys; fewer when the wait was cut short.
std::vector<int> teclas_lidas(size_t n, const Vigia& vigia) {
    std::vector<int> v;
    while (v.size() < n && !vigia.atrasou) v.push_back(tecla_grafica());
    return v;
}

// A window on the X server of DISPLAY, through SDL's X11 driver.
class Janela : public testing::Test {
   protected:
    void SetUp() override {
        if (!getenv("DISPLAY")) GTEST_SKIP() << "sem DISPLAY";
        if (system("timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "o servidor X nao responde";
        setenv("TARVEK_TELA", "janela", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        // Standard input a pipe that stays open and empty unless a test
        // writes to it: the keys are the window's, as a script's would be.
        setenv("TARVEK_TECLADO", "stdin", 1);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
        escrita = fds[1];
        tec_esvazia();
        int driver = ADAPTADOR_EGA, modo = 0;
        initgraph(&driver, &modo, "");
    }
    void TearDown() override {
        closegraph();
        if (escrita >= 0) close(escrita);
    }
    // Ends the script on standard input after `bytes`.
    void roteiro(const std::string& bytes) {
        ASSERT_EQ(write(escrita, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(escrita);
        escrita = -1;
    }
    int escrita = -1;
};

TEST_F(Janela, TeclasDaJanelaEAbreDeNovo) {
    ASSERT_TRUE(abre_tela_grafica());
    {
        const pid_t pid = digita("Right Return a Escape");
        Vigia vigia;
        const std::vector<int> lidas = teclas_lidas(4, vigia);
        EXPECT_FALSE(vigia.atrasou);
        EXPECT_EQ(lidas,
                  (std::vector<int>{TECLA_DIREITA, TECLA_ENTER, codigo_tecla('a'), TECLA_ESC}));
        EXPECT_EQ(termina(pid), 0);
    }
    fecha_tela_grafica();

    // A second window: video is started again from nothing.
    ASSERT_TRUE(abre_tela_grafica());
    {
        const pid_t pid = digita("Down");
        Vigia vigia;
        EXPECT_EQ(tecla_grafica(), TECLA_BAIXO);
        EXPECT_FALSE(vigia.atrasou);
        EXPECT_EQ(termina(pid), 0);
    }
    closegraph();  // closes the window
    EXPECT_NE(system("xdotool search --onlyvisible --name '^Tarvek$' >/dev/null 2>&1"), 0);
}

// A scripted session's keys drive the viewer with the window up, as they do
// without one, and the script's end is Esc: nothing waits for a key that no
// one is there to type.
TEST_F(Janela, TeclasDoRoteiro) {
    ASSERT_TRUE(abre_tela_grafica());
    roteiro("\x1b[Bq\r\n");
    Vigia vigia;
    const std::vector<int> lidas = teclas_lidas(4, vigia);
    EXPECT_FALSE(vigia.atrasou);
    EXPECT_EQ(lidas, (std::vector<int>{TECLA_BAIXO, codigo_tecla('q'), TECLA_ENTER, TECLA_ESC}));
}

// The keypad's digits are the arrows without Num Lock; a digit that comes
// (xdotool types it with Num Lock on) is that digit, once.
TEST_F(Janela, TecladoNumerico) {
    ASSERT_TRUE(abre_tela_grafica());
    const pid_t pid = digita("KP_Right KP_Left KP_Up KP_Down KP_Enter KP_6");
    Vigia vigia;
    const std::vector<int> lidas = teclas_lidas(6, vigia);
    EXPECT_FALSE(vigia.atrasou);
    EXPECT_EQ(lidas, (std::vector<int>{TECLA_DIREITA, TECLA_ESQUERDA, TECLA_CIMA, TECLA_BAIXO,
                                       TECLA_ENTER, codigo_tecla('6')}));
    EXPECT_EQ(termina(pid), 0);
}

}  // namespace
