// Label table: the names of the signals of a circuit and their node indices.
//
// A list (Labels) is the chain of LABEL records in the order the names were
// added, always opening with the constants "/0" (index 1) and "/1" (index 2).
// The preprocessor builds one for the top level of a circuit (lab_princ,
// which outlives the run and is what the commands look names up in) and a
// short-lived one for each macro expansion.
//
// Lookups give the result of a walk from the head (the first match), but go
// through two hash indexes kept beside the chain (the one by name: open
// addressing), so they cost O(1) however long the list is. Names are
// compared byte for byte: case-sensitive, and the empty name is a name like
// any other.
//
// Node indices are handed out from a counter, ultimo_ind ("last index": in
// fact the next one to give), from 3 upward. The node table is indexed by the
// whole positive signed 16-bit range, so the largest index is LIMITE_NOS.
// Once LIMITE_NOS has been given the counter reads INT16_MIN (its 16-bit
// wrap-around); asking for another index then throws ExcedeNos, and the
// preprocessing driver refuses the circuit.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a lookup of a name not in the list shows; the name follows it.
inline constexpr const char* MSG_LABEL = "\nLabel nao encontrado :";

inline constexpr int LIMITE_NOS = 32767;  // node limit: the largest node index

// One element of a label list.
struct LABEL {
    const char* label;  // the name; owned by the list (the constants: program text)
    int16_t indice;     // node index of the signal
    LABEL* prox_label;  // next element, null at the tail
};

// "Exceeds nodes": thrown when a circuit needs a node index past LIMITE_NOS.
struct ExcedeNos {};

// A label list with its lookup indexes. Not copied or moved: its records and
// the names they point to stay where they are until the list is destroyed.
struct Labels {
    Labels();  // the constants only; see init_label
    Labels(const Labels&) = delete;
    Labels& operator=(const Labels&) = delete;

    const LABEL* cabeca() const { return &elementos_.front().l; }  // head: "/0"
    size_t tamanho() const { return elementos_.size(); }           // size: elements

    int16_t indice_de(std::string_view nome) const;  // index of a name; 0: absent
    const char* nome_de(int16_t ind) const;          // name of an index; nullptr: absent

   private:
    friend void put_label(const char*, Labels&, int16_t&);
    // Appends at the tail; fixo, when given, is program text used as the name.
    void acrescenta(std::string_view nome, int16_t ind, const char* fixo = nullptr);

    struct Elemento {
        LABEL l;
        std::string copia;  // the name's storage
    };
    // One slot of the name index: open addressing, linear probing, a power of
    // two of slots at most half full. Faster than std::unordered_map here (no
    // modulo, no node per name, hash and length compared before the bytes):
    // a stimulus file looks every record's name up.
    struct Vaga {
        const char* nome = nullptr;  // nullptr: free
        uint32_t tam = 0;
        uint32_t hash = 0;
        int16_t ind = 0;
    };
    static uint32_t hash_de(std::string_view nome);
    static bool igual(const Vaga& v, std::string_view nome);
    void indexa(const Vaga& v);  // v's name must not be in the index yet

    std::deque<Elemento> elementos_;  // the chain, in order; addresses stay put
    std::vector<Vaga> por_nome_;      // first element per name
    size_t n_nomes_ = 0;
    std::unordered_map<int16_t, const char*> por_indice_;  // first element per index
};

// A new list holding only "/0" (1) and "/1" (2). Leaves ultimo_ind alone.
std::unique_ptr<Labels> init_label();

// put_label: adds s with index ultimo_ind, then advances the counter; nothing when s is
// already there. Throws ExcedeNos when the counter is past LIMITE_NOS.
void put_label(const char* s, Labels& top_label, int16_t& ultimo_ind);

// retorna_ind ("return index"): the index of the first element named s; 0 when absent, s or the
// list null.
int16_t retorna_ind(const char* s, const Labels* top_label);

// retorna_lab ("return label"): the name of the first element with index ind, pointing into the
// list (valid while the list lives); nullptr when absent or the list is null. A node without a name
// (inside a flip-flop or a macro) gives nullptr.
const char* retorna_lab(int16_t ind, const Labels* top_label);

// busca_label ("look up a label"): retorna_ind in the shape of a lookup callback; contexto is a
// const Labels*.
int16_t busca_label(const char* nome, const void* contexto);

// reserva_nos ("reserve nodes"): takes n consecutive indices from the counter and returns the
// first. Throws ExcedeNos when the last of them would be past LIMITE_NOS.
int16_t reserva_nos(int16_t& ultimo_ind, int n);
