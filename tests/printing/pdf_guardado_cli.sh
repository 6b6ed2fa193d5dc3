#!/usr/bin/env bash
# estabilidad --imprimir ... --pdf writes its output as a study is saved:
# through a symbolic link it writes the link's target and the link stays; a
# colleague's file in a shared folder keeps its owner, group and mode (as
# root, with a helper user); a full folder is named in the message and keeps
# the old output, with nothing left behind in it or in the temporary folder.
# Usage: pdf_guardado_cli.sh ESTABILIDAD EJEMPLOS
set -uo pipefail
prog=$1
ejemplo=$2/ejemplo.w06
tmp=$(mktemp -d)
chmod 755 "$tmp"
montado=""
usuario=""
limpia() {
    [ -n "$montado" ] && umount "$montado"
    [ -n "$usuario" ] && userdel "$usuario" 2>/dev/null
    rm -rf "$tmp"
}
trap limpia EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
es_pdf() { [ "$(head -c 5 "$1")" = "%PDF-" ] && tail -c 8 "$1" | grep -q '%%EOF'; }
pdf() {  # OUTPUT [runner...]: prints the information page of the example to OUTPUT
    local salida=$1
    shift
    "$@" "$prog" --imprimir informacion --formato laser --pdf "$salida" "$ejemplo" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    err=$(cat "$tmp/err")
}

# A symbolic link: its target gets the PDF, the link stays a link; a link
# whose target is missing makes the target.
mkdir "$tmp/enlace"
printf 'anterior' >"$tmp/enlace/real.pdf"
ln -s real.pdf "$tmp/enlace/enlace.pdf"
ln -s falta.pdf "$tmp/enlace/roto.pdf"
for par in "enlace.pdf real.pdf" "roto.pdf falta.pdf"; do
    set -- $par
    pdf "$tmp/enlace/$1"
    [ "$rc" = 0 ] || falla "enlace $1: estado $rc, $err"
    [ -L "$tmp/enlace/$1" ] || falla "enlace $1: ya no es un enlace"
    es_pdf "$tmp/enlace/$2" || falla "enlace $1: $2 no tiene el PDF"
done
[ "$(ls -A "$tmp/enlace" | tr '\n' ' ')" = "enlace.pdf falta.pdf real.pdf roto.pdf " ] ||
    falla "enlace: la carpeta tiene $(ls -A "$tmp/enlace")"

# A file with a second name: both names see the new PDF.
mkdir "$tmp/enlazado"
printf 'anterior' >"$tmp/enlazado/a.pdf"
ln "$tmp/enlazado/a.pdf" "$tmp/enlazado/b.pdf"
pdf "$tmp/enlazado/a.pdf"
[ "$rc" = 0 ] || falla "enlace duro: estado $rc, $err"
es_pdf "$tmp/enlazado/b.pdf" || falla "enlace duro: el otro nombre no tiene el PDF"
[ "$(ls -A "$tmp/enlazado" | tr '\n' ' ')" = "a.pdf b.pdf " ] || falla "enlace duro: quedó $(ls -A "$tmp/enlazado")"

# A colleague's output in a shared group folder keeps its owner, group and mode.
if [ "$(id -u)" != 0 ]; then
    echo "SALTADA: el dueño de un PDF ajeno (hace falta root para actuar como otro usuario)"
elif ! command -v useradd >/dev/null || ! command -v setpriv >/dev/null; then
    echo "SALTADA: el dueño de un PDF ajeno (faltan useradd o setpriv)"
else
    usuario=estab-colega$$
    if ! useradd -M -N -g nogroup -s /usr/sbin/nologin "$usuario" 2>"$tmp/err"; then
        echo "SALTADA: el dueño de un PDF ajeno (useradd: $(cat "$tmp/err"))"
        usuario=""
    fi
fi
# The colleague runs copies of the program and the example in a folder made for
# the test: the build and the sources may be in a folder only their owner can
# enter (a clone in a 0700 home folder).
if [ -n "$usuario" ]; then
    mkdir -m 755 "$tmp/colega"
    cp "$prog" "$tmp/colega/estabilidad" && cp "$ejemplo" "$tmp/colega/ejemplo.w06" &&
        chmod 755 "$tmp/colega/estabilidad" && chmod 644 "$tmp/colega/ejemplo.w06"
    if ! setpriv --reuid="$usuario" --regid="$(getent group nogroup | cut -d: -f3)" --clear-groups \
        test -x "$tmp/colega/estabilidad" -a -r "$tmp/colega/ejemplo.w06" 2>/dev/null; then
        echo "SALTADA: el dueño de un PDF ajeno ($usuario no llega a la carpeta temporal $tmp)"
        userdel "$usuario" 2>/dev/null
        usuario=""
    fi
fi
if [ -n "$usuario" ]; then
    grupo=$(getent group nogroup | cut -d: -f3)
    mkdir "$tmp/grupo"
    chgrp "$grupo" "$tmp/grupo"
    chmod 2775 "$tmp/grupo"
    printf 'anterior' >"$tmp/grupo/informe.pdf"
    chown daemon:"$grupo" "$tmp/grupo/informe.pdf"
    chmod 0664 "$tmp/grupo/informe.pdf"
    antes=$(stat -c '%u:%g %a %i' "$tmp/grupo/informe.pdf")
    prog_propio=$prog ejemplo_propio=$ejemplo
    prog=$tmp/colega/estabilidad ejemplo=$tmp/colega/ejemplo.w06
    pdf "$tmp/grupo/informe.pdf" setpriv --reuid="$usuario" --regid="$grupo" --clear-groups \
        env HOME="$tmp" TMPDIR="$tmp/grupo" XDG_RUNTIME_DIR=
    prog=$prog_propio ejemplo=$ejemplo_propio
    [ "$rc" = 0 ] || falla "PDF ajeno: estado $rc, $err"
    es_pdf "$tmp/grupo/informe.pdf" || falla "PDF ajeno: no tiene el PDF"
    despues=$(stat -c '%u:%g %a %i' "$tmp/grupo/informe.pdf")
    [ "$antes" = "$despues" ] || falla "PDF ajeno: dueño, grupo, modo o nodo cambiaron ($antes -> $despues)"
    [ "$(ls -A "$tmp/grupo")" = informe.pdf ] || falla "PDF ajeno: quedó $(ls -A "$tmp/grupo")"
    # A colleague's file that only its owner may write: refused with the
    # system's cause, untouched, and no backup left beside it.
    printf 'anterior' >"$tmp/grupo/ajeno.pdf"
    chown daemon:"$grupo" "$tmp/grupo/ajeno.pdf"
    chmod 0644 "$tmp/grupo/ajeno.pdf"
    prog=$tmp/colega/estabilidad ejemplo=$tmp/colega/ejemplo.w06
    pdf "$tmp/grupo/ajeno.pdf" setpriv --reuid="$usuario" --regid="$grupo" --clear-groups \
        env HOME="$tmp" TMPDIR="$tmp/grupo" XDG_RUNTIME_DIR=
    prog=$prog_propio ejemplo=$ejemplo_propio
    [ "$rc" = 1 ] || falla "PDF ajeno de solo lectura: estado $rc, $err"
    [ "$err" = "No se puede escribir el archivo '$tmp/grupo/ajeno.pdf': Permission denied." ] ||
        falla "PDF ajeno de solo lectura: mensaje '$err'"
    [ "$(cat "$tmp/grupo/ajeno.pdf")" = anterior ] || falla "PDF ajeno de solo lectura: cambió"
    [ "$(ls -A "$tmp/grupo" | sort | tr '\n' ' ')" = "ajeno.pdf informe.pdf " ] ||
        falla "PDF ajeno de solo lectura: quedó $(ls -A "$tmp/grupo")"
fi

# A full folder: named in the message; the old output stays and nothing is
# left beside it. A full temporary folder does not matter, and keeps nothing.
mkdir "$tmp/lleno" "$tmp/salida"
if ! mount -t tmpfs -o size=64k tmpfs "$tmp/lleno" 2>"$tmp/err"; then
    echo "SALTADA: la carpeta llena (mount: $(cat "$tmp/err"))"
else
    montado="$tmp/lleno"
    printf 'anterior' >"$tmp/lleno/salida.pdf"
    head -c 1M /dev/zero >"$tmp/lleno/relleno" 2>/dev/null
    pdf "$tmp/lleno/salida.pdf"
    [ "$rc" = 1 ] || falla "carpeta llena: estado $rc"
    [ "$err" = "No se puede escribir el archivo '$tmp/lleno/salida.pdf': la carpeta '$tmp/lleno' está llena (el PDF quedó incompleto)." ] ||
        falla "carpeta llena: mensaje '$err'"
    [ "$(cat "$tmp/lleno/salida.pdf")" = anterior ] || falla "carpeta llena: cambió la salida anterior"
    [ "$(ls -A "$tmp/lleno" | tr '\n' ' ')" = "relleno salida.pdf " ] || falla "carpeta llena: quedó $(ls -A "$tmp/lleno")"

    pdf "$tmp/salida/x.pdf" env TMPDIR="$tmp/lleno" XDG_RUNTIME_DIR=
    [ "$rc" = 0 ] || falla "temporal lleno: estado $rc, $err"
    es_pdf "$tmp/salida/x.pdf" || falla "temporal lleno: sin PDF"
    [ "$(ls -A "$tmp/lleno" | tr '\n' ' ')" = "relleno salida.pdf " ] || falla "temporal lleno: quedó $(ls -A "$tmp/lleno")"
fi

# The temporary folder keeps nothing of a run, not even the toolkit's runtime folder.
mkdir "$tmp/temporal"
pdf "$tmp/salida/y.pdf" env TMPDIR="$tmp/temporal" XDG_RUNTIME_DIR=
[ "$rc" = 0 ] || falla "temporal: estado $rc, $err"
[ -z "$(ls -A "$tmp/temporal")" ] || falla "temporal: quedó $(ls -A "$tmp/temporal")"

[ "$fallos" = 0 ] || exit 1
echo "pdf_guardado_cli: bien"
