// Waveform output benchmarks: one row of a long recorded run drawn in the
// framebuffer as mostra draws it, with every transition in the window (many to
// a pixel column) and with a window of a few hundred of them; and the VCD
// export of a recorded run of many signals.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "display/layout.h"
#include "display/plota.h"
#include "display/quadro.h"
#include "display/vcd.h"
#include "preproc/labels.h"
#include "sim/simulador.h"
#include "sim/transicoes.h"

namespace {

// A 20 ns clock for `n` transitions, with an undetermined spell every 64.
const Gravacoes& relogio(int64_t n) {
    static Gravacoes g;
    static int64_t feitas = -1;
    if (feitas != n) {
        grav_limpa(g, 8);
        for (int64_t i = 0; i < n; i++)
            grava(g, 3, static_cast<uint32_t>(i * 10),
                  static_cast<int16_t>(i % 64 == 63 ? 2 : i & 1));
        feitas = n;
    }
    return g;
}

void desenha(benchmark::State& st, uint32_t ti, uint32_t tf) {
    setenv("TARVEK_TELA", "png", 1);
    setenv("TARVEK_VIDEO", "vga", 1);
    const Gravacoes& g = relogio(st.range(0));
    Quadro q(video_set());
    for (auto _ : st) {
        inicializa(q, tf, ti);
        plota_onda(q, g, 3, 0, "CK", ti, tf);
        termina_graph();
    }
    st.counters["transicoes"] = static_cast<double>(st.range(0));
}

void BM_plota_tudo(benchmark::State& st) {
    desenha(st, 0, static_cast<uint32_t>(st.range(0) * 10));
}
BENCHMARK(BM_plota_tudo)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_plota_janela(benchmark::State& st) {
    const uint32_t fim = static_cast<uint32_t>(st.range(0) * 10);
    desenha(st, fim - 5000, fim);
}
BENCHMARK(BM_plota_janela)->Arg(1000000)->Unit(benchmark::kMillisecond);

// `sinais` labelled signals, each changing every `sinais` ns in turn, one
// transition an instant: 4 000 000 transitions in all, written to /dev/null.
void BM_vcd(benchmark::State& st) {
    const auto sinais = static_cast<int16_t>(st.range(0));
    constexpr int64_t TRANSICOES = 4000000;
    Simulador sim;
    grav_limpa(sim.grav, sinais + 3);
    auto labels = init_label();
    std::vector<int16_t> gravados;
    int16_t ultimo = 3;
    for (int16_t i = 0; i < sinais; i++) {
        gravados.push_back(ultimo);
        std::string nome = "S";
        nome += std::to_string(i);
        put_label(nome.c_str(), *labels, ultimo);
    }
    for (int64_t k = 0; k < TRANSICOES; k++)
        grava(sim.grav, gravados[static_cast<size_t>(k % sinais)], static_cast<uint32_t>(k + 1),
              static_cast<int16_t>((k / sinais) & 1));
    FILE* f = fopen("/dev/null", "w");
    for (auto _ : st) escreve_vcd(f, sim, labels.get(), gravados, "c", TRANSICOES + 1);
    fclose(f);
    st.counters["ns/transicao"] = benchmark::Counter(
        static_cast<double>(TRANSICOES),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_vcd)->Arg(3)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
