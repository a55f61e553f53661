#!/usr/bin/env bash
# compila.sh DIR [cmake options...]: configures and builds the project in DIR.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
cmake -S "$raiz" -B "$dir" -G Ninja "$@" > "$dir.cmake.log" 2>&1 || { cat "$dir.cmake.log"; exit 1; }
ninja -C "$dir"
