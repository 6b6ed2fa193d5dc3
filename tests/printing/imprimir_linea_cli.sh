#!/usr/bin/env bash
# estabilidad --imprimir: one-page PDFs, their layout on the sheet, and the
# exit statuses and messages of refused and failed prints.
# Usage: imprimir_linea_cli.sh ESTABILIDAD EJEMPLOS DATOS
set -u
prog=$1 ejemplos=$2 datos=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

# Runs the program; sets rc, out (stdout) and err (stderr).
corre() {
    "$prog" "$@" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    out=$(cat "$tmp/out")
    err=$(cat "$tmp/err")
}

una_pagina() {  # file
    [ "$(head -c 5 "$1")" = "%PDF-" ] || { falla "$1 no empieza con %PDF-"; return; }
    local paginas
    paginas=$(grep -a -c -E '/Type /Page([^s]|$)' "$1")
    [ "$paginas" = 1 ] || falla "$1 tiene $paginas páginas"
    if command -v pdfinfo >/dev/null; then
        pdfinfo "$1" | grep -q '^Pages: *1$' || falla "pdfinfo no ve una página en $1"
    fi
}

# Left edge of the first word equal to $2 in PDF $1, in points.
x_de() {
    pdftotext -bbox "$1" - | grep -m1 ">$2<" | sed -E 's/.*xMin="([0-9.]+)".*/\1/'
}

for pagina in informacion resultados; do
    for formato in deskjet laser; do
        for datosEstudio in "$ejemplos/ejemplo.w06" "$datos/k10n10.w06"; do
            pdf="$tmp/$pagina-$formato.pdf"
            rm -f "$pdf"
            corre --imprimir "$pagina" --formato "$formato" --pdf "$pdf" "$datosEstudio"
            [ "$rc" = 0 ] || falla "$pagina $formato $datosEstudio: estado $rc ($err)"
            [ -z "$err$out" ] || falla "$pagina $formato: salida inesperada: $out $err"
            una_pagina "$pdf"
        done
    done
done

if command -v pdftotext >/dev/null; then
    # The sheet has a quarter-inch border (18 pt). Units are device pixels of
    # the layout's resolution: 12 px at 300 dpi (DeskJet), 12 px at 600 dpi
    # (laser). The method label starts at the left edge of the body.
    comprueba_x() {  # args... expected-x
        local esperado=$1; shift
        corre "$@"
        [ "$rc" = 0 ] || { falla "$*: estado $rc"; return; }
        local x
        x=$(x_de "$tmp/x.pdf" Nombre)
        [ "$x" = "$esperado" ] || falla "$*: 'Nombre' en x = $x, se esperaba $esperado"
    }
    ej="$ejemplos/ejemplo.w06"
    # 18 + 3 units * 12 px / 300 dpi * 72 = 26.64
    comprueba_x 26.640000 --imprimir informacion --formato deskjet --pdf "$tmp/x.pdf" "$ej"
    # 18 + 1 * 12 / 300 * 72 = 20.88 ; 18 + 5 * 12 / 300 * 72 = 32.4
    comprueba_x 20.880000 --imprimir resultados --formato deskjet --margen 1 --pdf "$tmp/x.pdf" "$ej"
    comprueba_x 32.400000 --imprimir informacion --formato deskjet --margen 2.0 --pdf "$tmp/x.pdf" "$ej"
    # 14-point header on the DeskJet layout: units of 14 px; 18 + 3 * 14 / 300 * 72 = 28.08
    comprueba_x 28.080000 --imprimir informacion --formato deskjet --tipo-impresora laser \
        --pdf "$tmp/x.pdf" "$ej"
    # Laser: 18 + 45 * 12 / 600 * 72 = 82.8, whatever the margin.
    comprueba_x 82.800000 --imprimir informacion --formato laser --pdf "$tmp/x.pdf" "$ej"
    comprueba_x 82.800000 --imprimir resultados --formato laser --margen 2.0 --pdf "$tmp/x.pdf" "$ej"
fi

# A file that does not exist: refused.
corre --imprimir informacion --formato laser --pdf "$tmp/no.pdf" "$tmp/noexiste.w06"
[ "$rc" = 2 ] || falla "archivo inexistente: estado $rc"
[ -n "$err" ] || falla "archivo inexistente: sin mensaje"
[ ! -e "$tmp/no.pdf" ] || falla "archivo inexistente: se escribió el PDF"

# An incomplete study: the completeness rule's message, refused.
corre --imprimir informacion --formato deskjet --pdf "$tmp/no.pdf" "$datos/incompleto.w06"
[ "$rc" = 2 ] || falla "estudio incompleto: estado $rc"
[ "$err" = "Falta capturar la 2 ª muestra de la condición CondTiemp1." ] ||
    falla "estudio incompleto: mensaje '$err'"
[ ! -e "$tmp/no.pdf" ] || falla "estudio incompleto: se escribió el PDF"

# A cell that is not a number: the results page cannot be computed.
corre --imprimir resultados --formato laser --pdf "$tmp/no.pdf" "$datos/nonumero.w06"
[ "$rc" = 1 ] || falla "celda no numérica: estado $rc"
[ "$err" = "'abc' is not a valid floating point value." ] || falla "celda no numérica: mensaje '$err'"
[ ! -e "$tmp/no.pdf" ] || falla "celda no numérica: se escribió el PDF"
# ... while its general-information page prints the cell as it stands.
corre --imprimir informacion --formato laser --pdf "$tmp/si.pdf" "$datos/nonumero.w06"
[ "$rc" = 0 ] || falla "información con celda no numérica: estado $rc"
una_pagina "$tmp/si.pdf"

# An output that cannot be written.
corre --imprimir informacion --formato laser --pdf "$tmp/no/hay/carpeta.pdf" "$ejemplos/ejemplo.w06"
[ "$rc" = 1 ] || falla "salida imposible: estado $rc"
[[ "$err" == "No se puede escribir el archivo '$tmp/no/hay/carpeta.pdf'"* ]] ||
    falla "salida imposible: mensaje '$err'"

# A device that takes nothing: a failure, not a PDF.
corre --imprimir informacion --formato laser --pdf /dev/full "$ejemplos/ejemplo.w06"
[ "$rc" = 1 ] || falla "/dev/full: estado $rc"
[ "$err" = "No se puede escribir el archivo '/dev/full': No space left on device." ] ||
    falla "/dev/full: mensaje '$err'"

# A disk that fills up (the file-size limit stands in for it): the old output
# stays as it was and no partial file is left beside it.
mkdir "$tmp/lleno"
printf 'anterior' >"$tmp/lleno/salida.pdf"
( trap '' XFSZ; ulimit -f 8
  exec "$prog" --imprimir resultados --formato deskjet --pdf "$tmp/lleno/salida.pdf" \
      "$ejemplos/ejemplo.w06" ) >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" = 1 ] || falla "disco lleno: estado $rc"
[ "$(cat "$tmp/lleno/salida.pdf")" = anterior ] || falla "disco lleno: cambió la salida anterior"
[ "$(ls -A "$tmp/lleno")" = salida.pdf ] || falla "disco lleno: quedó $(ls -A "$tmp/lleno")"
[[ "$(cat "$tmp/err")" == "No se puede escribir el archivo '$tmp/lleno/salida.pdf': "* ]] ||
    falla "disco lleno: mensaje '$(cat "$tmp/err")'"
# ... and with room the same output is replaced whole.
corre --imprimir resultados --formato deskjet --pdf "$tmp/lleno/salida.pdf" "$ejemplos/ejemplo.w06"
[ "$rc" = 0 ] || falla "salida reemplazada: estado $rc"
una_pagina "$tmp/lleno/salida.pdf"
[ "$(ls -A "$tmp/lleno")" = salida.pdf ] || falla "salida reemplazada: quedó $(ls -A "$tmp/lleno")"

# The study itself, under any of its names, is never the output.
cp "$ejemplos/ejemplo.w06" "$tmp/propio.w06"
ln "$tmp/propio.w06" "$tmp/enlace.pdf"
for salida in "$tmp/propio.w06" "$tmp/./propio.w06" "$tmp/enlace.pdf"; do
    corre --imprimir informacion --formato laser --pdf "$salida" "$tmp/propio.w06"
    [ "$rc" = 2 ] || falla "--pdf $salida igual al estudio: estado $rc"
    [[ "$err" == "El archivo de salida '$salida' es el propio archivo de estudio"* ]] ||
        falla "--pdf igual al estudio: mensaje '$err'"
    cmp -s "$ejemplos/ejemplo.w06" "$tmp/propio.w06" || falla "--pdf $salida: el estudio cambió"
done

# Nor are the files that keep a study: its trail, a backup, a recovery copy.
printf 'registro\n' >"$tmp/propio.w06.auditoria"
cp "$tmp/propio.w06.auditoria" "$tmp/registro-antes"
for salida in "$tmp/propio.w06.auditoria" "$tmp/propio.w06.respaldo" "$tmp/x.recuperacion" "$tmp/otro.w06"; do
    corre --imprimir informacion --formato laser --pdf "$salida" "$tmp/propio.w06"
    [ "$rc" = 2 ] || falla "--pdf $salida: estado $rc"
    [[ "$err" == "El archivo de salida '$salida' es un archivo de estudio, un registro de auditoría"* ]] ||
        falla "--pdf $salida: mensaje '$err'"
done
cmp -s "$tmp/registro-antes" "$tmp/propio.w06.auditoria" || falla "--pdf sobre el registro: el registro cambió"
[ ! -e "$tmp/propio.w06.respaldo" ] && [ ! -e "$tmp/otro.w06" ] || falla "--pdf protegida: se escribió un archivo"
corre --calificacion --pdf "$tmp/propio.w06.auditoria"
[ "$rc" = 2 ] || falla "--calificacion --pdf sobre el registro: estado $rc"
cmp -s "$tmp/registro-antes" "$tmp/propio.w06.auditoria" || falla "--calificacion --pdf: el registro cambió"

# /dev/stdout into a pipe gets the whole PDF; redirected to a file with ">>",
# the PDF is appended to it (same file, its earlier content kept).
"$prog" --imprimir informacion --formato laser --pdf /dev/stdout "$ejemplos/ejemplo.w06" 2>"$tmp/err" |
    cat >"$tmp/tubo.pdf"
rc=${PIPESTATUS[0]}
[ "$rc" = 0 ] || falla "--pdf /dev/stdout en una tubería: estado $rc ($(cat "$tmp/err"))"
una_pagina "$tmp/tubo.pdf"
printf 'ANTES\n' >"$tmp/salida.log"
inodo=$(stat -c %i "$tmp/salida.log")
"$prog" --imprimir informacion --formato laser --pdf /dev/stdout "$ejemplos/ejemplo.w06" >>"$tmp/salida.log" 2>"$tmp/err"
rc=$?
[ "$rc" = 0 ] || falla "--pdf /dev/stdout >> archivo: estado $rc ($(cat "$tmp/err"))"
[ "$(head -c 11 "$tmp/salida.log")" = "$(printf 'ANTES\n%%PDF-')" ] ||
    falla "--pdf /dev/stdout >> archivo: no se añadió tras lo que había: $(head -c 20 "$tmp/salida.log" | od -c | head -2)"
[ "$(stat -c %i "$tmp/salida.log")" = "$inodo" ] || falla "--pdf /dev/stdout >> archivo: el archivo fue reemplazado"

# A file name whose bytes are not UTF-8 is written under exactly those bytes.
nombre=$(printf 'caf\351 \377.pdf')
corre --imprimir informacion --formato deskjet --pdf "$tmp/$nombre" "$ejemplos/ejemplo.w06"
[ "$rc" = 0 ] || falla "nombre no UTF-8: estado $rc ($err)"
[ -f "$tmp/$nombre" ] && una_pagina "$tmp/$nombre" || falla "nombre no UTF-8: no está '$nombre'"

# A file too large for memory is a reading error.
truncate -s 400M "$tmp/inmenso.w06"
( ulimit -v 300000
  exec "$prog" --imprimir informacion --formato laser --pdf "$tmp/no.pdf" "$tmp/inmenso.w06" ) \
    >"$tmp/out" 2>"$tmp/err"
rc=$?
rm -f "$tmp/inmenso.w06"
[ "$rc" = 1 ] || falla "sin memoria: estado $rc"
[ "$(cat "$tmp/err")" = "No hay memoria suficiente para leer el archivo '$tmp/inmenso.w06'." ] ||
    falla "sin memoria: mensaje '$(cat "$tmp/err")'"
[ ! -e "$tmp/no.pdf" ] || falla "sin memoria: se escribió el PDF"

# Every printer setting prints the whole study within the sheet (612 pt wide,
# a quarter-inch border): the larger fonts of the laser printer type on the
# DeskJet layout scale the page down instead of cutting it.
if command -v pdftotext >/dev/null; then
    for pagina in informacion resultados; do
        corre --imprimir $pagina --formato deskjet --tipo-impresora laser --margen 2.0 \
            --pdf "$tmp/ajuste.pdf" "$datos/k10n10.w06"
        [ "$rc" = 0 ] || { falla "ajuste $pagina: estado $rc ($err)"; continue; }
        fuera=$(pdftotext -bbox "$tmp/ajuste.pdf" - |
            sed -nE 's/.*xMax="([0-9.]+)".*/\1/p' | awk '$1 > 594.5' | wc -l)
        [ "$fuera" = 0 ] || falla "ajuste $pagina: $fuera palabras pasan el borde"
        texto=$(pdftotext -layout "$tmp/ajuste.pdf" -)
        [ "$(grep -c 'CondTiemp10' <<<"$texto")" -ge 1 ] || falla "ajuste $pagina: falta CondTiemp10"
        if [ $pagina = resultados ]; then
            veredictos=$(grep -cE 'LA MUESTRA ES (IN)?ESTABLE$' <<<"$texto")
            [ "$veredictos" = 10 ] || falla "ajuste resultados: $veredictos veredictos enteros"
        fi
    done
fi

# A method of 100 MB: only what reaches the sheet is laid out, so the print
# stays within about ten times the file's size.
{ head -c 100000000 /dev/zero | tr '\0' M; printf '\r\n'
  printf '%s\r\n' Ana 15/12/2026 2 2 "Inicial " CondTiemp1 CondTiemp2 "Muestra 1" "Muestra 2" \
      100 101 99 100 102 101; } >"$tmp/largo.w06"
( ulimit -v 1000000
  exec "$prog" --imprimir resultados --formato deskjet --pdf "$tmp/largo.pdf" "$tmp/largo.w06" ) \
    >"$tmp/out" 2>"$tmp/err"
rc=$?
rm -f "$tmp/largo.w06"
[ "$rc" = 0 ] || falla "método de 100 MB: estado $rc ($(head -c 300 "$tmp/err"))"
[ "$rc" = 0 ] && una_pagina "$tmp/largo.pdf"

# Usage errors.
corre --imprimir informacion --formato laser "$ejemplos/ejemplo.w06"
[ "$rc" = 2 ] || falla "sin --pdf: estado $rc"
corre --imprimir informacion --formato laser --margen 3 --pdf "$tmp/x.pdf" "$ejemplos/ejemplo.w06"
[ "$rc" = 2 ] || falla "margen desconocido: estado $rc"

[ "$fallos" = 0 ] && echo "bien" || exit 1
