#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test;
# then the rules again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and a short run of every fuzz target (clang, libFuzzer).
#
#   ./test.sh          the whole run, as CI makes it
#   ./test.sh rapido   the quick loop: the Linux build and every test but the
#                      end-to-end ones (no sanitizers, fuzzing or Windows)
set -euo pipefail
cd "$(dirname "$0")"

# The tests' own PostgreSQL server: a throw-away cluster in a new folder,
# stopped and removed however the run ends (scripts/servidor-prueba.sh).
export ESTAB_PRUEBAS=1
servidor=
detiene_servidor() {
  if [ -n "$servidor" ]; then ./scripts/servidor-prueba.sh detiene "$servidor" || true; fi
  servidor=
}
arranca_servidor() {
  servidor=$(mktemp -d /tmp/estab-servidor.XXXXXX)
  ESTAB_SERVIDOR_PRUEBA=$(./scripts/servidor-prueba.sh inicia "$servidor")
  export ESTAB_SERVIDOR_PRUEBA
  echo "== Servidor de pruebas (PostgreSQL) en $servidor"
}

case "${1:-}" in
  "") ;;
  rapido)
    trap detiene_servidor EXIT
    ./scripts/prepara.sh paquetes
    ESTAB_CMAKE_EXTRA="-DESTAB_WERROR=ON" ./scripts/prepara.sh
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
    arranca_servidor
    ctest --test-dir build --output-on-failure -j"$(nproc)" -LE e2e
    exit $? ;;
  *)
    echo "Uso: ./test.sh [rapido]" >&2
    exit 2 ;;
esac

# The Windows build: cross-built with MinGW-w64 and tested under Wine (last
# stage). Its first run on a machine builds Qt for Windows once into a cache
# outside the clone, about half an hour of both cores; so Qt, and then the
# program for Windows, are built in the background at low priority while the
# Linux stages run, and the last stage waits for them. Its progress lines
# ("[windows] ...", with the time left) appear among the Linux stages' output;
# everything it prints goes to build-windows-previo.log. Later runs find Qt in
# the cache. ESTAB_WINDOWS=0 leaves the stage out.
windows="${ESTAB_WINDOWS:-1}"
registro_windows="$PWD/build-windows-previo.log"
previo=
detiene_previo() {
  if [ -n "$previo" ] && kill -0 "$previo" 2>/dev/null; then
    echo "== Windows: se detiene la compilación en segundo plano (se reanuda en la próxima ejecución)" >&2
    kill -- -"$previo" 2>/dev/null || true
  fi
}
trap 'detiene_previo; detiene_servidor' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

./scripts/prepara.sh paquetes
if [ "$windows" != 0 ]; then
  ./scripts/windows.sh paquetes
  echo "== Windows: Qt (la primera vez en esta máquina, unos 30 min) y el programa se compilan en segundo plano; registro en $registro_windows"
  : >"$registro_windows"
  # (a session of its own, to be stopped as a whole; where the kernel groups
  # the scheduling by session, that group is the one given low priority)
  setsid bash -c 'echo 19 2>/dev/null >/proc/self/autogroup; exec nice -n 19 ./scripts/windows.sh programa' \
    >>"$registro_windows" 2> >(tee -a "$registro_windows" >&2) &
  previo=$!
fi

ESTAB_CMAKE_EXTRA="-DESTAB_WERROR=ON" ./scripts/prepara.sh
arranca_servidor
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

if [ "$windows" != 0 ]; then
  echo "== Windows: compilación cruzada y pruebas bajo Wine (build-windows)"
  if kill -0 "$previo" 2>/dev/null; then
    echo "[windows] esperando a la compilación en segundo plano (su avance sigue aquí)"
  fi
  estado=0
  wait "$previo" || estado=$?
  previo=
  if [ "$estado" -ne 0 ]; then
    tail -n 40 "$registro_windows" >&2
    echo "== Windows: falló la compilación (registro completo en $registro_windows)" >&2
    exit 1
  fi
  ./scripts/prueba-windows.sh build/src/app/estabilidad
else
  echo "== Windows: omitida (ESTAB_WINDOWS=0)"
fi
