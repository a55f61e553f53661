// An open text file that is closed on every way out of the scope that holds
// it, an exception included: a refused circuit or a fatal error leaks no handle.
#pragma once
#include <cstdio>
#include <memory>

#include "platform/arquivo.h"

struct FechaArquivo {
    void operator()(FILE* f) const { fecha(f); }
};
using ArquivoAberto = std::unique_ptr<FILE, FechaArquivo>;
