#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
ESTAB_CMAKE_EXTRA="-DESTAB_WERROR=ON" ./scripts/prepara.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
