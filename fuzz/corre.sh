#!/usr/bin/env bash
# Long fuzz run: every target (or those named) for SEGUNDOS seconds each, two
# at a time, in build-fuzz-largo/. Inputs found are kept there between runs;
# a failing input is written to build-fuzz-largo/fuzz/hallazgos/.
#   fuzz/corre.sh [SEGUNDOS] [TARGET...]      e.g. fuzz/corre.sh 600
set -euo pipefail
cd "$(dirname "$0")/.."
segundos=${1:-600}
shift || true
dir=build-fuzz-largo
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DESTAB_FUZZ=ON -DESTAB_VENTANAS=OFF -DESTAB_BENCH=OFF \
      -DESTAB_FUZZ_RUNS=-1 -DESTAB_FUZZ_SEGUNDOS="$segundos" >/dev/null
cmake --build "$dir" -j2
filtro=()
if [ $# -gt 0 ]; then filtro=(-R "^($(IFS='|'; echo "$*"))\$"); fi
registro="$dir/fuzz-largo.log"
echo "Registro completo: $registro"
estado=0
ctest --test-dir "$dir" -V -j2 "${filtro[@]}" >"$registro" 2>&1 || estado=$?
grep -E 'Test +#|^[0-9]+: Done|PROPIEDAD|ERROR: (libFuzzer|AddressSanitizer)|runtime error|tests passed' "$registro"
exit $estado
