#include "bench/gerador.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// splitmix64: the same sequence on every platform and library, unlike <random>'s
// distributions, so a seed names one circuit everywhere.
struct Sorteio {
    uint64_t s;
    uint64_t prox() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1
    uint32_t ate(uint32_t n) { return static_cast<uint32_t>(prox() % n); }
    uint32_t entre(uint32_t a, uint32_t b) { return a + ate(b - a + 1); }
};

// One basic gate of the library, as the netlist has it after expansion.
struct Basico {
    const char* prim;  // Verilog primitive
    int entradas;
};

const std::map<std::string, Basico>& basicos() {
    static const std::map<std::string, Basico> t = {
        {"AND2", {"and", 2}},   {"AND3", {"and", 3}},   {"OR2", {"or", 2}},   {"OR3", {"or", 3}},
        {"NAND2", {"nand", 2}}, {"NAND3", {"nand", 3}}, {"NOR2", {"nor", 2}}, {"NOR3", {"nor", 3}},
        {"INV", {"not", 1}},    {"XOR2", {"xor", 2}},
    };
    return t;
}

// prefix + a [+ meio + b]: a name numbered by one or two indices.
std::string rotulo(const char* prefixo, long a, const char* meio = nullptr, long b = 0) {
    char t[64];
    if (meio)
        snprintf(t, sizeof t, "%s%ld%s%ld", prefixo, a, meio, b);
    else
        snprintf(t, sizeof t, "%s%ld", prefixo, a);
    return t;
}

std::string verilog_de(const std::string& sinal) {
    if (sinal == "/0") return "1'b0";
    if (sinal == "/1") return "1'b1";
    return sinal;
}

// Builds the two descriptions side by side, gate by gate.
class Escrita {
   public:
    explicit Escrita(const std::string& nome) : nome_(nome) {}

    // A primary input: a reg on the Verilog side, an .ENT signal on ours.
    void entrada(const std::string& s) {
        regs_.push_back(s);
        sinais_.push_back(s);
    }
    // A labelled signal of the main circuit that some gate drives.
    void sinal(const std::string& s) {
        fio(s);
        sinais_.push_back(s);
    }

    // Library gate with its pins in library order (inputs, then output).
    void porta(const std::string& tipo, const std::vector<std::string>& pinos, uint32_t tphl,
               uint32_t tplh) {
        linha_cir(tipo, pinos, tphl, tplh);
        verilog_porta(tipo, pinos, tphl, tplh);
    }

    // OSCILADOR(out)[tphl, tplh]: 1 at 0 for tphl, then 0 for tplh, and so on.
    void oscilador(const std::string& s, uint32_t tphl, uint32_t tplh) {
        linha_cir("OSCILADOR", {s}, tphl, tplh);
        regs_.push_back(s);
        sinais_.push_back(s);
        char b[256];
        snprintf(b, sizeof b,
                 "  initial begin %s = 1'b1; forever begin #%u %s = 1'b0; #%u %s = 1'b1; end end\n",
                 s.c_str(), tphl, s.c_str(), tplh, s.c_str());
        corpo_ += b;
    }

    // FF7474(clock, clear, preset, D, Q, QN) and FF7473(clock, clear, J, K, Q, QN),
    // expanded on the Verilog side into the preprocessor's networks.
    void ff(bool d7474, const std::vector<std::string>& p, uint32_t tphl, uint32_t tplh) {
        linha_cir(d7474 ? "FF7474" : "FF7473", p, tphl, tplh);
        std::string u[7];
        for (int k = 0; k < 7; k++) u[k] = rotulo("ff", n_ff_, "_u", k);
        n_ff_++;
        const std::string& ck = p[0];
        const std::string& cl = p[1];
        const std::string& q = p[4];
        const std::string& qn = p[5];
        auto g = [&](const char* tipo, const std::string& s, const std::string& a,
                     const std::string& b, const std::string& c) {
            fio(s);
            verilog_porta(tipo, {a, b, c, s}, tphl, tplh);
        };
        if (d7474) {
            const std::string& pr = p[2];
            const std::string& d = p[3];
            g("NAND3", u[3], pr, u[0], u[2]);
            g("NAND3", u[2], cl, u[3], ck);
            g("NAND3", u[1], u[2], u[0], ck);
            g("NAND3", u[0], d, cl, u[1]);
            g("NAND3", q, pr, u[2], qn);
            g("NAND3", qn, q, cl, u[1]);
        } else {
            const std::string& j = p[2];
            const std::string& k = p[3];
            g("NAND3", u[0], ck, q, k);
            g("AND3", u[1], j, ck, qn);
            g("NAND3", u[2], cl, u[1], "/1");
            g("NAND3", u[3], u[6], u[0], "/1");
            g("NAND3", u[5], u[6], u[2], "/1");
            g("NAND3", u[4], u[2], u[5], "/1");
            g("NAND3", u[6], cl, u[5], u[0]);
            g("NAND3", q, u[4], qn, "/1");
            g("NAND3", qn, q, u[3], cl);
        }
    }

    // A macro call written as such on our side; on the Verilog side the body's gates
    // with their formals bound and their local names prefixed by the call's number.
    void macro(const std::string& nome, const std::vector<std::string>& reais,
               const std::vector<std::pair<std::string, std::vector<std::string>>>& corpo,
               const std::vector<std::pair<uint32_t, uint32_t>>& atrasos) {
        std::string l = nome + "(";
        for (size_t i = 0; i < reais.size(); i++) l += (i ? "," : "") + reais[i];
        cir_ += l + ")\n";
        std::string pre = rotulo("m", n_macro_++) + "_";
        auto liga = [&](const std::string& s) {
            if (s == "/0" || s == "/1") return s;
            if (s.size() > 2 && s[0] == '_' && s[1] == 'P')
                return reais[std::stoi(s.substr(2)) - 1];
            return pre + s;
        };
        for (size_t i = 0; i < corpo.size(); i++) {
            std::vector<std::string> pinos;
            for (auto& s : corpo[i].second) pinos.push_back(liga(s));
            fio(pinos.back());
            verilog_porta(corpo[i].first, pinos, atrasos[i].first, atrasos[i].second);
        }
    }

    void estimulo(uint32_t t, const std::string& s, int v) { est_.push_back({t, s, v}); }
    void arquivo(const std::string& nome, const std::string& texto) {
        extra_.push_back({nome, texto});
    }

    Circuito fecha(uint32_t tfinal, bool dump) {
        Circuito c;
        c.nome = nome_;
        c.tfinal = tfinal;
        c.portas = portas_;
        c.sinais = sinais_;
        c.arquivos.push_back({nome_ + ".CIR", cir_});
        for (auto& a : extra_) c.arquivos.push_back(a);
        std::stable_sort(est_.begin(), est_.end(), [](const Estimulo& a, const Estimulo& b) {
            return a.instante < b.instante;
        });
        std::string ent;
        char b[128];
        for (auto& e : est_) {
            snprintf(b, sizeof b, "%u %s %d\n", e.instante, e.sinal.c_str(), e.valor);
            ent += b;
        }
        c.arquivos.push_back({nome_ + ".ENT", ent});

        std::string v = "`timescale 1ns/1ns\nmodule " + nome_ + ";\n";
        for (auto& r : regs_) v += "  reg " + r + ";\n";
        for (auto& w : fios_) v += "  wire " + w + ";\n";
        v += corpo_;
        v += "  initial begin\n";
        uint32_t agora = 0;
        for (auto& e : est_) {
            if (e.instante != agora) {
                snprintf(b, sizeof b, "    #%u;\n", e.instante - agora);
                v += b;
                agora = e.instante;
            }
            snprintf(b, sizeof b, "    %s = 1'b%c;\n", e.sinal.c_str(), "01xz"[e.valor & 3]);
            v += b;
        }
        v += "  end\n";
        if (dump)
            v += "  initial begin $dumpfile(\"" + nome_ + "_iv.vcd\"); $dumpvars(1, " + nome_ +
                 "); end\n";
        snprintf(b, sizeof b, "  initial #%u $finish;\nendmodule\n", tfinal);
        v += b;
        c.arquivos.push_back({nome_ + ".v", v});
        return c;
    }

   private:
    void fio(const std::string& s) {
        if (s != "/0" && s != "/1" && fios_set_.insert(s).second) fios_.push_back(s);
    }
    void linha_cir(const std::string& tipo, const std::vector<std::string>& pinos, uint32_t tphl,
                   uint32_t tplh) {
        std::string l = tipo + "(";
        for (size_t i = 0; i < pinos.size(); i++) l += (i ? "," : "") + pinos[i];
        char b[48];
        snprintf(b, sizeof b, ")[%u,%u]\n", tphl, tplh);
        cir_ += l + b;
    }
    void verilog_porta(const std::string& tipo, const std::vector<std::string>& pinos,
                       uint32_t tphl, uint32_t tplh) {
        const Basico& b = basicos().at(tipo);
        char t[96];
        snprintf(t, sizeof t, "  %s #(%u,%u) g%d(%s", b.prim, tplh, tphl, portas_,
                 verilog_de(pinos.back()).c_str());
        std::string l = t;
        for (int i = 0; i < b.entradas; i++) l += ", " + verilog_de(pinos[i]);
        corpo_ += l + ");\n";
        portas_++;
    }

    std::string nome_;
    std::string cir_;                // the .CIR text
    std::string corpo_;              // Verilog gates and always blocks
    std::vector<std::string> regs_;  // Verilog regs: inputs and oscillators
    std::vector<std::string> fios_;  // Verilog wires, in first-use order
    std::set<std::string> fios_set_;
    std::vector<std::string> sinais_;  // labels of the main circuit
    std::vector<Estimulo> est_;
    std::vector<Arquivo> extra_;  // macro files
    int portas_ = 0;
    int n_ff_ = 0;
    int n_macro_ = 0;
};

Circuito cadeia(const Parametros& p, const std::string& nome) {
    Escrita e(nome);
    e.entrada("IN");
    std::string ant = "IN";
    for (int i = 1; i <= p.tamanho; i++) {
        std::string s = rotulo("N", i);
        e.sinal(s);
        e.porta("INV", {ant, s}, 2, 3);
        ant = s;
    }
    // Toggles far longer than a stage's delay: every wave runs the whole chain.
    int v = 0;
    for (uint32_t t = 0; t < p.tfinal; t += p.periodo, v ^= 1) e.estimulo(t, "IN", v);
    return e.fecha(p.tfinal, p.dump);
}

// Full adder: _P1 + _P2 + _P3 (carry in) = _P4 (sum), _P5 (carry out).
const std::vector<std::pair<std::string, std::vector<std::string>>> SOMA = {
    {"XOR2", {"_P1", "_P2", "X1"}}, {"XOR2", {"X1", "_P3", "_P4"}}, {"AND2", {"_P1", "_P2", "A1"}},
    {"AND2", {"X1", "_P3", "A2"}},  {"OR2", {"A1", "A2", "_P5"}},
};
const std::vector<std::pair<uint32_t, uint32_t>> ATRASOS_SOMA = {
    {4, 5}, {4, 5}, {2, 3}, {2, 3}, {3, 2}};

std::string texto_soma() {
    std::string t = "{ full adder: _P1 + _P2 + _P3 = _P4, carry _P5 }\n";
    char b[48];
    for (size_t i = 0; i < SOMA.size(); i++) {
        t += SOMA[i].first + "(";
        for (size_t j = 0; j < SOMA[i].second.size(); j++) t += (j ? "," : "") + SOMA[i].second[j];
        snprintf(b, sizeof b, ")[%u,%u]\n", ATRASOS_SOMA[i].first, ATRASOS_SOMA[i].second);
        t += b;
    }
    return t + "!\n";
}

Circuito somador(const Parametros& p, const std::string& nome) {
    Escrita e(nome);
    Sorteio r{p.semente};
    const int n = p.tamanho;
    for (int i = 0; i < n; i++) e.entrada(rotulo("A", i));
    for (int i = 0; i < n; i++) e.entrada(rotulo("B", i));
    e.entrada("C0");
    for (int i = 0; i < n; i++) {
        std::string a = rotulo("A", i), b = rotulo("B", i);
        std::string ci = rotulo("C", i), s = rotulo("S", i);
        std::string co = rotulo("C", i + 1);
        e.sinal(s);
        e.sinal(co);
        e.macro("@SOMA", {a, b, ci, s, co}, SOMA, ATRASOS_SOMA);
    }
    e.arquivo("@SOMA.MAC", texto_soma());
    // Random operands; a carry may ripple through all the bits, so the period should
    // exceed n times the carry delay for every sum to settle.
    std::vector<int> v(2 * n + 1, -1);
    for (uint32_t t = 0; t < p.tfinal; t += p.periodo)
        for (int i = 0; i <= 2 * n; i++) {
            int x = (i == 2 * n) ? 0 : static_cast<int>(r.ate(2));
            if (x == v[i]) continue;
            v[i] = x;
            std::string s = i == 2 * n ? "C0" : rotulo(i < n ? "A" : "B", i % n);
            e.estimulo(t, s, x);
        }
    return e.fecha(p.tfinal, p.dump);
}

Circuito contador(const Parametros& p, const std::string& nome) {
    Escrita e(nome);
    e.oscilador("CK", 50, 50);
    e.entrada("CL");
    const int bits = 8;
    for (int f = 0; f < p.tamanho; f++) {
        int grupo = f / bits, b = f % bits;
        std::string q = rotulo("Q", grupo, "_", b);
        std::string qn = rotulo("QN", grupo, "_", b);
        std::string ant = rotulo("Q", grupo, "_", b - 1);
        std::string antn = rotulo("QN", grupo, "_", b - 1);
        e.sinal(q);
        e.sinal(qn);
        // A ripple up-counter: the 7473 moves when its clock falls, the 7474 when its
        // clock rises, so the D version is clocked by the inverted output.
        if (p.ff7474)
            e.ff(true, {b ? antn : "CK", "CL", "/1", qn, q, qn}, 3, 4);
        else
            e.ff(false, {b ? ant : "CK", "CL", "/1", "/1", q, qn}, 3, 4);
    }
    e.estimulo(0, "CL", 0);
    e.estimulo(30, "CL", 1);
    return e.fecha(p.tfinal, p.dump);
}

Circuito aleatoria(const Parametros& p, const std::string& nome) {
    static const char* TIPOS[] = {"AND2",  "OR2",  "NAND2", "NOR2", "AND3", "OR3",
                                  "NAND3", "NOR3", "INV",   "XOR2", "XOR2", "INV"};
    Escrita e(nome);
    Sorteio r{p.semente};
    const int g = p.tamanho;
    const int niveis = std::max(1, std::min(p.niveis, g));
    // No larger than a level, so that the first inputs of level 1 use every input:
    // an input no gate reads has no label, and the stimulus file could not name it.
    const int n_ent = std::max(1, std::min(std::max(8, g / 16), g / niveis));
    // nivel[k]: the signals of level k; level 0 are the inputs.
    std::vector<std::vector<std::string>> nivel(niveis + 1);
    for (int i = 0; i < n_ent; i++) {
        nivel[0].push_back(rotulo("I", i));
        e.entrada(nivel[0].back());
    }
    int feitas = 0;
    for (int k = 1; k <= niveis; k++) {
        int neste = g / niveis + (k <= g % niveis ? 1 : 0);
        for (int j = 0; j < neste; j++, feitas++) {
            const std::string tipo = TIPOS[r.ate(std::size(TIPOS))];
            const int n_in = basicos().at(tipo).entradas;
            // The first input from the level just below fixes the gate's depth and, taken in
            // turn, reads every signal of that level; the others, from the three levels
            // below, keep the paths reconvergent but short.
            std::vector<std::string> pinos;
            const auto& abaixo = nivel[k - 1];
            pinos.push_back(
                abaixo[static_cast<size_t>(j) < abaixo.size() ? j : r.ate(abaixo.size())]);
            for (int i = 1; i < n_in; i++) {
                int de = std::max(0, k - 3) + static_cast<int>(r.ate(std::min(k, 3)));
                pinos.push_back(nivel[de][r.ate(nivel[de].size())]);
            }
            std::string s = rotulo("N", feitas);
            pinos.push_back(s);
            e.sinal(s);
            uint32_t tphl = r.entre(1, p.atraso_max), tplh = r.entre(1, p.atraso_max);
            e.porta(tipo, pinos, tphl, tplh);
            nivel[k].push_back(s);
        }
    }
    std::vector<int> v(n_ent, -1);
    for (uint32_t t = 0; t < p.tfinal; t += p.periodo)
        for (int i = 0; i < n_ent; i++) {
            int x = static_cast<int>(r.ate(2));
            if (x == v[i]) continue;
            v[i] = x;
            e.estimulo(t, nivel[0][i], x);
        }
    return e.fecha(p.tfinal, p.dump);
}

Circuito oscilador(const Parametros& p, const std::string& nome) {
    Escrita e(nome);
    e.oscilador("CK", 10, 10);
    e.entrada("CL");
    for (auto s : {"N1", "N2", "P", "X", "Q", "QN"}) e.sinal(s);
    e.porta("INV", {"CK", "N1"}, 3, 3);
    e.porta("INV", {"N1", "N2"}, 3, 3);
    e.porta("AND2", {"CK", "N2", "P"}, 2, 2);
    e.porta("XOR2", {"CK", "N1", "X"}, 2, 2);
    e.ff(true, {"N1", "CL", "/1", "QN", "Q", "QN"}, 1, 1);
    e.estimulo(0, "CL", 0);
    e.estimulo(15, "CL", 1);
    return e.fecha(p.tfinal, p.dump);
}

}  // namespace

Circuito monta(const std::string& nome, const std::vector<Porta>& portas,
               const std::vector<Estimulo>& estimulos, uint32_t tfinal, bool dump) {
    Escrita e(nome);
    std::set<std::string> dirigidos, vistos;
    for (auto& g : portas) {
        bool ff = g.tipo == "FF7474" || g.tipo == "FF7473";
        for (size_t i = g.pinos.size() - (ff ? 2 : 1); i < g.pinos.size(); i++)
            dirigidos.insert(g.pinos[i]);
    }
    // Inputs first, in order of first use, then the driven signals.
    for (auto& g : portas)
        for (auto& s : g.pinos)
            if (s != "/0" && s != "/1" && !dirigidos.count(s) && vistos.insert(s).second)
                e.entrada(s);
    for (auto& g : portas) {
        if (g.tipo == "OSCILADOR") {
            e.oscilador(g.pinos[0], g.tphl, g.tplh);
            continue;
        }
        bool ff = g.tipo == "FF7474" || g.tipo == "FF7473";
        for (size_t i = g.pinos.size() - (ff ? 2 : 1); i < g.pinos.size(); i++)
            if (vistos.insert(g.pinos[i]).second) e.sinal(g.pinos[i]);
        if (ff)
            e.ff(g.tipo == "FF7474", g.pinos, g.tphl, g.tplh);
        else
            e.porta(g.tipo, g.pinos, g.tphl, g.tplh);
    }
    for (auto& x : estimulos) e.estimulo(x.instante, x.sinal, x.valor);
    return e.fecha(tfinal, dump);
}

const char* nome_familia(Familia f) {
    switch (f) {
        case Familia::cadeia:
            return "cadeia";
        case Familia::somador:
            return "somador";
        case Familia::contador:
            return "contador";
        case Familia::aleatoria:
            return "aleatoria";
        case Familia::oscilador:
            return "oscilador";
    }
    return "?";
}

bool familia_de(const std::string& nome, Familia& f) {
    for (Familia x : {Familia::cadeia, Familia::somador, Familia::contador, Familia::aleatoria,
                      Familia::oscilador})
        if (nome == nome_familia(x)) {
            f = x;
            return true;
        }
    return false;
}

Circuito gera(const Parametros& p, const std::string& nome) {
    switch (p.familia) {
        case Familia::cadeia:
            return cadeia(p, nome);
        case Familia::somador:
            return somador(p, nome);
        case Familia::contador:
            return contador(p, nome);
        case Familia::aleatoria:
            return aleatoria(p, nome);
        case Familia::oscilador:
            return oscilador(p, nome);
    }
    return {};
}

bool grava(const Circuito& c, const std::string& dir) {
    for (auto& a : c.arquivos) {
        FILE* f = fopen((dir + "/" + a.nome).c_str(), "wb");
        if (!f) return false;
        bool ok = fwrite(a.texto.data(), 1, a.texto.size(), f) == a.texto.size();
        if (fclose(f) != 0 || !ok) return false;
    }
    return true;
}
