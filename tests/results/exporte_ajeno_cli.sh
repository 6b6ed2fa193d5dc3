#!/usr/bin/env bash
# A CSV and a PNG exported over a colleague's file in a folder of the lab's
# group (set-group-ID bit, the file writable by the group), by a second
# account with umask 022, through the real write of exports
# (escribe_exportado): the file keeps its owner, group, mode and inode, holds
# the new bytes, and nothing is left beside it. As root (it makes the
# accounts); skipped otherwise.
# Usage: exporte_ajeno_cli.sh ESCRIBE_EXPORTADO
set -uo pipefail
escritor=$1
source "$(dirname "$0")/../comun/cuentas_lab.sh"
cuentas_lab exp
# The writer where the second account reaches it (the build may be in a
# folder only its owner enters).
mkdir -m 755 "$tmp/programa" "$tmp/esperado"
cp "$escritor" "$tmp/programa/escribe_exportado" && chmod 755 "$tmp/programa/escribe_exportado"
mkdir "$tmp/lab"
chgrp "$grupo" "$tmp/lab"
chmod 2770 "$tmp/lab"

for tipo in csv png; do
    archivo=$tmp/lab/exporte.$tipo
    # The colleague's export, made group-writable as the lab's rule asks.
    "$tmp/programa/escribe_exportado" "$tipo" "$archivo" 1 || { falla "$tipo: el primer exporte"; continue; }
    chown "$ana:$grupo" "$archivo"
    chmod 0664 "$archivo"
    antes=$(stat -c '%U:%G %a %i' "$archivo")
    "$tmp/programa/escribe_exportado" "$tipo" "$tmp/esperado/exporte.$tipo" 3 || falla "$tipo: el exporte esperado"
    cmp -s "$archivo" "$tmp/esperado/exporte.$tipo" && falla "$tipo: las dos variantes tienen los mismos bytes"

    setpriv --reuid="$beto" --regid="$nogid" --groups="$gid" \
        env -i PATH=/usr/bin:/bin HOME="$tmp" LC_ALL=C bash -c 'umask 022; exec "$@"' _ \
        "$tmp/programa/escribe_exportado" "$tipo" "$archivo" 3 2>"$tmp/err" ||
        falla "$tipo: el exporte de $beto: $(cat "$tmp/err")"
    despues=$(stat -c '%U:%G %a %i' "$archivo")
    [ "$antes" = "$despues" ] || falla "$tipo: dueño, grupo, modo o nodo cambiaron ($antes -> $despues)"
    cmp -s "$archivo" "$tmp/esperado/exporte.$tipo" || falla "$tipo: el archivo no tiene los bytes nuevos"
done
sobrantes=$(ls -A "$tmp/lab" | grep -v -x -e exporte.csv -e exporte.png)
[ -z "$sobrantes" ] || falla "quedaron en la carpeta: $sobrantes"

[ "$fallos" -eq 0 ] || { echo "$fallos comprobaciones fallaron"; exit 1; }
echo "bien: un CSV y un PNG escritos sobre el archivo de un colega conservan dueño, grupo y modo"
