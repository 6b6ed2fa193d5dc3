#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test;
# then the rules again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of every fuzz target (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"
ESTAB_CMAKE_EXTRA="-DESTAB_WERROR=ON" ./scripts/prepara.sh
# (objects cached across builds and clones, as prepara.sh does)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
ctest --test-dir build --output-on-failure -j"$(nproc)" -LE e2e

echo "== De punta a punta: el programa en Xvfb + openbox (ctest -L e2e)"
ctest --test-dir build --output-on-failure -j"$(nproc)" -L e2e

echo "== Reglas con AddressSanitizer y UndefinedBehaviorSanitizer (build-san)"
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DESTAB_WERROR=ON \
      -DESTAB_SANITIZE=ON -DESTAB_VENTANAS=OFF -DESTAB_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build-san -j"$(nproc)"
# One process for every rule test (as ctest would set them up): much faster
# than a process per test under the sanitizers.
LC_ALL=C ESTAB_EJEMPLOS="$PWD/examples" \
ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-san/tests/pruebas_reglas --gtest_brief=1

echo "== Fuzzing breve (build-fuzz)"
# (clang's own warnings do not stop this stage; the normal build holds the line)
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DESTAB_WERROR=OFF -DESTAB_FUZZ=ON -DESTAB_VENTANAS=OFF -DESTAB_BENCH=OFF \
      -DESTAB_FUZZ_RUNS=20000 -DESTAB_FUZZ_SEGUNDOS=0 -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build-fuzz -j"$(nproc)"
ctest --test-dir build-fuzz --output-on-failure -j"$(nproc)"

# The Windows build: cross-built with MinGW-w64 and tested under Wine. Its
# first run on a machine builds Qt for Windows once into a cache outside the
# clone (about 30 minutes of both cores); later runs take a few minutes.
# ESTAB_WINDOWS=0 leaves the stage out.
if [ "${ESTAB_WINDOWS:-1}" != 0 ]; then
  echo "== Windows: compilación cruzada y pruebas bajo Wine (build-windows)"
  ./scripts/prueba-windows.sh build/src/app/estabilidad
else
  echo "== Windows: omitida (ESTAB_WINDOWS=0)"
fi
