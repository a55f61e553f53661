// Recorded transitions: per node, the value changes that its processed events
// made during the last run, in time order. Written as the run processes
// events (execucao.h), read by the display and the VCD writer, dropped by the
// next load. Storage: 8-byte entries in blocks of TRANS_BLOCO, one chain of
// blocks per node, so recording is constant time and memory is dense.
//
// Before the first entry a node counts as 2 (indeterminate) for display.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct Trans {
    uint32_t instante;  // when the node took the value, ns
    int16_t valor;
    int16_t livre_;  // padding
};

inline constexpr int TRANS_BLOCO = 15;

struct BlocoTrans {
    Trans t[TRANS_BLOCO];
    int32_t n;     // entries used
    int32_t prox;  // next block of the same node; -1 = last
};

struct Gravacoes {
    std::vector<BlocoTrans> blocos;
    std::vector<int32_t> ini, fim;  // by node index: first and last block, -1 = none
};

// Empties every list and sizes the table for indices below `tamanho`.
void grav_limpa(Gravacoes& g, int32_t tamanho);

// Appends (instante, valor) unless the last entry already holds `valor`; the
// first entry of a node is always made (poe_individual).
inline void grava(Gravacoes& g, int16_t ind, uint32_t instante, int16_t valor) {
    int32_t b = g.fim[ind];
    if (b >= 0) {
        BlocoTrans& u = g.blocos[b];
        if (u.t[u.n - 1].valor == valor) return;
        if (u.n < TRANS_BLOCO) {
            u.t[u.n++] = Trans{instante, valor, 0};
            return;
        }
    }
    int32_t nb = static_cast<int32_t>(g.blocos.size());
    g.blocos.push_back(BlocoTrans{});
    BlocoTrans& nv = g.blocos.back();
    nv.t[0] = Trans{instante, valor, 0};
    nv.n = 1;
    nv.prox = -1;
    if (b >= 0)
        g.blocos[b].prox = nb;
    else
        g.ini[ind] = nb;
    g.fim[ind] = nb;
}

// f(uint32_t instante, int16_t valor) for each entry of node ind, in time order.
template <class F>
void percorre_trans(const Gravacoes& g, int16_t ind, F&& f) {
    if (ind < 0 || ind >= static_cast<int32_t>(g.ini.size())) return;
    for (int32_t b = g.ini[ind]; b >= 0; b = g.blocos[b].prox)
        for (int32_t i = 0; i < g.blocos[b].n; i++)
            f(g.blocos[b].t[i].instante, g.blocos[b].t[i].valor);
}

// Forward cursor over one node's entries, for callers that walk step by step.
class CursorTrans {
   public:
    CursorTrans(const Gravacoes& g, int16_t ind)
        : g_(&g), b_(ind >= 0 && ind < static_cast<int32_t>(g.ini.size()) ? g.ini[ind] : -1) {}
    // The next entry; false at the end.
    bool proxima(uint32_t& instante, int16_t& valor) {
        if (b_ < 0) return false;
        const BlocoTrans& u = g_->blocos[b_];
        instante = u.t[i_].instante;
        valor = u.t[i_].valor;
        if (++i_ >= u.n) {
            b_ = u.prox;
            i_ = 0;
        }
        return true;
    }

   private:
    const Gravacoes* g_;
    int32_t b_;
    int32_t i_ = 0;
};
