// The simulation run: timing, passes, tfinal, the keyboard, progress, the
// inertial delay and the zero-delay limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <thread>

#include "platform/erro.h"
#include "sim/mensagens.h"
#include "sim/progresso.h"
#include "tests/sim/auxiliar.h"

namespace teste_sim {
namespace {

using Lista = std::vector<EventoVisto>;

class Execucao : public Pasta {
   protected:
    void SetUp() override {
        Pasta::SetUp();
        erro_lanca(true);
        s->traco = &traco;
    }
    void TearDown() override {
        erro_lanca(false);
        Pasta::TearDown();
    }
    Lista traco;
};

TEST_F(Execucao, InversorComAtrasos5E7) {
    EXPECT_EQ(roda("4 5 3 1 1 5 7\n", "0 n3 0\n100 n3 1\n200 n3 0\n", 1000), "");
    EXPECT_EQ(trans_de(*s, 4), (Trs{{7, 1}, {105, 0}, {207, 1}}));
    EXPECT_EQ(nodo(*s, 4)->valor, 1);
    EXPECT_EQ(nodo(*s, 4)->valor_novo, 1);
    EXPECT_TRUE(pendentes(*s).empty());  // what was left is released
    EXPECT_EQ(s->alcancado, 1000u);
}

TEST_F(Execucao, TfinalZeroNaoProcessaNada) {
    roda("4 5 3 1 1 5 7\n", "0 n3 0\n", 0);
    EXPECT_TRUE(traco.empty());
    EXPECT_EQ(s->alcancado, 0u);
    for (int16_t i : {1, 2, 3, 4}) {
        EXPECT_EQ(nodo(*s, i)->valor, 2);
        EXPECT_TRUE(trans_de(*s, i).empty());
    }
}

TEST_F(Execucao, EventoNoFinalNaoEProcessadoNoAnteriorSimComConsequencias) {
    // 4 = INV(3) with no delay: its change at 49 is made in a further pass.
    const std::string pre = "4 5 3 1 1 0 0\n";
    roda(pre, "0 n3 0\n49 n3 1\n50 n3 0\n", 50);
    EXPECT_EQ(trans_de(*s, 3), (Trs{{0, 0}, {49, 1}}));
    EXPECT_EQ(trans_de(*s, 4), (Trs{{0, 1}, {49, 0}}));
    EXPECT_EQ(traco.back(), (EventoVisto{49, 4, 0}));
    EXPECT_EQ(s->alcancado, 50u);
}

TEST_F(Execucao, AtrasoZeroVaiParaOPassoSeguinteDepoisDoPassoQueOCausou) {
    // 5 = NAND(3, 4) with delay 0; 3 and 4 change together at 10.
    roda("5 3 3 4 2 0 0\n", "10 n3 1\n10 n4 1\n", 100);
    EXPECT_EQ(traco, (Lista{{0, 1, 0}, {0, 2, 1}, {10, 3, 1}, {10, 4, 1}, {10, 5, 0}}));
}

TEST_F(Execucao, DuasEntradasNoMesmoInstanteDaoUmEvento) {
    // AND 5 = 3 & 4: evaluated once per change, both times with both new values.
    roda("5 1 3 4 2 10 10\n", "0 n3 0\n0 n4 0\n10 n3 1\n10 n4 1\n", 100);
    EXPECT_EQ(trans_de(*s, 5), (Trs{{10, 0}, {20, 1}}));
    int eventos_em_20 = 0;
    for (const EventoVisto& e : traco) eventos_em_20 += e.instante == 20;
    EXPECT_EQ(eventos_em_20, 1);
}

TEST_F(Execucao, FanoutDe12PortasAvaliadoNaOrdem) {
    std::string pre;
    for (int g = 14; g >= 3; g--) pre += std::to_string(g) + " 5 20 1 1 1 1\n";
    roda(pre, "5 n20 0\n", 100);
    Lista em_6;
    for (const EventoVisto& e : traco)
        if (e.instante == 6) em_6.push_back(e);
    ASSERT_EQ(em_6.size(), 12u);
    for (int i = 0; i < 12; i++) EXPECT_EQ(em_6[i].ind_nodo, 3 + i);
}

TEST_F(Execucao, PulsoMaisCurtoQueOAtrasoEEngolido) {
    // AND with both delays 10, input 3 held at 1, input 4 pulsed 100 to 105.
    roda("5 1 3 4 2 10 10\n", "0 n3 1\n0 n4 0\n100 n4 1\n105 n4 0\n", 300);
    EXPECT_EQ(trans_de(*s, 5), (Trs{{10, 0}}));
    EXPECT_EQ(nodo(*s, 5)->valor, 0);
}

// The output of 4 = INV(3) (or OR) when 4 also has stimuli pending, or when the
// delay of the value that swallows a pulse carries it past 2^32 - 1: what the
// gate makes still reaches the node, and a short pulse is still swallowed.
struct CasoPortaEstimulada {
    const char* nome;
    const char* pre;
    const char* ent;
    Trs esperado;  // transitions of node 4
    int16_t final;
};
void PrintTo(const CasoPortaEstimulada& c, std::ostream* os) {
    *os << c.nome;
}
class PortaEstimulada : public Pasta, public testing::WithParamInterface<CasoPortaEstimulada> {};

TEST_P(PortaEstimulada, SaidaDaPortaChegaAoNodo) {
    const CasoPortaEstimulada& c = GetParam();
    roda(c.pre, c.ent, 1000);
    EXPECT_EQ(trans_de(*s, 4), c.esperado);
    EXPECT_EQ(nodo(*s, 4)->valor, c.final);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PortaEstimulada,
    testing::Values(
        // A later stimulus of the same value does not stand for the gate's 1 at 10.
        CasoPortaEstimulada{"estimulo_posterior_de_mesmo_valor",
                            "4 5 3 1 1 10 10\n",
                            "0 n3 0\n100 n4 1\n",
                            {{10, 1}},
                            1},
        CasoPortaEstimulada{"estimulo_posterior_de_outro_valor",
                            "4 5 3 1 1 10 10\n",
                            "0 n3 0\n100 n4 0\n",
                            {{10, 1}, {100, 0}},
                            0},
        // The output evaluated at 20 replaces the stimulus of 30 in its place;
        // the one evaluated at 25 takes it back, and the stimulus's 0 stays.
        CasoPortaEstimulada{"saida_tomada_de_volta_sobre_um_estimulo",
                            "4 5 3 1 1 10 10\n",
                            "0 n3 1\n20 n3 0\n25 n3 1\n30 n4 0\n",
                            {{10, 0}},
                            0},
        // 4 = OR(3, 5): evaluated to 1 at 40 and again at 45, with a stimulus
        // of 0 at 52 between the two outputs: the second 1 still comes at 55.
        CasoPortaEstimulada{"reavaliada_com_estimulo_entre_as_saidas",
                            "4 2 3 5 1 10 10\n",
                            "0 n3 0\n0 n5 0\n40 n3 1\n45 n5 1\n52 n4 0\n",
                            {{10, 0}, {50, 1}, {52, 0}, {55, 1}},
                            1},
        // The same with the first 1 landing at 40, before B rises: the node
        // holds 1 when the second output is evaluated, and the stimulus's 0 at
        // 52 still gives way to it at 55.
        CasoPortaEstimulada{"saida_igual_ao_presente_com_estimulo_antes_de_chegar",
                            "4 2 3 5 1 10 10\n",
                            "0 n3 0\n0 n5 0\n30 n3 1\n45 n5 1\n52 n4 0\n",
                            {{10, 0}, {40, 1}, {52, 0}, {55, 1}},
                            1},
        // ... and a stimulus at the very instant the output lands gives way to
        // it, as the output replaces any event of its node at its instant.
        CasoPortaEstimulada{"saida_igual_ao_presente_sobre_um_estimulo",
                            "4 2 3 5 1 10 10\n",
                            "0 n3 0\n0 n5 0\n30 n3 1\n42 n5 1\n52 n4 0\n",
                            {{10, 0}, {40, 1}},
                            1},
        // INV: the 1 evaluated at 20 lands with the stimulus of 30; the 0
        // evaluated at 25 returns to the present value, but the stimulus has
        // the node at 1 by then: the 0 comes at 35.
        CasoPortaEstimulada{"volta_ao_presente_com_estimulo_antes_de_chegar",
                            "4 5 3 1 1 10 10\n",
                            "0 n3 1\n20 n3 0\n25 n3 1\n30 n4 1\n",
                            {{10, 0}, {30, 1}, {35, 0}},
                            0},
        // INV with a short rise: the 0 evaluated at 100 is still on its way when
        // the input goes to 3 and the 2 comes at 103; the 0 is superseded, or it
        // would land at 110 and stay, with the input at 3.
        CasoPortaEstimulada{"valor_novo_antes_do_pendente_o_substitui",
                            "4 5 3 1 1 10 2\n",
                            "0 n3 0\n100 n3 1\n101 n3 3\n",
                            {{2, 1}, {103, 2}},
                            2},
        // A 3 ns pulse on the input, with or without a stimulus of 4 further on.
        CasoPortaEstimulada{"pulso_curto_sem_estimulo_pendente",
                            "4 5 3 1 1 10 10\n",
                            "0 n3 1\n0 n4 0\n100 n3 0\n103 n3 1\n",
                            {{0, 0}},
                            0},
        CasoPortaEstimulada{"pulso_curto_com_estimulo_pendente",
                            "4 5 3 1 1 10 10\n",
                            "0 n3 1\n0 n4 0\n100 n3 0\n103 n3 1\n500 n4 0\n",
                            {{0, 0}},
                            0},
        // The value that swallows the pulse would come past 2^32 - 1: it is
        // never made, and the pulse is swallowed all the same.
        CasoPortaEstimulada{"pulso_curto_atraso_que_transborda",
                            "4 5 3 1 1 10 4294967295\n",
                            "0 n3 0\n0 n4 1\n5 n3 1\n8 n3 0\n",
                            {{0, 1}},
                            1},
        CasoPortaEstimulada{"pulso_curto_atraso_que_nao_transborda",
                            "4 5 3 1 1 10 1000\n",
                            "0 n3 0\n0 n4 1\n5 n3 1\n8 n3 0\n",
                            {{0, 1}},
                            1}),
    [](const testing::TestParamInfo<CasoPortaEstimulada>& i) { return std::string(i.param.nome); });

// A gate output that the stimulus file also drives has all its stimuli pending
// from the start; each evaluation of the gate looks only at its own pending
// events, not at the thousands of stimuli still to come.
TEST_F(Execucao, PortaComMilharesDeEstimulosPendentesCustaOsSeusEventos) {
    // 4 = INV(3), both delays 1: 3 falls at 10 i and rises at 10 i + 2, so 4
    // rises at 10 i + 3; the stimulus at 10 i + 5 brings it back to 0.
    const int n = 20000;
    std::string ent;
    for (int i = 0; i < n; i++)
        ent += std::to_string(10 * i) + " n3 1\n" + std::to_string(10 * i + 2) + " n3 0\n";
    for (int i = 0; i < n; i++) ent += std::to_string(10 * i + 5) + " n4 0\n";
    s->traco = nullptr;
    roda("4 5 3 1 1 1 1\n", ent, 10 * n);
    const Trs t = trans_de(*s, 4);
    ASSERT_EQ(t.size(), 2u * n + 1);
    EXPECT_EQ(t[0], (std::pair<uint32_t, int16_t>(1, 0)));
    for (uint32_t i = 0; i < n; i++) {
        ASSERT_EQ(t[2 * i + 1], (std::pair<uint32_t, int16_t>(10 * i + 3, 1))) << i;
        ASSERT_EQ(t[2 * i + 2], (std::pair<uint32_t, int16_t>(10 * i + 5, 0))) << i;
    }
    EXPECT_LT(s->agenda.vistos, 10u * n);  // walking every pending stimulus: n * n
}

TEST_F(Execucao, EventoJaAplicadoNuncaETrocadoNoMesmoInstante) {
    // INV(X, G) with tphl 0 and tplh 5: at 5 both X and G's pending 1 are
    // applied; the 0 that X's change brings goes to a further pass.
    roda("4 5 3 1 1 0 5\n", "0 n3 0\n5 n3 1\n", 100);
    EXPECT_EQ(nodo(*s, 3)->valor, 1);
    EXPECT_EQ(nodo(*s, 4)->valor, 0);
    EXPECT_EQ(trans_de(*s, 4), (Trs{{5, 1}, {5, 0}}));
}

TEST_F(Execucao, AnelSemAtrasoEncerraNoLimiteDePassos) {
    const std::string anel = "3 5 5 1 1 0 0\n4 5 3 1 1 0 0\n5 5 4 1 1 0 0\n9 5 6 1 1 1 1\n";
    char msg[100];
    snprintf(msg, sizeof msg, MSG_INSTAVEL, 5ul);
    EXPECT_EQ(roda(anel, "5 n3 0\n50 n6 1\n", 100), msg);
    EXPECT_EQ(traco.size(), 2 + LIMITE_PASSOS);
    EXPECT_EQ(traco.back().instante, 5u);
    EXPECT_EQ(nodo(*s, 6)->valor, 2);
    EXPECT_TRUE(pendentes(*s).empty());
    EXPECT_EQ(s->alcancado, 5u);  // the run went as far as the instant that never settled
}

// A chain of more zero-delay inverters than LIMITE_PASSOS settles: in a
// circuit that big an instant may take a pass a node.
TEST_F(Execucao, CadeiaSemAtrasoMaiorQueOLimiteEstabiliza) {
    const int n = static_cast<int>(LIMITE_PASSOS) + 50;
    std::string pre;
    for (int i = 4; i < 4 + n; i++)
        pre += std::to_string(i) + " 5 " + std::to_string(i - 1) + " 1 1 0 0\n";
    s->traco = nullptr;
    EXPECT_EQ(roda(pre, "5 n3 0\n", 100), "");
    for (int i = 4; i < 4 + n; i++)
        ASSERT_EQ(nodo(*s, static_cast<int16_t>(i))->valor, (i - 3) % 2) << i;
    EXPECT_EQ(s->alcancado, 100u);
}

TEST_F(Execucao, TempoQueTransbordaNaoEAgendado) {
    roda("4 5 3 1 1 4294967295 4294967295\n", "5 n3 0\n", 4294967295u);
    EXPECT_EQ(traco, (Lista{{0, 1, 0}, {0, 2, 1}, {5, 3, 0}}));
    EXPECT_EQ(nodo(*s, 4)->valor, 2);
}

TEST_F(Execucao, ValorForaDe0A3EGateDeTipoDesconhecidoSeguemOpera) {
    // 5 = AND(3, 4, /1), 6 = INV(3), 7 = XOR(3, 4), 8 = kind 12 (unknown).
    // The value 5 is neither 0, 1 nor undecided (opera.h); all delays 1.
    const std::string pre = "5 1 3 4 2 1 1\n6 5 3 1 1 1 1\n7 6 3 4 1 1 1\n8 12 3 4 1 1 1\n";
    struct Caso {
        const char* ent;
        int16_t e5, e6, e7, e8;
    } casos[] = {
        {"0 n3 5\n0 n4 1\n", 1, 2, 1, 2},
        {"0 n3 1\n0 n4 1\n", 1, 0, 0, 2},
        {"0 n3 5\n0 n4 0\n10 n3 0\n", 0, 1, 0, 2},
    };
    for (const Caso& c : casos) {
        s = std::make_unique<Simulador>();
        s->traco = &traco;
        roda(pre, c.ent, 100);
        EXPECT_EQ(nodo(*s, 5)->valor, c.e5) << c.ent;
        EXPECT_EQ(nodo(*s, 6)->valor, c.e6) << c.ent;
        EXPECT_EQ(nodo(*s, 7)->valor, c.e7) << c.ent;
        EXPECT_EQ(nodo(*s, 8)->valor, c.e8) << c.ent;
    }
}

TEST_F(Execucao, EscParaAntesDoProximoInstanteESaiDoTeclado) {
    carrega("4 5 3 1 1 5 7\n");
    prepara("0 n3 0\n", 100);
    tec_injeta("\x1b", 1);
    EXPECT_EQ(saida_de([&] { simula(*s); }), MSG_INTERROMPIDA);
    EXPECT_TRUE(traco.empty());
    EXPECT_EQ(s->alcancado, 0u);
    EXPECT_EQ(tec_espia(), 0);
    EXPECT_TRUE(pendentes(*s).empty());
}

TEST_F(Execucao, TeclaNaFrenteEscondeOEsc) {
    carrega("4 5 3 1 1 5 7\n");
    prepara("0 n3 0\n", 100);
    tec_injeta("a\x1b", 2);
    EXPECT_EQ(saida_de([&] { simula(*s); }), "");
    EXPECT_EQ(trans_de(*s, 4), (Trs{{7, 1}}));
    EXPECT_EQ(tec_le(), codigo_tecla('a'));
    EXPECT_EQ(tec_le(), TECLA_ESC);
}

// An Esc that arrives while the run is going: keys come from a pipe that
// another thread writes after a while. Runs in a child process, which ends
// with status 0 when `confere` is true after the run, printing what it saw.
// On a machine busy enough that the run starts late, the Esc may be seen
// before the first instant: `confere` accepts that too.
class ExecucaoEscDeathTest : public Execucao {
   protected:
    // What a run stopped by Esc prints last, progress lines before it.
    static bool interrompida(const std::string& saida) {
        const std::string fim = MSG_INTERROMPIDA;
        return saida.size() >= fim.size() &&
               saida.compare(saida.size() - fim.size(), fim.size(), fim) == 0 &&
               saida.find("estabiliza") == std::string::npos;
    }
    template <class Confere>
    void esc_durante_a_corrida(Confere confere) {
        EXPECT_EXIT(
            {
                int tubo[2];
                if (pipe(tubo) != 0 || dup2(tubo[0], STDIN_FILENO) < 0) _exit(3);
                tec_esvazia();
                std::thread esc([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (write(tubo[1], "\x1b", 1) != 1) _exit(4);
                });
                const std::string saida = saida_de([&] { simula(*s); });
                esc.join();
                std::string motivo;
                const bool ok = confere(saida, motivo);
                fputs(ok ? "certo" : ("errado: " + motivo).c_str(), stderr);
                fflush(stderr);
                _exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "^certo$");
    }
};

// A 1 ns oscillator into 200 zero-delay inverters: 200 passes every instant.
// Stopped by Esc, every inverter still has the opposite of its input.
TEST_F(ExecucaoEscDeathTest, InstanteQueEstabilizaNaoEInterrompido) {
    std::string pre = "3 7 0 0 0 1 1\n";
    for (int i = 4; i < 204; i++)
        pre += std::to_string(i) + " 5 " + std::to_string(i - 1) + " 1 1 0 0\n";
    carrega(pre);
    s->traco = nullptr;
    poe_constroi(*s, 0);
    prepara("", 4000000000u);
    esc_durante_a_corrida([&](const std::string& saida, std::string& motivo) {
        if (!interrompida(saida)) motivo = "sem a mensagem";
        if (nodo(*s, 3)->valor == 2) return motivo.empty();  // stopped before the first instant
        if (s->alcancado == 0 || s->alcancado >= 4000000000u) motivo = "alcancado";
        for (int16_t i = 4; i < 204 && motivo.empty(); i++) {
            const int16_t e = nodo(*s, static_cast<int16_t>(i - 1))->valor, v = nodo(*s, i)->valor;
            if (e > 1 || v != 1 - e) motivo = "nodo " + std::to_string(i);
        }
        return motivo.empty();
    });
}

// 10 000 rings of three zero-delay inverters, all started at 5 ns: an instant
// that never settles still stops on Esc, long before the pass limit.
TEST_F(ExecucaoEscDeathTest, InstanteQueNaoEstabilizaParaNoEsc) {
    std::string pre, ent;
    for (int a = 3; a < 3 + 3 * 10000; a += 3) {
        for (int k = 0; k < 3; k++)
            pre += std::to_string(a + k) + " 5 " + std::to_string(k == 0 ? a + 2 : a + k - 1) +
                   " 1 1 0 0\n";
        ent += "5 n" + std::to_string(a) + " 0\n";
    }
    carrega(pre);
    s->traco = nullptr;
    poe_constroi(*s, 0);
    prepara(ent, 100);
    esc_durante_a_corrida([&](const std::string& saida, std::string& motivo) {
        motivo = "sem a mensagem";
        if (!interrompida(saida)) return false;  // also when it stopped before the first instant
        motivo = "alcancado " + std::to_string(s->alcancado);
        return s->alcancado == 5 || (s->alcancado == 0 && nodo(*s, 3)->valor == 2);
    });
}

TEST_F(Execucao, LinhaDeProgressoSoDepoisDe1071Eventos) {
    // 21 oscillators toggling together: 23 events at 0, then 21 an instant; a
    // release at the start of every instant, the 51st at instant 510.
    std::string pre;
    for (int i = 3; i < 24; i++) pre += std::to_string(i) + " 7 0 0 0 10 10\n";
    EXPECT_EQ(roda(pre, "", 500), "");
    ASSERT_EQ(traco.size(), 23u + 49 * 21);
    const std::string saida = roda(pre, "", 510);
    double passados = -1, previsto = -1;
    ASSERT_EQ(
        sscanf(saida.c_str(), "Passados : %lf s ; final previsto : %lf s", &passados, &previsto), 2)
        << saida;
    char refeita[100];
    snprintf(refeita, sizeof refeita, MSG_PROGRESSO, passados, previsto);
    EXPECT_EQ(saida, refeita);
}

TEST(LinhaDeProgresso, ComoPrintfEscreve) {
    // Halves at the second decimal (exact in binary or not), carries, the
    // largest values, what a clock that went back could give.
    std::vector<double> casos = {0,
                                 -0.0,
                                 0.005,
                                 0.015,
                                 0.125,
                                 0.375,
                                 2.675,
                                 9.995,
                                 99.999,
                                 1e15 + 0.5,
                                 -3.14159,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::infinity(),
                                 std::nan("")};
    std::mt19937_64 g(7);
    for (int i = 0; i < 20000; i++) {
        const double escala = std::pow(10.0, static_cast<int>(g() % 12) - 3);
        casos.push_back(static_cast<double>(g() % 100000000) / 1e6 * escala);
        casos.push_back(static_cast<float>(g() % 100000) / 18.2f);  // the run's passados
    }
    for (size_t i = 0; i + 1 < casos.size(); i++) {
        char esperada[800], linha[800];
        snprintf(esperada, sizeof esperada, MSG_PROGRESSO, casos[i], casos[i + 1]);
        ASSERT_EQ(linha_de_progresso(linha, sizeof linha, casos[i], casos[i + 1]),
                  strlen(esperada));
        ASSERT_STREQ(linha, esperada) << casos[i] << " " << casos[i + 1];
        // A buffer too short for it holds what snprintf would.
        std::vector<char> curta(1 + i % 60), esperada_curta(curta.size());
        snprintf(esperada_curta.data(), esperada_curta.size(), MSG_PROGRESSO, casos[i],
                 casos[i + 1]);
        linha_de_progresso(curta.data(), curta.size(), casos[i], casos[i + 1]);
        ASSERT_STREQ(curta.data(), esperada_curta.data());
    }
}

}  // namespace
}  // namespace teste_sim
