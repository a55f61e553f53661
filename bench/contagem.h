// Events a run processed, for the figures of corre and bench_motor.
#pragma once
#include <cstdint>

#include "sim/simulador.h"

// Whether the engine counts processed events itself.
template <class S>
constexpr bool conta_eventos() {
    return requires(const S& s) {
        s.eventos_processados;
    };
}

// The engine's processed-event count, or -1 when it keeps none (corre --conta
// then counts them from the trace of released events, in a run of its own).
template <class S>
int64_t eventos_de(const S& s) {
    if constexpr (conta_eventos<S>())
        return static_cast<int64_t>(s.eventos_processados);
    else
        return -1;
}
