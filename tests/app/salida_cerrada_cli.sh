#!/usr/bin/env bash
# A standard output whose reader has gone (`estabilidad ... | head -c 10`): each
# command-line mode that writes there says so on standard error, exits with 1
# and leaves nothing in the temporary folder; none is stopped by SIGPIPE.
#   salida_cerrada_cli.sh PROGRAM EXAMPLES_FOLDER
set -uo pipefail
programa=$1
ejemplos=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TMPDIR="$dir/tmp" XDG_DATA_HOME="$dir/datos"
unset XDG_RUNTIME_DIR  # Qt then makes its runtime folder in TMPDIR
mkdir -p "$TMPDIR"
fallos=0
falla() { echo "FALLO $*"; fallos=$((fallos + 1)); }

# Runs the program with a standard output whose read end is closed before it
# starts (the reader has always gone first): prints its exit status, then its
# standard error. A death by a signal is a negative status.
cerrada() {
  python3 - "$programa" "$@" <<'PY'
import os, subprocess, sys
lectura, escritura = os.pipe()
os.close(lectura)
p = subprocess.run(sys.argv[1:], stdout=escritura, stderr=subprocess.PIPE, timeout=120)
print(p.returncode)
sys.stdout.write(p.stderr.decode("utf-8", "replace"))
PY
}

prueba() {  # NAME EXPECTED_MESSAGE ARGUMENTS...
  local nombre=$1 mensaje=$2
  shift 2
  cerrada "$@" >"$dir/resultado"
  local estado
  estado=$(head -n 1 "$dir/resultado")
  [ "$estado" = 1 ] || falla "$nombre: estado $estado, se esperaba 1: $(tail -n +2 "$dir/resultado")"
  grep -qF -- "$mensaje" "$dir/resultado" || falla "$nombre: sin '$mensaje': $(tail -n +2 "$dir/resultado")"
  [ -z "$(ls -A "$TMPDIR")" ] || falla "$nombre: dejó en la carpeta temporal: $(ls -A "$TMPDIR")"
  rm -rf "${TMPDIR:?}"/*
}

prueba informe "No se pudo escribir el informe en la salida estándar." --informe "$ejemplos/ejemplo.w06"
prueba analisis "No se pudo escribir la salida." --analisis "$ejemplos/ejemplo.w06"
prueba calificacion "No se pudo escribir el informe en la salida estándar." --calificacion

if [ "$fallos" -ne 0 ]; then
  echo "$fallos fallos"
  exit 1
fi
echo "salida_cerrada_cli: bien"
