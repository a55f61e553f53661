// Gate nodes checked against their own gates from the trace of a run, on
// random acyclic circuits with stimuli on gate outputs as well as on inputs:
// an oracle that knows gates and delays, not how events are scheduled. It
// reads node values at the end of instants, so it leaves out zero delays
// (changes within an instant), and it keeps to AND, OR, NAND, NOR, INV and
// XOR (no tri-state gates, bus or oscillators): the differential test covers
// those.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "preproc/formato.h"
#include "sim/opera.h"
#include "tests/sim/auxiliar.h"

namespace teste_sim {
namespace {

struct Porta {
    int16_t ind, oper, e[3];
    uint32_t tphl, tplh;
};
struct Estimulo {
    uint32_t t;
    int16_t ind, v;
};

// What a run must show of each gate g, where its inputs change at the
// instants ts and d(v) is the delay of output v:
// (a) at the end it holds what it computes from its inputs' last values,
//     unless a stimulus of g comes after that output lands: then its value;
// (b) an output evaluated at ts[i] and landing at L before the inputs change
//     again is there at the end of instant L;
// (c) each change of g is a stimulus of g or the landing of an output that
//     no later evaluation before it took back.
std::string confere(const std::vector<Porta>& portas, std::vector<Estimulo> estimulos, int nos,
                    const std::vector<EventoVisto>& traco) {
    std::vector<std::map<uint32_t, int16_t>> fim_do_instante(static_cast<size_t>(nos));
    for (const EventoVisto& e : traco) fim_do_instante[e.ind_nodo][e.instante] = e.valor;
    auto valor_em = [&](int16_t n, uint32_t t) -> int16_t {
        if (n == 0) return 2;
        const auto& m = fim_do_instante[n];
        auto it = m.upper_bound(t);
        return it == m.begin() ? int16_t{2} : std::prev(it)->second;
    };
    std::stable_sort(estimulos.begin(), estimulos.end(),
                     [](const Estimulo& a, const Estimulo& b) { return a.t < b.t; });
    std::ostringstream erros;
    for (const Porta& g : portas) {
        std::vector<uint32_t> ts;
        const int usadas = g.oper == OP_INV ? 1 : g.oper == OP_XOR2 ? 2 : 3;
        for (int k = 0; k < usadas; k++) {
            int16_t ant = 2;
            for (const EventoVisto& e : traco) {
                if (e.ind_nodo != g.e[k]) continue;
                if (e.valor != ant) ts.push_back(e.instante);
                ant = e.valor;
            }
        }
        std::sort(ts.begin(), ts.end());
        ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
        auto saida = [&](uint32_t t) {
            return opera(valor_em(g.e[0], t), valor_em(g.e[1], t), valor_em(g.e[2], t), g.oper);
        };
        auto chega = [&](size_t i) {
            return uint64_t{ts[i]} + (saida(ts[i]) == 0 ? g.tphl : g.tplh);
        };
        std::vector<Estimulo> proprios;
        for (const Estimulo& e : estimulos)
            if (e.ind == g.ind) proprios.push_back(e);

        int16_t esperado = proprios.empty() ? int16_t{2} : proprios.back().v;
        if (!ts.empty() && (proprios.empty() || proprios.back().t <= chega(ts.size() - 1)))
            esperado = saida(ts.back());
        if (valor_em(g.ind, UINT32_MAX) != esperado)
            erros << "(a) " << g.ind << " ends at " << valor_em(g.ind, UINT32_MAX) << ", not "
                  << esperado << "\n";

        for (size_t i = 0; i < ts.size(); i++) {
            const uint64_t l = chega(i);
            if ((i + 1 < ts.size() && l > ts[i + 1]) || l > UINT32_MAX) continue;
            const int16_t x = valor_em(g.ind, static_cast<uint32_t>(l));
            if (x != saida(ts[i]))
                erros << "(b) " << g.ind << " is " << x << " at " << l << ", its gate gives "
                      << saida(ts[i]) << " from " << ts[i] << "\n";
        }

        int16_t ant = 2;
        for (const auto& [t, x] : fim_do_instante[g.ind]) {
            if (x == ant) continue;
            ant = x;
            bool explicado = false;
            for (const Estimulo& e : proprios) explicado = explicado || e.t == t;
            for (size_t i = 0; i < ts.size() && !explicado; i++) {
                if (chega(i) != t || saida(ts[i]) != x) continue;
                explicado = true;
                for (size_t j = i + 1; j < ts.size() && ts[j] < t; j++)
                    if (saida(ts[j]) != x) explicado = false;
            }
            if (!explicado) erros << "(c) " << g.ind << " changes to " << x << " at " << t << "\n";
        }
    }
    return erros.str();
}

struct CasoOraculo {
    const char* nome;
    int max_portas, max_estimulos, max_instante, max_atraso;
    int pct_na_saida, pct_indeterminado;  // stimuli on gate outputs, stimuli of value 2
};
void PrintTo(const CasoOraculo& c, std::ostream* os) {
    *os << c.nome;
}
class Oraculo : public Pasta, public testing::WithParamInterface<CasoOraculo> {};

TEST_P(Oraculo, CadaPortaSegueSuasEntradas) {
    const CasoOraculo& c = GetParam();
    std::mt19937 r(12345);
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
    int falhas = 0;
    for (int caso = 0; caso < 2500 && falhas < 3; caso++) {
        const int entradas = u(1, 3), n_portas = u(1, c.max_portas);
        const int nos = 3 + entradas + n_portas;
        std::vector<Porta> portas;
        std::string pre;
        for (int k = 0; k < n_portas; k++) {
            const auto ind = static_cast<int16_t>(3 + entradas + k);
            const auto oper = static_cast<int16_t>(u(OP_AND3, OP_XOR2));
            Porta g{ind,
                    oper,
                    {0, 0, 0},
                    static_cast<uint32_t>(u(1, c.max_atraso)),
                    static_cast<uint32_t>(u(1, c.max_atraso))};
            const int n = oper == OP_INV ? 1 : oper == OP_XOR2 ? 2 : u(2, 3);
            for (int j = 0; j < n; j++) g.e[j] = static_cast<int16_t>(u(3, ind - 1));
            if (n == 2 && oper != OP_XOR2)  // the spare input that changes nothing
                g.e[2] = oper == OP_AND3 || oper == OP_NAND3 ? 2 : 1;
            portas.push_back(g);
            pre += std::to_string(g.ind) + " " + std::to_string(g.oper) + " " +
                   std::to_string(g.e[0]) + " " + std::to_string(g.e[1]) + " " +
                   std::to_string(g.e[2]) + " " + std::to_string(g.tphl) + " " +
                   std::to_string(g.tplh) + "\n";
        }
        std::vector<Estimulo> estimulos;
        std::string ent;
        for (int k = u(1, c.max_estimulos); k > 0; k--) {
            const auto ind = static_cast<int16_t>(
                u(0, 99) < c.pct_na_saida ? u(3 + entradas, nos - 1) : u(3, 2 + entradas));
            const auto v = static_cast<int16_t>(u(0, 99) < c.pct_indeterminado ? 2 : u(0, 1));
            estimulos.push_back(Estimulo{static_cast<uint32_t>(u(0, c.max_instante)), ind, v});
            ent += std::to_string(estimulos.back().t) + " n" + std::to_string(ind) + " " +
                   std::to_string(v) + "\n";
        }
        s = std::make_unique<Simulador>();
        std::vector<EventoVisto> traco;
        s->traco = &traco;
        roda(pre, ent, static_cast<uint32_t>(c.max_instante + 40 * c.max_atraso + 100));
        const std::string erros = confere(portas, estimulos, nos, traco);
        if (!erros.empty()) {
            falhas++;
            ADD_FAILURE() << "case " << caso << "\n.PRE:\n" << pre << ".ENT:\n" << ent << erros;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Oraculo,
    testing::Values(CasoOraculo{"estimulos_nas_saidas", 5, 12, 40, 10, 40, 0},
                    CasoOraculo{"quase_todos_nas_saidas", 6, 30, 60, 10, 80, 0},
                    CasoOraculo{"com_indeterminados", 5, 12, 40, 10, 40, 15},
                    CasoOraculo{"atrasos_que_cruzam_a_roda", 4, 10, 4000, 3000, 40, 0}),
    [](const testing::TestParamInfo<CasoOraculo>& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace teste_sim
