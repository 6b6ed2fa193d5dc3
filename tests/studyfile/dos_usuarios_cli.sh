#!/usr/bin/env bash
# Two accounts of a lab's group save the same study at once, many times, in a
# folder of that group with the set-group-ID bit, each with umask 022, through
# the real write under the study's lock and the real trail writer
# (guardador_compartido). The study was made group-writable by the lab; its
# trail, begun by the first account, must be writable by the second. At the
# end no value is lost, every save is an event of the trail under the account
# that made it, and the trail's changes rebuild the file. As root (it makes
# the two accounts); skipped otherwise.
# Usage: dos_usuarios_cli.sh GUARDADOR
set -uo pipefail
guardador=$1
rondas=20
source "$(dirname "$0")/../comun/cuentas_lab.sh"
cuentas_lab lab
for u in "$ana" "$beto"; do
    mkdir -m 700 "$tmp/casa-$u" "$tmp/casa-$u/run"
    chown "$u" "$tmp/casa-$u" "$tmp/casa-$u/run"
done
# The program and what it needs, where both accounts reach them (the build
# may be in a folder only its owner enters).
mkdir -m 755 "$tmp/programa"
cp "$guardador" "$tmp/programa/guardador" && chmod 755 "$tmp/programa/guardador"
mkdir "$tmp/lab"
chgrp "$grupo" "$tmp/lab"
chmod 2770 "$tmp/lab"
estudio=$tmp/lab/compartido.w06

# como ACCOUNT COMMAND...: runs as ACCOUNT (group nogroup, member of the lab's
# group) with umask 022 and its own home.
como() {
    local u=$1
    shift
    setpriv --reuid="$u" --regid="$nogid" --groups="$gid" \
        env -i PATH=/usr/bin:/bin HOME="$tmp/casa-$u" XDG_DATA_HOME="$tmp/casa-$u/datos" \
        XDG_CONFIG_HOME="$tmp/casa-$u/config" XDG_CACHE_HOME="$tmp/casa-$u/cache" XDG_RUNTIME_DIR="$tmp/casa-$u/run" TMPDIR="$tmp/casa-$u" \
        QT_QPA_PLATFORM=offscreen LC_ALL=C bash -c 'umask 022; exec "$@"' _ "$@"
}

como "$ana" "$tmp/programa/guardador" crea "$estudio" || { echo "FALLO: crear el estudio"; exit 1; }
chmod 0660 "$estudio"  # the lab's rule: a study is written by its group
como "$ana" "$tmp/programa/guardador" abre "$estudio" || { echo "FALLO: abrir el estudio"; exit 1; }
registro=$estudio.auditoria
[ "$(stat -c '%G %a' "$registro")" = "$grupo 660" ] ||
    falla "el registro empezado con umask 022 es $(stat -c '%G %a' "$registro"), no '$grupo 660'"

como "$ana" "$tmp/programa/guardador" guarda "$estudio" 1 "$rondas" 1 >"$tmp/ana.out" 2>"$tmp/ana.err" &
pid_ana=$!
como "$beto" "$tmp/programa/guardador" guarda "$estudio" 2 "$rondas" 2 >"$tmp/beto.out" 2>"$tmp/beto.err" &
pid_beto=$!
wait "$pid_ana" || falla "los guardados de $ana: $(cat "$tmp/ana.err")"
wait "$pid_beto" || falla "los guardados de $beto: $(cat "$tmp/beto.err")"
echo "$ana: $(cat "$tmp/ana.out"); $beto: $(cat "$tmp/beto.out")"

mkdir -m 700 "$tmp/run"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/run" "$tmp/programa/guardador" comprueba "$estudio" "$rondas" "$ana" "$beto" 2>"$tmp/comprueba.err" ||
    falla "$(cat "$tmp/comprueba.err")"
[ "$(stat -c '%G %a' "$estudio")" = "$grupo 660" ] ||
    falla "el estudio quedó $(stat -c '%G %a' "$estudio"), no '$grupo 660'"
[ "$(stat -c '%G %a' "$registro")" = "$grupo 660" ] ||
    falla "el registro quedó $(stat -c '%G %a' "$registro"), no '$grupo 660'"
sobrantes=$(ls -A "$tmp/lab" | grep -v -x -e compartido.w06 -e compartido.w06.auditoria)
[ -z "$sobrantes" ] || falla "quedaron en la carpeta: $sobrantes"

[ "$fallos" -eq 0 ] || { echo "$fallos comprobaciones fallaron"; exit 1; }
echo "bien: $((2 * rondas)) guardados de dos cuentas a la vez, ninguno perdido"
