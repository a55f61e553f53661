#include "preproc/labels.h"

#include <cstring>

Labels::Labels() {
    acrescenta("/0", 1, "/0");
    acrescenta("/1", 2, "/1");
}

uint32_t Labels::hash_de(std::string_view nome) {
    uint32_t h = 2166136261u;  // FNV-1a: names are short
    for (char c : nome) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Mixed down: names differing only in their last characters ("A7", "A8")
    // would otherwise share low bits and fill runs of neighbouring slots.
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

bool Labels::igual(const Vaga& v, std::string_view nome) {
    return v.tam == nome.size() && (v.tam == 0 || std::memcmp(v.nome, nome.data(), v.tam) == 0);
}

int16_t Labels::indice_de(std::string_view nome) const {
    if (por_nome_.empty()) return 0;
    const uint32_t h = hash_de(nome);
    const size_t mascara = por_nome_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        const Vaga& v = por_nome_[i];
        if (!v.nome) return 0;
        if (v.hash == h && igual(v, nome)) return v.ind;
    }
}

void Labels::indexa(const Vaga& v) {
    const size_t mascara = por_nome_.size() - 1;
    size_t i = v.hash & mascara;
    while (por_nome_[i].nome) i = (i + 1) & mascara;
    por_nome_[i] = v;
}

const char* Labels::nome_de(int16_t ind) const {
    auto it = por_indice_.find(ind);
    return it == por_indice_.end() ? nullptr : it->second;
}

void Labels::acrescenta(std::string_view nome, int16_t ind, const char* fixo) {
    Elemento& e = elementos_.emplace_back();
    if (!fixo) e.copia = nome;
    e.l = {fixo ? fixo : e.copia.c_str(), ind, nullptr};
    if (elementos_.size() > 1) elementos_[elementos_.size() - 2].l.prox_label = &e.l;
    // An earlier entry of the same name stays: lookups answer the first match.
    const std::string_view v(e.l.label);  // up to a NUL, as the key always was
    const uint32_t h = hash_de(v);
    if (!por_nome_.empty()) {
        const size_t mascara = por_nome_.size() - 1;
        for (size_t i = h & mascara; por_nome_[i].nome; i = (i + 1) & mascara)
            if (por_nome_[i].hash == h && igual(por_nome_[i], v)) {
                por_indice_.emplace(ind, e.l.label);
                return;
            }
    }
    if ((n_nomes_ + 1) * 2 > por_nome_.size()) {  // grow: at most half full
        std::vector<Vaga> velho(por_nome_.empty() ? 32 : por_nome_.size() * 2);
        velho.swap(por_nome_);
        for (const Vaga& x : velho)
            if (x.nome) indexa(x);
    }
    indexa(Vaga{e.l.label, static_cast<uint32_t>(v.size()), h, ind});
    n_nomes_++;
    por_indice_.emplace(ind, e.l.label);
}

std::unique_ptr<Labels> init_label() {
    return std::make_unique<Labels>();
}

int16_t reserva_nos(int16_t& ultimo_ind, int n) {
    // Past the limit the counter has wrapped to zero or below.
    if (ultimo_ind <= 0 || ultimo_ind + n - 1 > LIMITE_NOS) throw ExcedeNos{};
    int16_t primeiro = ultimo_ind;
    ultimo_ind = static_cast<int16_t>(ultimo_ind + n);  // LIMITE_NOS + 1 reads INT16_MIN
    return primeiro;
}

void put_label(const char* s, Labels& top_label, int16_t& ultimo_ind) {
    if (top_label.indice_de(s) != 0) return;
    int16_t ind = reserva_nos(ultimo_ind, 1);
    top_label.acrescenta(s, ind);
}

int16_t retorna_ind(const char* s, const Labels* top_label) {
    if (!s || !top_label) return 0;
    return top_label->indice_de(s);
}

const char* retorna_lab(int16_t ind, const Labels* top_label) {
    if (!top_label) return nullptr;
    return top_label->nome_de(ind);
}

int16_t busca_label(const char* nome, const void* contexto) {
    return retorna_ind(nome, static_cast<const Labels*>(contexto));
}
