// The engine against its plain linked-list form (referencia.h) on many random
// small circuits and stimuli: the same pending list before the run, the same
// processed events in the same order, the same transitions, values and
// messages.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tests/sim/auxiliar.h"
#include "tests/sim/referencia.h"

namespace teste_sim {
namespace {

struct Caso {
    std::vector<RegistroPre> pre;
    std::vector<RegistroEnt> ent;
    std::vector<std::string> nomes;  // signal name of each .ENT record
    std::vector<int16_t> sem_gravar;
    uint32_t tfinal;
    int tamanho;
};

// The ranges of the draws. The defaults make small circuits with short times;
// the long ones put delays, stimuli and half periods across many instant
// cells of the wheel and beyond it (eventos.h).
struct Faixas {
    int tamanho = 14;           // nodes 1 .. tamanho - 1 at most
    int atraso = 9;             // gate delays 1 .. atraso (besides 0 and near 2^32)
    int nulos = 20;             // % of delays that are 0
    int quase_2_32 = 3;         // % of delays within 5 of 2^32
    int desconhecidos = 3;      // % of gates of an unknown kind (0 or 11)
    int estranhos = 5;          // % of .ENT values outside 0 .. 3
    int meio_periodo = 7;       // oscillator half periods 0 .. meio_periodo
    bool um_oscilador = false;  // exactly one oscillator, half periods from 1 on
    bool iguais = false;        // each gate's tplh the same as its tphl
    bool grande = false;        // a lone input at index 300, past the small circuits' form
    int registros = 16;         // .ENT records 0 .. registros
    int passo_ent = 10;         // .ENT instants: 0 .. 3 times passo_ent, or 0 .. ent_max
    int ent_max = 45;
    int tfinal = 70;  // 1 .. tfinal
};

Caso sorteia(std::mt19937& r, const Faixas& f = Faixas{}) {
    auto u = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
    auto atraso = [&]() -> uint32_t {
        int x = u(0, 99);
        if (x < f.nulos) return 0;
        if (x < f.nulos + f.quase_2_32) return 4294967290u + static_cast<uint32_t>(u(0, 5));
        return static_cast<uint32_t>(u(1, f.atraso));
    };
    Caso c;
    c.tamanho = u(4, f.tamanho);
    const int oscilador = f.um_oscilador ? u(3, c.tamanho - 1) : 0;
    for (int i = 1; i < c.tamanho; i++) {
        int repete = u(0, 99) < 10 ? 2 : 1;
        if (i <= 2 && u(0, 99) < 85) continue;
        for (int k = 0; k < repete; k++) {
            if (i != oscilador && u(0, 99) < 25) continue;
            RegistroPre g{static_cast<int16_t>(i), 0, 0, 0, 0, atraso(), atraso()};
            if (f.iguais) g.tplh = g.tphl;
            int tipo = u(0, 99);
            auto entrada = [&] {
                return static_cast<int16_t>(u(0, 99) < 5 ? 0 : u(1, c.tamanho - 1));
            };
            if (f.um_oscilador ? i == oscilador : tipo < 10) {
                g.oper = 7;
                const int menor = f.um_oscilador ? 1 : 0;
                g.tphl = static_cast<uint32_t>(u(menor, f.meio_periodo));
                g.tplh = static_cast<uint32_t>(u(menor, f.meio_periodo));
            } else {
                g.oper = tipo < 10 + f.desconhecidos ? static_cast<int16_t>(u(0, 1) ? 0 : 11)
                                                     : static_cast<int16_t>(std::vector<int>{
                                                           1, 2, 3, 4, 5, 6, 8, 9, 10}[u(0, 8)]);
                g.e1 = entrada();
                g.e2 = entrada();
                g.e3 = entrada();
            }
            c.pre.push_back(g);
        }
    }
    int n = u(0, f.registros);
    for (int k = 0; k < n; k++) {
        int ind = u(1, c.tamanho + 1);
        int16_t v = static_cast<int16_t>(u(0, 99) < f.estranhos ? 5 : u(0, 3));
        uint32_t t = static_cast<uint32_t>(u(0, 99) < 30 ? u(0, 3) * f.passo_ent : u(0, f.ent_max));
        bool desconhecido = u(0, 99) < 4;  // a name the labels do not hold
        c.nomes.push_back(desconhecido ? "zz" : "n" + std::to_string(ind));
        c.ent.push_back(RegistroEnt{t, static_cast<int16_t>(desconhecido ? 0 : ind), v});
    }
    for (int i = 1; i < c.tamanho; i++)
        if (u(0, 99) < 10) c.sem_gravar.push_back(static_cast<int16_t>(i));
    c.tfinal = static_cast<uint32_t>(u(0, 99) < 5 ? 0 : u(1, f.tfinal));
    return c;
}

std::string sem_progresso(const std::string& s) {
    std::istringstream in(s);
    std::string linha, r;
    while (std::getline(in, linha))
        if (linha.rfind("Passados : ", 0) != 0) r += linha + "\n";
    return r;
}

using Lista = std::vector<EventoVisto>;

class Diferencial : public Pasta {
   protected:
    // The same cases in the run's form for small circuits and in the other
    // (large ones take that one anyway).
    void compara(uint32_t semente, int casos, Faixas f) {
        compara_na_forma(semente, casos, f);
        if (f.tamanho >= 300) return;
        f.grande = true;
        compara_na_forma(semente, casos, f);
    }
    void compara_na_forma(uint32_t semente, int casos, const Faixas& f);
    void compara_caso(const Caso& c, bool grande, int caso);
};

void Diferencial::compara_na_forma(uint32_t semente, int casos, const Faixas& f) {
    std::mt19937 r(semente);
    for (int caso = 0; caso < casos; caso++) {
        compara_caso(sorteia(r, f), f.grande, caso);
        if (HasFatalFailure()) return;
    }
}

void Diferencial::compara_caso(const Caso& c, bool grande, int caso) {
    std::string pre, ent;
    for (const RegistroPre& g : c.pre)
        pre += std::to_string(g.ind) + " " + std::to_string(g.oper) + " " + std::to_string(g.e1) +
               " " + std::to_string(g.e2) + " " + std::to_string(g.e3) + " " +
               std::to_string(g.tphl) + " " + std::to_string(g.tplh) + "\n";
    if (grande) pre += "300 0 0 0 0 0 0\n";  // no event, no fan-out: only the table grows
    std::vector<RegistroEnt> validos;
    for (size_t k = 0; k < c.ent.size(); k++) {
        ent += std::to_string(c.ent[k].instante) + " " + c.nomes[k] + " " +
               std::to_string(c.ent[k].valor) + "\n";
        if (c.nomes[k] != "zz") validos.push_back(c.ent[k]);
    }
    SCOPED_TRACE("caso " + std::to_string(caso) + "\n.PRE:\n" + pre + ".ENT:\n" + ent + "tfinal " +
                 std::to_string(c.tfinal));

    s = std::make_unique<Simulador>();
    Lista traco;
    s->traco = &traco;
    carrega(pre);
    Referencia ref(c.pre, c.tamanho);
    for (int16_t i : c.sem_gravar) {
        if (NODO* q = nodo(*s, i)) q->constroi = 0;
        ref.hash[i].constroi = 0;
    }
    std::string saida = prepara(ent, c.tfinal);
    ref.init_evento();
    ref.gera_entrada(validos);
    ref.gera_oscil(c.tfinal);
    std::string esperado;  // unknown names, and labels without a node
    for (size_t k = 0; k < c.ent.size(); k++) {
        const int ind = c.ent[k].ind;
        if (c.nomes[k] == "zz" || ind <= 0 || ind >= static_cast<int>(ref.hash.size()) ||
            !ref.hash[ind].presente)
            esperado += "\nLabel nao encontrado :" + c.nomes[k] + "\n";
    }
    ASSERT_EQ(saida, esperado + ref.saida);
    ASSERT_EQ(pendentes(*s), ref.lista());

    saida = sem_progresso(saida_de([&] { simula(*s); }));
    ref.saida.clear();
    ref.simula();
    ASSERT_EQ(saida, sem_progresso(ref.saida));
    ASSERT_EQ(traco, ref.traco);
    ASSERT_EQ(s->eventos_processados, traco.size());
    for (int i = 1; i < c.tamanho; i++) {
        const NODO* q = nodo(*s, static_cast<int16_t>(i));
        ASSERT_EQ(q != nullptr, ref.hash[i].presente) << "nodo " << i;
        if (!q) continue;
        ASSERT_EQ(q->valor, ref.hash[i].valor) << "nodo " << i;
        ASSERT_EQ(q->valor_novo, ref.hash[i].valor_novo) << "nodo " << i;
        ASSERT_EQ(trans_de(*s, static_cast<int16_t>(i)), ref.hash[i].trans) << "nodo " << i;
    }

    // Again with nothing recorded and no trace: the run takes its other
    // form and must end the same.
    const uint64_t processados = s->eventos_processados;
    std::vector<NODO> fim_de(s->nodos.hash);
    s = std::make_unique<Simulador>();
    carrega(pre);
    poe_constroi(*s, 0);
    prepara(ent, c.tfinal);
    saida_de([&] { simula(*s); });
    ASSERT_EQ(s->eventos_processados, processados);
    for (int i = 1; i < c.tamanho; i++) {
        const NODO* q = nodo(*s, static_cast<int16_t>(i));
        if (!q) continue;
        ASSERT_EQ(q->valor, fim_de[i].valor) << "nodo " << i;
        ASSERT_EQ(q->valor_novo, fim_de[i].valor_novo) << "nodo " << i;
    }
}

TEST_F(Diferencial, MesmaOrdemETransicoesQueAListaLigada) {
    compara(20240611, 4000, Faixas{});
}

// Delays, stimuli and half periods across many cells of the wheel and past it.
Faixas tempos_longos() {
    Faixas f;
    f.tamanho = 30;
    f.atraso = 2500;
    f.meio_periodo = 1500;
    f.registros = 40;
    f.passo_ent = 1000;
    f.ent_max = 9000;
    f.tfinal = 12000;
    return f;
}

TEST_F(Diferencial, TemposLongosAtravessamARoda) {
    compara(20261222, 400, tempos_longos());
}

TEST_F(Diferencial, TemposLongosSoComValoresSimples) {
    // The same in the run's simple form: far cells made while it runs
    // instant after instant, and their reach.
    Faixas f = tempos_longos();
    f.quase_2_32 = f.desconhecidos = f.estranhos = 0;
    compara(20261226, 600, f);
}

TEST_F(Diferencial, SaidaLongaFeitaNoMeioDeUmAnel) {
    // A ring of three inversions keeps every instant busy from 10 ns on; at
    // 15 ns INV E -> A makes the run's first event past the wheel, at
    // 1 515 ns, and the run must bring it in as the present comes within reach.
    Caso c;
    c.tamanho = 10;
    c.pre = {{4, 3, 3, 6, 3, 1, 1},               // B = NAND(X, D, X)
             {5, 5, 4, 0, 0, 1, 1},               // C = INV(B)
             {6, 5, 5, 0, 0, 1, 1},               // D = INV(C)
             {7, 5, 9, 0, 0, 5, 5},               // E = INV(Y)
             {8, 5, 7, 0, 0, 1500, 1500}};        // A = INV(E)
    c.ent = {{0, 3, 0}, {10, 3, 1}, {10, 9, 1}};  // X and Y
    c.nomes = {"n3", "n3", "n9"};
    c.tfinal = 3000;
    for (bool grande : {false, true}) {
        compara_caso(c, grande, 0);
        if (HasFatalFailure()) return;
    }
}

TEST_F(Diferencial, UmOsciladorEmLongasCorridas) {
    // A lone oscillator makes its events ahead while their instants are free;
    // stimuli and gate events on those instants, before and after.
    compara(20261224, 1500,
            Faixas{.tamanho = 16,
                   .atraso = 60,
                   .meio_periodo = 40,
                   .um_oscilador = true,
                   .registros = 30,
                   .passo_ent = 200,
                   .ent_max = 2500,
                   .tfinal = 3000});
}

TEST_F(Diferencial, AtrasosIguaisEmCadaPorta) {
    // The run takes the delay without looking at the output.
    compara(20261225, 1500, Faixas{.nulos = 0, .quase_2_32 = 0, .iguais = true, .tfinal = 200});
}

TEST_F(Diferencial, PassosLargos) {
    // Hundreds of events in one pass, whose gates the run evaluates in batches.
    Faixas f;
    f.tamanho = 1500;
    f.registros = 3000;
    compara(20261223, 12, f);
}

TEST_F(Diferencial, PassosLargosSemAtrasosNulos) {
    // Plain values and kinds, every delay within the wheel: the run then
    // never looks at where an output lands before making it a quick event.
    compara(20261224, 12,
            Faixas{.tamanho = 1500,
                   .nulos = 0,
                   .quase_2_32 = 0,
                   .desconhecidos = 0,
                   .estranhos = 0,
                   .registros = 3000});
}

}  // namespace
}  // namespace teste_sim
