#!/bin/bash
# A save killed just before each call that changes a file, on every path the
# save takes (a plain folder, a study with a second hard link, a setgid
# group folder, and, as root where chattr +a works, a folder that lets nothing
# be removed): the study is always the old or the new one, its trail always
# agrees with it (`--auditoria`'s verdict), a new study always has its event
# with who, why and old → new, and after the next opening nothing is left
# unfinished and nothing the save made is left in the folder.
#   corte_en_cada_paso.sh GUARDADOR BIBLIOTECA_DE_CORTE
set -u
guardador=$1
corte=$2
d=$(mktemp -d)
# The append-only attribute goes before anything is removed.
limpia() {
    chattr -a "$d/e" "$d/molde" 2>/dev/null
    rm -rf "$d"
}
trap limpia EXIT
export XDG_DATA_HOME="$d/datos" HOME="$d" XDG_RUNTIME_DIR="$d/run"
mkdir -m 700 "$d/run"
fallos=0

falla() {
    echo "FALLA ($camino, paso $1): $2" >&2
    fallos=$((fallos + 1))
}

# The study, created and opened once (its trail begun), in $d/molde.
prepara() {
    rm -rf "$d/molde" "$d/datos" && mkdir -p "$d/molde" "$d/datos" || exit 1
    chattr -a "$d/molde" 2>/dev/null
    case $camino in
    enlazado) ;;
    setgid) chgrp "$(id -gn)" "$d/molde" && chmod 2775 "$d/molde" ;;
    esac
    "$guardador" crea "$d/molde/e.w06" && "$guardador" abre "$d/molde/e.w06" || exit 1
    [ "$camino" = enlazado ] && ln "$d/molde/e.w06" "$d/molde/otro.w06"
    rm -rf "$d/datos.molde" && cp -a "$d/datos" "$d/datos.molde"
}

restaura() {
    chattr -a "$d/e" 2>/dev/null
    rm -rf "$d/e" "$d/datos" && cp -a "$d/molde" "$d/e" && cp -a "$d/datos.molde" "$d/datos" || exit 1
    if [ "$camino" = solo_anade ]; then chattr +a "$d/e" || exit 1; fi
}

# Whatever is in the folder besides the study, its other name, its trail,
# their lock files and the backup of a save in place (which the opening
# offers, and the next save removes).
sobrantes() {
    ls -A "$d/e" | grep -v -x -e e.w06 -e otro.w06 -e e.w06.auditoria -e .e.w06.bloqueo -e .e.w06.auditoria.bloqueo \
        -e e.w06.respaldo
}

# The folder that lets nothing be removed needs root and a file system with
# the attribute.
caminos="normal enlazado setgid"
mkdir "$d/prueba_a"
if [ "$(id -u)" = 0 ] && chattr +a "$d/prueba_a" 2>/dev/null; then
    chattr -a "$d/prueba_a"
    caminos="$caminos solo_anade"
else
    echo "solo_anade: SALTADO (hace falta root y chattr +a en $d)"
fi
rmdir "$d/prueba_a"

for camino in $caminos; do
    prepara
    restaura
    CORTE_CUENTA="$d/pasos" LD_PRELOAD="$corte" "$guardador" guarda "$d/e/e.w06" 1 1 7 >/dev/null || exit 1
    pasos=$(cat "$d/pasos")
    [ "$pasos" -gt 10 ] || { echo "solo $pasos pasos contados en $camino" >&2; exit 1; }
    "$guardador" verifica "$d/e/e.w06" 100.7 0 | grep -q '^nuevo' || falla 0 "el guardado sin corte no dejó el estudio nuevo"
    nuevos=0
    for ((paso = 1; paso <= pasos; paso++)); do
        restaura
        # (the shell's own "Killed" line goes too)
        { CORTE_EN=$paso LD_PRELOAD="$corte" "$guardador" guarda "$d/e/e.w06" 1 1 7 >/dev/null; } 2>/dev/null
        [ $? -eq 137 ] || falla "$paso" "no se cortó"
        salida=$("$guardador" verifica "$d/e/e.w06" 100.7 0 2>"$d/error") || falla "$paso" "$(cat "$d/error")"
        [[ $salida == nuevo* ]] && nuevos=$((nuevos + 1))
        "$guardador" reabre "$d/e/e.w06" >/dev/null 2>"$d/error" || falla "$paso" "no se abrió: $(cat "$d/error")"
        "$guardador" verifica "$d/e/e.w06" 100.7 1 >/dev/null 2>"$d/error" || falla "$paso" "$(cat "$d/error")"
        quedan=$(sobrantes)
        [ -z "$quedan" ] || falla "$paso" "quedaron en la carpeta: $(echo $quedan)"
    done
    echo "$camino: $pasos pasos cortados, el estudio nuevo en $nuevos, el anterior en $((pasos - nuevos))"
    [ "$nuevos" -gt 0 ] && [ "$nuevos" -lt "$pasos" ] || falla - "los cortes no cubrieron antes y después de la escritura"
done
[ "$fallos" -eq 0 ] || { echo "$fallos fallos" >&2; exit 1; }
