#include "preproc/labels.h"

Labels::Labels() {
    acrescenta("/0", 1, "/0");
    acrescenta("/1", 2, "/1");
}

int16_t Labels::indice_de(std::string_view nome) const {
    auto it = por_nome_.find(nome);
    return it == por_nome_.end() ? 0 : it->second;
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
    // emplace keeps an earlier entry: lookups answer the first match.
    por_nome_.emplace(std::string_view(e.l.label), ind);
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
