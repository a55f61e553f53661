// The engine in its plain form, kept for the tests only: one singly linked
// list of events in time order, searched linearly, oscillators made up front,
// with the engine's choices (inertial removal of gate events, replacement
// only of unapplied events, dropped overflowing times, the pass limit).
// The differential test runs it beside the engine on random circuits.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/eventos.h"

namespace teste_sim {

struct RegistroPre {  // one netlist line
    int16_t ind, oper, e1, e2, e3;
    uint32_t tphl, tplh;
};

struct RegistroEnt {
    uint32_t instante;
    int16_t ind;
    int16_t valor;
};

class Referencia {
   public:
    struct Nodo {
        bool presente = false;
        int16_t oper = 0, valor = 2, valor_novo = 2, constroi = 1;
        int16_t ent[3] = {0, 0, 0};
        uint32_t tphl = 0, tplh = 0;
        std::vector<int16_t> dest;
        std::vector<std::pair<uint32_t, int16_t>> trans;
    };
    struct Ev {
        uint32_t instante;
        int16_t ind, valor;
        bool forcado, aplicado;
        Ev* prox;
        // A forced event whose value a gate output replaced at its instant:
        // back to valor_estimulo when that output is superseded.
        bool com_porta = false;
        int16_t valor_estimulo = 0;
    };

    Referencia(const std::vector<RegistroPre>& pre, int tamanho);
    ~Referencia();

    void init_evento();
    void gera_entrada(const std::vector<RegistroEnt>& ent);
    void gera_oscil(uint32_t tfinal);
    void simula();  // up to the tfinal given to gera_oscil

    std::vector<EventoVisto> lista() const;

    std::vector<Nodo> hash;
    std::vector<EventoVisto> traco;  // released events in order
    std::string saida;               // messages of the run
    uint32_t tfinal = 0;

   private:
    // alem: a gate output past 2^32 - 1, which is never made but supersedes
    // the node's pending gate events all the same.
    Ev* poe_evento(uint32_t t, int16_t n, int16_t v, Ev* lista, bool forca, bool alem = false);
    void libera(Ev* de, Ev* ate);
    Ev* topo = nullptr;
};

}  // namespace teste_sim
