// Differential test: the same generated circuit simulated by tarvek and by Icarus
// Verilog must give every labelled signal the same list of value changes.
//
// Both models are inertial with a separate rise (tplh) and fall (tphl) delay. They
// could part where several changes meet within one gate delay (the order of the
// events of one instant, a pulse exactly as wide as the delay), so most circuits
// keep input vectors far apart: every 1000 ns, delays of 1..20 ns and a bounded
// depth, so that each vector settles long before the next and values are 0 and 1
// once the inputs are set. Within the settling, reconvergent paths still make
// glitches, and the two models must treat them alike; one network is driven
// faster than it settles to show that this holds with pulses everywhere.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "bench/gerador.h"

namespace fs = std::filesystem;

namespace {

// (time, value) changes of one signal, starting from x at 0.
using Mudancas = std::vector<std::pair<uint64_t, char>>;

struct Vcd {
    std::map<std::string, Mudancas> sinais;  // by reference name
    std::string erro;                        // empty when the file read well
};

// Keeps the last value of each instant and drops values equal to the one before,
// so the two dumpers' different habits (initial dumps, repeated values) vanish.
void acrescenta(Mudancas& m, uint64_t t, char v, uint64_t tfinal) {
    if (t >= tfinal) return;
    if (!m.empty() && m.back().first == t) m.pop_back();
    char antes = m.empty() ? 'x' : m.back().second;
    if (v != antes) m.emplace_back(t, v);
}

// A small reader of scalar VCD: $var declarations, #time and 0/1/x/z changes, also
// inside $dumpvars; scopes are flattened, so names must be unique.
Vcd le_vcd(const fs::path& arq, uint64_t tfinal) {
    Vcd r;
    std::ifstream f(arq);
    if (!f) {
        r.erro = "nao abriu " + arq.string();
        return r;
    }
    std::map<std::string, std::string> nome_de;  // VCD id -> reference name
    uint64_t t = 0;
    bool definicoes = true;
    for (std::string tok; f >> tok;) {
        if (tok == "$var") {
            std::string tipo, largura, id, nome, fim;
            f >> tipo >> largura >> id >> nome >> fim;
            while (fim != "$end" && f >> fim) {
            }  // a bit select "[3]" before $end
            if (largura != "1") {
                r.erro = "sinal de mais de um bit: " + nome;
                return r;
            }
            nome_de[id] = nome;
            r.sinais[nome];
        } else if (tok == "$enddefinitions") {
            definicoes = false;
        } else if (tok == "$dumpvars" || tok == "$end" || tok == "$dumpall" || tok == "$dumpon" ||
                   tok == "$dumpoff") {
        } else if (tok[0] == '$') {
            // $date, $version, $timescale, $scope, $comment...: skip to their $end.
            for (std::string x; tok != "$end" && f >> x;) tok = x;
        } else if (definicoes) {
            r.erro = "texto fora de lugar: " + tok;
            return r;
        } else if (tok[0] == '#') {
            t = std::stoull(tok.substr(1));
        } else if (std::string("01xXzZ").find(tok[0]) != std::string::npos && tok.size() > 1) {
            auto it = nome_de.find(tok.substr(1));
            if (it == nome_de.end()) {
                r.erro = "id desconhecido: " + tok;
                return r;
            }
            acrescenta(r.sinais[it->second], t, static_cast<char>(tolower(tok[0])), tfinal);
        } else {
            r.erro = "mudanca nao escalar: " + tok;
            return r;
        }
    }
    return r;
}

std::string texto(const Mudancas& m, size_t de) {
    std::ostringstream s;
    if (de >= m.size()) s << " (nada mais)";
    for (size_t i = de; i < m.size() && i < de + 6; i++)
        s << " (" << m[i].first << "," << m[i].second << ")";
    return s.str();
}

int roda(const std::string& comando) {
    int r = std::system(comando.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

bool tem_iverilog() {
    return roda("command -v iverilog >/dev/null 2>&1 && command -v vvp >/dev/null 2>&1") == 0;
}

struct Caso {
    const char* nome;
    std::function<Circuito(const std::string& nome)> faz;  // with the Verilog dump on
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

Caso rede(const char* nome, int portas, int niveis, uint32_t vetores, uint64_t semente,
          uint32_t atraso_max, uint32_t periodo = 1000) {
    Parametros p;
    p.familia = Familia::aleatoria;
    p.tamanho = portas;
    p.niveis = niveis;
    p.periodo = periodo;
    p.tfinal = vetores * p.periodo;
    p.semente = semente;
    p.atraso_max = atraso_max;
    p.dump = true;
    return {nome, [p](const std::string& n) { return gera(p, n); }};
}

Caso familia(const char* nome, Familia f, int tamanho, uint32_t tfinal, bool ff7474 = false) {
    Parametros p;
    p.familia = f;
    p.tamanho = tamanho;
    p.tfinal = tfinal;
    p.ff7474 = ff7474;
    p.dump = true;
    return {nome, [p](const std::string& n) { return gera(p, n); }};
}

Caso dirigido(const char* nome, std::vector<Porta> portas, std::vector<Estimulo> est,
              uint32_t tfinal) {
    return {nome, [=](const std::string& n) { return monta(n, portas, est, tfinal, true); }};
}

const Caso CASOS[] = {
    // Narrow and shallow: few signals, every input vector reaches the outputs.
    rede("rede_pequena", 40, 3, 40, 1, 20),
    // Delays of 1..3 ns: many paths of equal length, so many changes of one
    // instant meet at one gate.
    rede("rede_atrasos_curtos", 300, 8, 30, 2, 3),
    rede("rede_media", 600, 12, 30, 3, 20),
    rede("rede_larga", 3000, 20, 12, 4, 20),
    // 30 levels of 1..20 ns settle within 600 ns: vectors every 700 ns. Deep cones
    // bring many pulses to a gate while its own change is still on its way.
    rede("rede_profunda", 2000, 30, 28, 1, 20, 700),
    // Vectors every 50 ns on 10 levels of 1..3 ns: the next vector comes while the
    // last one still ripples, so glitches meet glitches everywhere.
    rede("rede_sem_repouso", 1000, 10, 400, 5, 3, 50),
    // Flip-flop networks and macro expansion against the same gates written flat.
    familia("somador_8_bits", Familia::somador, 8, 20000),
    familia("contador_jk", Familia::contador, 16, 30000),
    familia("contador_d", Familia::contador, 16, 30000, true),
    familia("cadeia", Familia::cadeia, 200, 20000),
    familia("oscilador", Familia::oscilador, 1, 5000),
    // Directed: the inertial rule where pulses meet a gate's delay.
    // A pulse shorter than the delay is swallowed; a longer one passes.
    dirigido("pulso_curto", {{"AND2", {"A", "B", "S"}, 10, 10}},
             {{0, "A", 0}, {0, "B", 1}, {100, "A", 1}, {105, "A", 0}, {200, "A", 1}, {230, "A", 0}},
             400),
    // Back to the present value before a slow rise lands: the rise is dropped.
    dirigido("subida_lenta_cancelada", {{"INV", {"A", "S"}, 2, 12}},
             {{0, "A", 0}, {100, "A", 1}, {105, "A", 0}, {110, "A", 1}}, 300),
    // A second evaluation to the value already on its way, then a fall: the output
    // must end at 0, not be raised again by a second copy of the pending rise.
    dirigido("subida_repetida", {{"OR2", {"A", "B", "S"}, 1, 20}},
             {{0, "A", 0}, {0, "B", 0}, {100, "A", 1}, {105, "B", 1}, {121, "A", 0}, {121, "B", 0}},
             300),
    // From x: a slow fall on its way, then a fast rise: the rise supersedes the fall.
    dirigido("x_queda_lenta", {{"AND2", {"A", "B", "S"}, 20, 1}},
             {{0, "A", 0}, {5, "A", 1}, {5, "B", 1}}, 100),
};

class Iverilog : public testing::TestWithParam<Caso> {};

TEST_P(Iverilog, MesmasTransicoes) {
    if (!tem_iverilog()) GTEST_SKIP() << "iverilog nao instalado";
    const Caso& caso = GetParam();
    const std::string nome = "dif";
    const fs::path dir = fs::temp_directory_path() / ("tarvek_iverilog_" + std::string(caso.nome) +
                                                      "_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const Circuito c = caso.faz(nome);
    ASSERT_TRUE(grava(c, dir.string()));
    const std::string cd = "cd '" + dir.string() + "' && ";

    ASSERT_EQ(
        roda(cd + "iverilog -o dif.vvp dif.v > iverilog.txt 2>&1 && vvp -n dif.vvp > vvp.txt 2>&1"),
        0)
        << "veja " << dir;
    std::ofstream(dir / "entrada")
        << "ledef(" << nome << ")\nsimula(" << c.tfinal << ")\nvcd(" << nome << ")\ndos\n";
    int st = roda(cd + "TARVEK_TECLADO=stdin TARVEK_TELA=png timeout 300 '" TARVEK_BIN
                       "' < entrada > tarvek.txt 2>&1");
    ASSERT_EQ(st, 15) << "veja " << dir / "tarvek.txt";

    const Vcd iv = le_vcd(dir / (nome + "_iv.vcd"), c.tfinal);
    ASSERT_EQ(iv.erro, "");
    const Vcd nosso = le_vcd(dir / (nome + ".VCD"), c.tfinal);
    ASSERT_EQ(nosso.erro, "") << "veja " << dir / "tarvek.txt";

    int diferentes = 0;
    size_t mudancas = 0;
    for (const std::string& s : c.sinais) {
        auto a = iv.sinais.find(s), b = nosso.sinais.find(s);
        ASSERT_NE(a, iv.sinais.end()) << s << " falta no VCD do Icarus";
        ASSERT_NE(b, nosso.sinais.end()) << s << " falta no nosso VCD";
        const Mudancas &m1 = a->second, &m2 = b->second;
        mudancas += m1.size();
        size_t i = 0;
        while (i < m1.size() && i < m2.size() && m1[i] == m2[i]) i++;
        if (i == m1.size() && i == m2.size()) continue;
        if (++diferentes <= 5)
            ADD_FAILURE() << s << " difere a partir da mudanca " << i
                          << "\n  icarus:" << texto(m1, i) << "\n  tarvek:" << texto(m2, i);
    }
    // Every signal leaves x once the inputs are set: fewer changes than signals
    // would mean that the comparison looked at next to nothing.
    EXPECT_GE(mudancas, c.sinais.size());
    RecordProperty("mudancas", static_cast<int>(mudancas));
    EXPECT_EQ(diferentes, 0) << "de " << c.sinais.size() << " sinais; arquivos em " << dir;
    if (diferentes == 0 && !HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Familias, Iverilog, testing::ValuesIn(CASOS),
                         [](const testing::TestParamInfo<Caso>& i) {
                             return std::string(i.param.nome);
                         });

// The reader itself: the normalisation both sides go through.
TEST(LeVcd, NormalizaMudancas) {
    const fs::path arq =
        fs::temp_directory_path() / ("tarvek_le_vcd_" + std::to_string(getpid()) + ".vcd");
    std::ofstream(arq) << "$timescale 1 ns $end\n$scope module m $end\n"
                          "$var wire 1 ! a $end\n$var wire 1 \" b [0] $end\n$upscope $end\n"
                          "$enddefinitions $end\n#0\n$dumpvars\nx!\n0\"\n$end\n"
                          "#5\n1!\n#7\n1!\n#9\n0!\n1!\n#12\n1\"\n0\"\n#20\n0!\n";
    Vcd v = le_vcd(arq, 20);
    fs::remove(arq);
    ASSERT_EQ(v.erro, "");
    // a: the initial x is no change, 1 again at 7 is none, 0 then 1 at 9 leave 1,
    // and the change at the final time is past the run.
    EXPECT_EQ(v.sinais["a"], (Mudancas{{5, '1'}}));
    // b: back to 0 within instant 12 is no change at all.
    EXPECT_EQ(v.sinais["b"], (Mudancas{{0, '0'}}));
}

}  // namespace
