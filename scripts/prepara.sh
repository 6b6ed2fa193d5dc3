#!/usr/bin/env bash
# Installs what the build needs (only what is missing) and builds in build/.
# Usage: scripts/prepara.sh [paquetes]   (paquetes: only the installing)
set -euo pipefail
cd "$(dirname "$0")/.."

# Real package names only: a virtual name is never reported as installed, so it
# would send every run to apt-get again.
paquetes=(cmake g++ make pkg-config libgtest-dev libbenchmark-dev
          qt6-base-dev qt6-base-dev-tools fonts-liberation
          qt6-translations-l10n poppler-utils clang libclang-rt-14-dev
          libboost-math-dev nlohmann-json3-dev
          xvfb openbox xdotool dbus-x11 dbus-daemon at-spi2-core python3-pyatspi
          x11-utils imagemagick ccache xclip libpam0g-dev libpq-dev)
# What only the tests need: a PostgreSQL server for a throw-away cluster.
if [ "${ESTAB_PRUEBAS:-0}" = 1 ]; then paquetes+=(postgresql); fi
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
[ "${1:-}" = paquetes ] && exit 0

# Compiled objects are cached (ccache) across builds and clones of the tree:
# paths below the tree are taken as relative, and the working folder is left
# out of the hash (with debugging information it would be in it), so a fresh
# clone elsewhere reuses what an earlier one compiled. (A debugger may then
# look for a reused object's sources in the clone that compiled it.)
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
      ${ESTAB_CMAKE_EXTRA:-} >/dev/null
cmake --build build -j"$(nproc)"
