#!/usr/bin/env bash
# Installs what is missing, builds in build/ and starts the program.
# With a study file as argument the program opens it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/prepara.sh
programa=build/src/app/estabilidad
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No hay pantalla (DISPLAY no está definido): se muestra el informe del estudio de ejemplo." >&2
  exec "$programa" --informe "${1:-examples/ejemplo.w06}"
fi
exec "$programa" "$@"
