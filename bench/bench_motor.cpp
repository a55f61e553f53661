// Engine benchmarks over the generated families: processed events per second, the
// scaling of the time per event with the size of a random network, and the time to
// preprocess a circuit of 30 000 gates and as many labels.
//
// Each iteration loads the circuit afresh (a run needs a fresh load) and times only
// what it names: the run, or the preprocessing. Recording is off, as in compara.sh.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "bench/contagem.h"
#include "bench/gerador.h"
#include "platform/console.h"
#include "platform/diretorio.h"
#include "preproc/preproc.h"
#include "shell/leitor.h"
#include "sim/simulador.h"

namespace fs = std::filesystem;

namespace {

fs::path dir_temp() {
    static const fs::path d =
        fs::temp_directory_path() / ("tarvek_bench_" + std::to_string(getpid()));
    return d;
}

// A generated circuit on disk, preprocessed once; kept for the whole process.
struct Preparado {
    std::string dir, nome;
    uint32_t tfinal = 0;
    Preproc p;
    Caminhos c;
};

Preparado& prepara(Familia f, int tamanho, uint32_t tfinal, uint32_t periodo) {
    static std::map<std::tuple<int, int, uint32_t, uint32_t>, std::unique_ptr<Preparado>> cache;
    auto& r = cache[{static_cast<int>(f), tamanho, tfinal, periodo}];
    if (r) return *r;
    r = std::make_unique<Preparado>();
    Parametros par;
    par.familia = f;
    par.tamanho = tamanho;
    par.tfinal = tfinal;
    par.periodo = periodo;
    r->nome = std::string(nome_familia(f)) + std::to_string(tamanho);
    r->dir = dir_temp().string();
    fs::create_directories(r->dir);
    r->tfinal = tfinal;
    if (!grava(gera(par, r->nome), r->dir)) abort();
    r->c = Caminhos{r->dir, r->dir, r->dir, r->dir};
    Leitor l;
    if (!preproc(r->p, l, r->c, r->nome + ".CIR")) abort();
    return *r;
}

// A fresh load of `x`, ready to run; `traco`, when given, receives every released event.
std::unique_ptr<Simulador> carrega(Preparado& x, std::vector<EventoVisto>* traco = nullptr) {
    auto s = std::make_unique<Simulador>();
    if (lecirc(*s, x.dir + "/" + x.nome + ".PRE") != 1) abort();
    interliga(*s);
    poe_constroi(*s, 0);
    s->traco = traco;
    init_evento(*s);
    if (!gera_entrada(*s, x.dir + "/" + x.nome + ".ENT", busca_label, x.p.lab_princ.get())) abort();
    s->tfinal = x.tfinal;
    return s;
}

// Loads and runs `x` once per iteration, timing the run alone.
void corre(benchmark::State& st, Preparado& x) {
    int64_t eventos = -1;
    for (auto _ : st) {
        auto s = carrega(x);
        auto t0 = std::chrono::steady_clock::now();
        gera_oscil(*s);
        simula(*s);
        st.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        eventos = eventos_de(*s);
    }
    if (eventos < 0) {  // the engine counts nothing: count the released events of one more run
        std::vector<EventoVisto> traco;
        auto s = carrega(x, &traco);
        gera_oscil(*s);
        simula(*s);
        eventos = static_cast<int64_t>(traco.size());
    }
    const double total = static_cast<double>(eventos) * static_cast<double>(st.iterations());
    st.counters["eventos"] = static_cast<double>(eventos);
    st.counters["eventos/s"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
    st.counters["s/evento"] =
        benchmark::Counter(total, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// About the same number of events whatever the size: fewer vectors on larger networks.
void BM_aleatoria(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    const uint32_t vetores = std::max(20, 6000000 / n);
    corre(st, prepara(Familia::aleatoria, n, vetores * 1000, 1000));
}
BENCHMARK(BM_aleatoria)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_cadeia(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    corre(st, prepara(Familia::cadeia, n, 20000000 / n * 50, 50));
}
BENCHMARK(BM_cadeia)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(
    benchmark::kMillisecond);

void BM_somador(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    corre(st, prepara(Familia::somador, n, 2000000, std::max(1000, 8 * n)));
}
BENCHMARK(BM_somador)->Arg(64)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_contador(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    corre(st, prepara(Familia::contador, n, 2000000, 1000));
}
BENCHMARK(BM_contador)->Arg(64)->Arg(1024)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_oscilador(benchmark::State& st) {
    corre(st, prepara(Familia::oscilador, 1, static_cast<uint32_t>(st.range(0)), 1000));
}
BENCHMARK(BM_oscilador)->Arg(10000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// 30 000 gates, 31 875 labels: the circuit text into the netlist and the label list.
void BM_preproc(benchmark::State& st) {
    Preparado& x = prepara(Familia::aleatoria, static_cast<int>(st.range(0)), 1000, 1000);
    for (auto _ : st) {
        Preproc p;
        Leitor l;
        if (!preproc(p, l, x.c, x.nome + ".CIR")) abort();
        benchmark::DoNotOptimize(p.lab_princ.get());
    }
    st.counters["labels"] = static_cast<double>(x.p.lab_princ->tamanho());
}
BENCHMARK(BM_preproc)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The engine's progress lines and messages would bury the table.
    FILE* nulo = fopen("/dev/null", "w");
    if (nulo) con_desvia(nulo);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(dir_temp());
    return 0;
}
