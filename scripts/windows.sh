#!/usr/bin/env bash
# Builds the program for Windows (x86-64) from Debian 12 with MinGW-w64 and
# assembles dist/estabilidad-windows-x64.zip.
#
#   scripts/windows.sh            Qt (once), program, tests and the zip
#   scripts/windows.sh qt         only Qt for Windows (into the cache)
#   scripts/windows.sh programa   Qt (once), program and tests, no zip
#
# Qt for Windows is built once from Debian's own source of qtbase into a cache
# folder outside the clone, keyed by the Qt version:
#   ${ESTAB_CACHE:-$HOME/.cache/estabilidad}/qt-<version>-mingw
# A finished build is marked by the file "terminado", written last; a folder
# without it is an unfinished build and is resumed (Ninja keeps what is done).
#
# Environment: ESTAB_CACHE (cache root), ESTAB_WIN_BUILD (program build folder,
# default build-windows), ESTAB_JOBS (parallel jobs, default all cores).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"

QT_VERSION=6.4.2
TRIPLETE=x86_64-w64-mingw32
cache_raiz="${ESTAB_CACHE:-$HOME/.cache/estabilidad}"
qt_cache="$cache_raiz/qt-$QT_VERSION-mingw"
qt_prefijo="$qt_cache/prefijo"
qt_sello="$qt_cache/terminado"
obra="${ESTAB_WIN_BUILD:-$raiz/build-windows}"
trabajos="${ESTAB_JOBS:-$(nproc)}"
modo="${1:-todo}"

aviso() { printf '[windows] %s\n' "$*" >&2; }

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

# ---------------------------------------------------------------- packages
paquetes_windows=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev ninja-build zip
                  cmake googletest qt6-base-dev qt6-base-dev-tools
                  qt6-translations-l10n poppler-utils xvfb xauth)
instala_paquetes() {
  local faltan=() p
  for p in "${paquetes_windows[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  if [ ${#faltan[@]} -gt 0 ]; then
    aviso "instalando: ${faltan[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
  fi
}

# ------------------------------------------------------- toolchain file
# Written into the cache (Qt's own toolchain file refers to it by path).
escribe_toolchain() {
  mkdir -p "$qt_cache"
  local destino="$qt_cache/mingw-w64.cmake" tmp
  tmp="$(mktemp "$qt_cache/.toolchain.XXXXXX")"
  cat > "$tmp" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $TRIPLETE-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLETE-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLETE-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLETE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
  if [ -f "$destino" ] && cmp -s "$tmp" "$destino"; then rm -f "$tmp"; else mv -f "$tmp" "$destino"; fi
  TOOLCHAIN="$destino"
}

# ------------------------------------------------------------ Qt source
# apt-get source needs a deb-src entry; it goes into a sources list of our own,
# with its own lists folder, so the machine's apt configuration is untouched.
fuente_qt() {
  local fuentes="$qt_cache/fuente"
  local dir
  dir="$(find "$fuentes" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" 2>/dev/null | head -n1 || true)"
  if [ -n "$dir" ] && [ -f "$fuentes/completa" ]; then QT_FUENTE="$dir"; return; fi
  rm -rf "$fuentes"
  mkdir -p "$fuentes/apt/lists/partial" "$fuentes/apt/archives/partial"
  local suite
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat > "$fuentes/apt/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
EOF
  local opciones=(-o "Dir::Etc::SourceList=$fuentes/apt/sources.list"
                  -o "Dir::Etc::SourceParts=/nonexistent"
                  -o "Dir::State::Lists=$fuentes/apt/lists"
                  -o "Dir::Cache::Archives=$fuentes/apt/archives"
                  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
                  -o "APT::Sandbox::User=root")
  # The same Debian revision as the host Qt whose moc, rcc and uic are used.
  local revision
  revision="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
  case "$revision" in
    "$QT_VERSION"*) ;;
    *) aviso "qt6-base-dev es $revision; hace falta Qt $QT_VERSION"; exit 1 ;;
  esac
  aviso "descargando la fuente de qt6-base $revision"
  apt-get "${opciones[@]}" update -qq
  (cd "$fuentes" && apt-get "${opciones[@]}" source -qq "qt6-base=$revision")
  dir="$(find "$fuentes" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n1)"
  [ -n "$dir" ] && [ -f "$dir/CMakeLists.txt" ] || { aviso "no se pudo desempaquetar qt6-base"; exit 1; }
  touch "$fuentes/completa"
  QT_FUENTE="$dir"
}

# ------------------------------------------------------------ Qt build
construye_qt() {
  if [ -f "$qt_sello" ] && [ -f "$qt_prefijo/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    escribe_toolchain
    aviso "Qt $QT_VERSION para Windows ya está en $qt_prefijo"
    return
  fi
  rm -f "$qt_sello"
  escribe_toolchain
  fuente_qt
  local obra_qt="$qt_cache/obra" inicio=$SECONDS
  local lanzador=()
  if command -v ccache >/dev/null; then lanzador=(-DQT_USE_CCACHE=ON); fi
  aviso "configurando Qt $QT_VERSION para Windows (la primera vez tarda; ~30 min con 2 núcleos)"
  cmake -G Ninja -S "$QT_FUENTE" -B "$obra_qt" \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefijo" \
    -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_tabletevent=OFF \
    -DFEATURE_opengl=ON \
    -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
    "${lanzador[@]}" >"$qt_cache/configure.log" 2>&1 \
    || { tail -n 40 "$qt_cache/configure.log" >&2; aviso "falló la configuración de Qt"; exit 1; }
  aviso "compilando Qt (registro en $qt_cache/compilacion.log)"
  cmake --build "$obra_qt" --parallel "$trabajos" >"$qt_cache/compilacion.log" 2>&1 \
    || { tail -n 40 "$qt_cache/compilacion.log" >&2; aviso "falló la compilación de Qt"; exit 1; }
  rm -rf "$qt_prefijo"
  cmake --install "$obra_qt" >"$qt_cache/instalacion.log" 2>&1 \
    || { tail -n 40 "$qt_cache/instalacion.log" >&2; aviso "falló la instalación de Qt"; exit 1; }
  [ -f "$qt_prefijo/lib/cmake/Qt6/qt.toolchain.cmake" ] || { aviso "la instalación de Qt está incompleta"; exit 1; }
  # The stamp goes last: only a complete install has it.
  echo "Qt $QT_VERSION MinGW-w64, $(( SECONDS - inicio )) s, $(date -u +%FT%TZ)" > "$qt_sello.tmp"
  mv -f "$qt_sello.tmp" "$qt_sello"
  # The build folder is not needed any more.
  rm -rf "$obra_qt"
  aviso "Qt para Windows listo en $(( SECONDS - inicio )) s"
}

instala_paquetes
construye_qt
[ "$modo" = qt ] && exit 0
