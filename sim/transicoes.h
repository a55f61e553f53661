// Recorded transitions: per node, the value changes that its processed events
// made during the last run, in time order. Written as the run processes
// events (execucao.h), read by the display and the VCD writer, dropped by the
// next load. Storage: 8-byte entries in blocks of TRANS_BLOCO, one chain of
// blocks per node, so recording is constant time; the blocks live in 2 MiB
// pieces that never move (no copying as a long run grows, few page faults),
// and a block's own bookkeeping sits in the spare halves of its first entries,
// so a full block is exactly 8 bytes an entry.
//
// Before the first entry a node counts as 2 (indeterminate) for display.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct Trans {
    uint32_t instante;  // when the node took the value, ns
    int16_t valor;
    int16_t extra;  // entries 0 to 2: the block's bookkeeping (BlocoTrans)
};

inline constexpr int TRANS_BLOCO = 16;

struct BlocoTrans {
    Trans t[TRANS_BLOCO];

    int32_t n() const { return t[0].extra; }  // entries used
    void poe_n(int32_t n) { t[0].extra = static_cast<int16_t>(n); }
    // The next block of the same node; -1 = last.
    int32_t prox() const {
        return static_cast<int32_t>(static_cast<uint16_t>(t[1].extra) |
                                    static_cast<uint32_t>(static_cast<uint16_t>(t[2].extra)) << 16);
    }
    void poe_prox(int32_t p) {
        t[1].extra = static_cast<int16_t>(static_cast<uint32_t>(p) & 0xFFFF);
        t[2].extra = static_cast<int16_t>(static_cast<uint32_t>(p) >> 16);
    }
};

static_assert(sizeof(Trans) == 8 && sizeof(BlocoTrans) == 8 * TRANS_BLOCO);

inline constexpr int BITS_PEDACO = 14;  // 2^14 blocks of 128 bytes: 2 MiB
inline constexpr int32_t BLOCOS_PEDACO = int32_t{1} << BITS_PEDACO;

struct LiberaPedaco {
    void operator()(BlocoTrans* p) const;
};

struct Gravacoes {
    std::vector<std::unique_ptr<BlocoTrans[], LiberaPedaco>> pedacos;
    int32_t n_blocos = 0;
    std::vector<int32_t> ini;      // by node index: first block, -1 = none
    std::vector<BlocoTrans*> fim;  // by node index: last block (blocks never move), or null

    BlocoTrans& bloco(int32_t b) { return pedacos[b >> BITS_PEDACO][b & (BLOCOS_PEDACO - 1)]; }
    const BlocoTrans& bloco(int32_t b) const {
        return pedacos[b >> BITS_PEDACO][b & (BLOCOS_PEDACO - 1)];
    }
    int32_t novo_bloco();  // a block with no entries, last of no chain yet
};

// Empties every list and sizes the table for indices below `tamanho`.
void grav_limpa(Gravacoes& g, int32_t tamanho);

// Appends (instante, valor) unless the last entry already holds `valor`; the
// first entry of a node is always made (poe_individual).
inline void grava(Gravacoes& g, int16_t ind, uint32_t instante, int16_t valor) {
    BlocoTrans* const u = g.fim[ind];
    if (u) {
        const int32_t n = u->n();
        if (u->t[n - 1].valor == valor) return;
        if (n < TRANS_BLOCO) {
            u->t[n].instante = instante;
            u->t[n].valor = valor;
            u->poe_n(n + 1);
            return;
        }
    }
    const int32_t nb = g.novo_bloco();
    BlocoTrans& nv = g.bloco(nb);
    nv.t[0].instante = instante;
    nv.t[0].valor = valor;
    nv.poe_n(1);
    if (u)
        u->poe_prox(nb);
    else
        g.ini[ind] = nb;
    g.fim[ind] = &nv;
}

// f(uint32_t instante, int16_t valor) for each entry of node ind, in time order.
template <class F>
void percorre_trans(const Gravacoes& g, int16_t ind, F&& f) {
    if (ind < 0 || ind >= static_cast<int32_t>(g.ini.size())) return;
    for (int32_t b = g.ini[ind]; b >= 0;) {
        const BlocoTrans& u = g.bloco(b);
        for (int32_t i = 0, n = u.n(); i < n; i++) f(u.t[i].instante, u.t[i].valor);
        b = u.prox();
    }
}

// Forward cursor over one node's entries, for callers that walk step by step.
class CursorTrans {
   public:
    CursorTrans(const Gravacoes& g, int16_t ind)
        : g_(&g), b_(ind >= 0 && ind < static_cast<int32_t>(g.ini.size()) ? g.ini[ind] : -1) {}
    // The next entry; false at the end.
    bool proxima(uint32_t& instante, int16_t& valor) {
        if (b_ < 0) return false;
        const BlocoTrans& u = g_->bloco(b_);
        instante = u.t[i_].instante;
        valor = u.t[i_].valor;
        if (++i_ >= u.n()) {
            b_ = u.prox();
            i_ = 0;
        }
        return true;
    }

   private:
    const Gravacoes* g_;
    int32_t b_;
    int32_t i_ = 0;
};
