#!/usr/bin/env bash
# estabilidad --imprimir ... --pdf into a folder that takes new files but lets
# none be removed or renamed (chattr +a): a new PDF and one written over the
# PDF already there are whole, and the folder holds only them (no draft is
# left beside them for good). As root on a file system with the append-only
# attribute; skipped (exit 77) otherwise.
# Usage: pdf_solo_anade_cli.sh ESTABILIDAD EJEMPLOS
set -uo pipefail
prog=$1
ejemplo=$2/ejemplo.w06
source "$(dirname "$0")/../comun/carpeta_solo_anade.sh"
carpeta_solo_anade temporal
es_pdf() { [ "$(head -c 5 "$1")" = "%PDF-" ] && tail -c 8 "$1" | grep -q '%%EOF'; }
export XDG_DATA_HOME=$tmp/datos XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR= TMPDIR=$tmp/temporal

# The same PDF twice: made new, then written over itself.
for vez in nuevo encima; do
    "$prog" --imprimir informacion --formato laser --pdf "$lab/informe.pdf" "$ejemplo" >"$tmp/out" 2>"$tmp/err" ||
        falla "$vez: estado $?, $(cat "$tmp/err")"
    es_pdf "$lab/informe.pdf" || falla "$vez: informe.pdf no es un PDF entero"
    [ "$(ls -A "$lab")" = informe.pdf ] || falla "$vez: la carpeta tiene $(ls -A "$lab" | tr '\n' ' ')"
done
[ -z "$(ls -A "$tmp/temporal")" ] || falla "quedó en la carpeta temporal: $(ls -A "$tmp/temporal")"

[ "$fallos" -eq 0 ] || { echo "$fallos comprobaciones fallaron"; exit 1; }
echo "bien: dos PDF en una carpeta que solo admite archivos nuevos, nada más en ella"
