#include "platform/relogio.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {
const auto inicio = std::chrono::steady_clock::now();
uint32_t estado_aleat = 1;
}  // namespace

int32_t relogio_ticks() {
    auto passado = std::chrono::steady_clock::now() - inicio;
    double s = std::chrono::duration<double>(passado).count();
    return static_cast<int32_t>(s * 18.2);
}

uint32_t hora_do_dia() {
    if (const char* h = getenv("TARVEK_HORA"); h && *h)
        return static_cast<uint32_t>(strtoul(h, nullptr, 10));
    time_t agora = time(nullptr);
    struct tm t;
    localtime_r(&agora, &t);
    return static_cast<uint32_t>(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec);
}

void espera_ms(unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The classic 32-bit linear congruential generator of the DOS compilers, so a
// seed gives the same delays it always gave.
void aleat_semente(uint32_t semente) {
    estado_aleat = semente;
}
int aleat_proximo() {
    estado_aleat = estado_aleat * 22695477u + 1u;
    return static_cast<int>((estado_aleat >> 16) & 0x7fff);
}
