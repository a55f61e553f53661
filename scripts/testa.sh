#!/usr/bin/env bash
# Builds everything twice, plain and with ASan/UBSan, and runs every test in both.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bash "$raiz/scripts/instala.sh"
n=$(nproc)
for tipo in normal sanitizado; do
  dir="$raiz/build-testes-$tipo"
  opcoes=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVEK_WERROR=ON)
  [ "$tipo" = sanitizado ] && opcoes+=(-DTARVEK_SANITIZE=ON -DTARVEK_BENCH=OFF)
  echo "== compilacao $tipo"
  mkdir -p "$dir"
  bash "$raiz/scripts/compila.sh" "$dir" "${opcoes[@]}" > "$dir.log" 2>&1 || { tail -60 "$dir.log"; exit 1; }
  echo "== testes $tipo"
  ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$dir" -j "$n" --output-on-failure --timeout 600
done
