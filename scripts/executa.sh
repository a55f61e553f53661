#!/usr/bin/env bash
# Builds tarvek and starts it in the examples folder.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instala.sh"
mkdir -p "$raiz/build"
bash "$raiz/scripts/compila.sh" "$raiz/build" -DCMAKE_BUILD_TYPE=Release -DTARVEK_TESTS=OFF -DTARVEK_BENCH=OFF > "$raiz/build.log" 2>&1 \
  || { cat "$raiz/build.log"; exit 1; }
cd "$raiz/data/examples"
exec "$raiz/build/apps/tarvek"
