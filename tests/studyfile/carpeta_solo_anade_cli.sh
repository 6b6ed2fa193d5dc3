#!/usr/bin/env bash
# A study kept in a folder that takes new files but lets none be removed or
# renamed (chattr +a, the folder recommended for GMP use), made and saved
# three times through the real write under the study's lock and the real
# trail writer (guardador_compartido): every save works, the file holds the
# last one, its trail verifies, and the folder holds only the study, its trail
# and the lock files of both (made once, kept). A study that cannot be written
# there (chattr +i) is refused with a message naming the file and the folder.
# As root on a file system with the append-only attribute; skipped (exit 77)
# otherwise.
# Usage: carpeta_solo_anade_cli.sh GUARDADOR
set -uo pipefail
guardador=$1
source "$(dirname "$0")/../comun/carpeta_solo_anade.sh"
carpeta_solo_anade

export XDG_DATA_HOME=$tmp/datos XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR=$tmp/run
mkdir -m 700 "$tmp/run"
estudio=$lab/estudio.w06
"$guardador" crea "$estudio" || { echo "FALLO: crear el estudio"; exit 1; }
"$guardador" abre "$estudio" || { echo "FALLO: abrir el estudio"; exit 1; }
for marca in 1 2 3; do
    "$guardador" guarda "$estudio" 1 1 "$marca" >/dev/null 2>"$tmp/guarda.err" ||
        falla "el guardado $marca: $(cat "$tmp/guarda.err")"
done
"$guardador" ultimo "$estudio" 100.3 2>"$tmp/ultimo.err" || falla "$(cat "$tmp/ultimo.err")"
sobrantes=$(ls -A "$lab" | grep -v -x -e estudio.w06 -e estudio.w06.auditoria -e .estudio.w06.bloqueo -e .estudio.w06.auditoria.bloqueo)
[ -z "$sobrantes" ] || falla "quedaron en la carpeta: $sobrantes"
# The backups kept in the user's data while each save was written are gone.
respaldos=$(ls -A "$tmp/datos"/*/respaldos 2>/dev/null)
[ -z "$respaldos" ] || falla "quedaron respaldos en los datos del usuario: $respaldos"

# A study that cannot be written: the message names it and its folder.
chattr +i "$estudio" || { echo "FALLO: chattr +i"; exit 1; }
if "$guardador" guarda "$estudio" 1 1 4 >/dev/null 2>"$tmp/rechazo.err"; then
    falla "un estudio inmutable se guardó"
else
    grep -qF "'$estudio'" "$tmp/rechazo.err" && grep -qF "'$lab'" "$tmp/rechazo.err" ||
        falla "el rechazo no nombra el archivo y la carpeta: $(cat "$tmp/rechazo.err")"
    echo "rechazo: $(cat "$tmp/rechazo.err")"
fi
chattr -i "$estudio"
sobrantes=$(ls -A "$lab" | grep -v -x -e estudio.w06 -e estudio.w06.auditoria -e .estudio.w06.bloqueo -e .estudio.w06.auditoria.bloqueo)
[ -z "$sobrantes" ] || falla "tras el rechazo quedaron en la carpeta: $sobrantes"

[ "$fallos" -eq 0 ] || { echo "$fallos comprobaciones fallaron"; exit 1; }
echo "bien: tres guardados en una carpeta que solo admite archivos nuevos"
