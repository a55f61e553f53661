#!/usr/bin/env bash
# Runs tarvek's engine (bench/corre) and Icarus Verilog (vvp) on the same generated
# circuits to the same simulated time, one after the other, and prints for each:
# events processed, wall seconds of each program (whole process: preprocessing or
# loading included), their ratio, the engine's events per second (with the stimulus
# file's reading, and for the run alone) and peak memory.
#
#   bench/compara.sh [build-dir]        (default build-bench beside this folder)
#   RAPIDO=1 bench/compara.sh           runs ten times shorter, for a quick look
#   VEZES=N bench/compara.sh            N turns of both programs, the best of each kept
#                                       (default 3; the machine may be shared)
#   CPU=K bench/compara.sh              both programs on CPU K alone (taskset), where
#                                       the CPUs of a shared machine differ in speed
#   FAMILIAS="oscilador ..." bench/compara.sh
#                                       only these families (longo: the 10^9 ns oscillator)
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-bench}

como_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v iverilog > /dev/null || ! command -v vvp > /dev/null; then
    como_root apt-get update
    como_root apt-get install -y iverilog
fi
if [ ! -x /usr/bin/time ]; then
    como_root apt-get update
    como_root apt-get install -y time
fi

cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
ninja -C "$build" gera_circuito corre > /dev/null
gera=$build/bench/gera_circuito
corre=$build/bench/corre

tmp=$(mktemp -d /tmp/tarvek_compara.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

vezes=${VEZES:-3}
fixa=()
if [ -n "${CPU:-}" ]; then fixa=(taskset -c "$CPU"); fi

# One run of a command: wall seconds into s, peak resident MB into m, its
# standard error into the file $1.
uma() {
    local saida=$1
    shift
    local t0 t1
    t0=$(date +%s%N)
    /usr/bin/time -f '%M' -o rss.txt ${fixa[@]+"${fixa[@]}"} "$@" > /dev/null 2> "$saida"
    t1=$(date +%s%N)
    s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
    m=$(awk '{ v = $1 } END { printf "%.1f", v / 1024 }' rss.txt)
}

menor() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(b == "" || a < b) }'; }

printf '%-10s %8s %11s %9s %9s %7s %10s %10s %9s %9s\n' familia tamanho eventos tarvek_s vvp_s razao Mev/s_sim Mev/s_mot MB_tarvek MB_vvp
# caso FAMILY SIZE TFINAL [generator options]
quer() { [ -z "${FAMILIAS:-}" ] || [[ " $FAMILIAS " == *" $1 "* ]]; }
caso() {
    local fam=$1 tam=$2 tf=$3
    shift 3
    quer "$fam" || return 0
    local nome=${fam}_${tam}
    "$gera" "$fam" "$tam" -t "$tf" -o "$nome" "$@" > /dev/null
    iverilog -o "$nome.vvp" "$nome.v"
    # The two programs take turns, so that a slower spell of the machine
    # falls on both; each keeps its best run.
    local st= smb= vt= vmb= k
    for ((k = 0; k < vezes; k++)); do
        uma corre.novo "$corre" "$nome" "$tf"
        if menor "$s" "$st"; then
            st=$s smb=$m
            mv corre.novo corre.txt
        fi
        uma vvp.txt vvp -n "$nome.vvp"
        if menor "$s" "$vt"; then vt=$s vmb=$m; fi
    done
    rm -f corre.novo
    local ev ent mot
    ev=$(awk '{ print $2 }' corre.txt)  # the engine's own count (Simulador::eventos_processados)
    ent=$(awk '{ print $8 }' corre.txt)
    mot=$(awk '{ print $10 }' corre.txt)
    awk -v f="$fam" -v n="$tam" -v e="$ev" -v a="$st" -v b="$vt" -v r="$ent" -v s="$mot" -v m1="$smb" -v m2="$vmb" \
        'BEGIN { printf "%-10s %8s %11s %9.3f %9.3f %7.1f %10.1f %10.1f %9s %9s\n", f, n, e, a, b, b / a, e / (r + s) / 1e6, e / s / 1e6, m1, m2 }'
    rm -f "$nome".*
}

# Sizes chosen so that each vvp run takes a few seconds; RAPIDO divides every
# simulated time by 10 and leaves out the long run.
if [ -n "${RAPIDO:-}" ]; then d=10; else d=1; fi
caso cadeia 1000 $((2000000 / d)) -p 50
caso cadeia 30000 $((80000 / d)) -p 50
caso somador 1024 $((4000000 / d)) -p 2000
caso contador 1024 $((1000000 / d))
caso contador 1024 $((1000000 / d)) --ff7474
caso aleatoria 1000 $((18000000 / d))
caso aleatoria 10000 $((1800000 / d))
caso aleatoria 30000 $((600000 / d))
caso oscilador 1 $((20000000 / d))
if [ -n "${RAPIDO:-}" ] || ! quer longo; then exit 0; fi

# The long run, 10^9 ns, on tarvek alone: vvp would need minutes for it.
"$gera" oscilador 1 -t 1000000000 -o longo > /dev/null
uma corre.txt "$corre" longo 1000000000
seg=$s mb=$m
ev=$(awk '{ print $2 }' corre.txt)
awk -v a="$seg" -v m="$mb" -v e="$ev" '{ printf "%-10s %8s %11s %9.3f %9s %7s %10.1f %10.1f %9s %9s\n", "oscilador", "1e9ns", e, a, "-", "-", e / ($8 + $10) / 1e6, e / $10 / 1e6, m, "-" }' corre.txt
