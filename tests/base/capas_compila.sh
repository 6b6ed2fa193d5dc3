#!/usr/bin/env bash
# Each folder's library sees only its own headers and those of the folders
# below it: a header of a higher folder is not found when it compiles.
# Usage: capas_compila.sh COMPILADOR CARPETA_CAPAS
set -uo pipefail
cxx=$1
capas=$2
fallos=0
compila() {  # FOLDER HEADER: compiles a file that includes HEADER as FOLDER's library does
    printf '#include "%s"\n' "$2" | "$cxx" -std=c++20 -fsyntax-only -I"$capas/$1" -x c++ - 2>&1
}
for caso in "capture capture/Estudio.h" "capture base/FormatoGeneral.h" "app analysis/TablaDunnett.h"; do
    set -- $caso
    salida=$(compila "$1" "$2") || { echo "FALLO: $1 no compila con $2: $salida"; fallos=$((fallos + 1)); }
done
for caso in "base capture/Estudio.h" "capture analysis/TablaDunnett.h" "analysis printing/Lienzo.h"; do
    set -- $caso
    if salida=$(compila "$1" "$2"); then
        echo "FALLO: $1 compila con $2, de una carpeta superior"
        fallos=$((fallos + 1))
    elif ! grep -q "$2: No such file" <<<"$salida"; then
        echo "FALLO: $1 con $2 falla por otra causa: $salida"
        fallos=$((fallos + 1))
    fi
done
[ "$fallos" = 0 ] && echo "capas: cada carpeta ve solo las de abajo"
exit $((fallos > 0))
