#!/usr/bin/env bash
# A changed file whose manifest line is written again to match it (so that
# `sha256sum -c manifiesto.sha256` passes) in a copy of the installed folder:
# a help page or the example fails the installation check against the value
# built into the program; the program itself cannot carry its own value, so
# its check passes, and the SHA-256 the report prints is not the one published
# beside the folder (PROGRAM_FOLDER.huellas.sha256), which is the reviewer's
# check. As installed, the printed values are the published ones.
#   calificacion_huellas.sh PROGRAM_FOLDER
set -uo pipefail
instalado=$1
publicadas="$instalado.huellas.sha256"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME="$dir/datos"
fallos=0
falla() { echo "FALLO $*"; fallos=$((fallos + 1)); }
contiene() {  # file text
  grep -qxF -- "$2" "$1" || falla "$1 no tiene la línea '$2'"
}
# The value published for a file, and the one the report printed.
publicada() { awk -v n="$1" '$2 == n { print $1 }' "$publicadas"; }
impresa() { sed -n "s/^SHA-256 de $2: //p" "$1"; }
# The manifest line of a file made to match its content, as sha256sum writes it.
reescribe() {  # folder file
  local nueva
  nueva="$(cd "$1" && sha256sum -- "$2")"
  awk -v r="$2" -v n="$nueva" '{ print (substr($0, 67) == r ? n : $0) }' "$1/manifiesto.sha256" >"$dir/m"
  mv "$dir/m" "$1/manifiesto.sha256"
  (cd "$1" && sha256sum -c --quiet manifiesto.sha256) || falla "sha256sum -c no pasa tras reescribir $2"
}

[ -s "$publicadas" ] || { echo "FALLO falta $publicadas"; exit 1; }
"$instalado/estabilidad" --calificacion >"$dir/tal-cual" 2>/dev/null || falla "tal como se instaló: no pasa"
for f in estabilidad manifiesto.sha256; do
  [ -n "$(publicada "$f")" ] && [ "$(impresa "$dir/tal-cual" "$f")" = "$(publicada "$f")" ] \
    || falla "tal como se instaló: la huella impresa de $f no es la publicada"
done
contiene "$dir/tal-cual" "Compare esas huellas con las de $(basename "$publicadas") (acompaña a la entrega)."

# Each shipped file but the program, changed with its manifest line: IQ: FALLA naming it.
for archivo in ayuda/contenido.html ejemplo.w06; do
  copia="$dir/copia-${archivo//\//-}"
  cp -r "$instalado" "$copia"
  echo "cambiado" >>"$copia/$archivo"
  reescribe "$copia" "$archivo"
  "$copia/estabilidad" --calificacion >"$dir/salida" 2>/dev/null
  estado=$?
  [ "$estado" -eq 1 ] || falla "$archivo cambiado y su línea reescrita: estado $estado, se esperaba 1"
  for t in "Modificados: $archivo" "Líneas del manifiesto que no son las entregadas: $archivo" "IQ: FALLA" \
           "DICTAMEN: FALLA"; do
    contiene "$dir/salida" "$t"
  done
done

# The program changed with its manifest line: the check cannot see it; the
# printed hash differs from the published one (and so does the manifest's).
copia="$dir/copia-programa"
cp -r "$instalado" "$copia"
printf '\0' >>"$copia/estabilidad"  # still runs; no longer the program shipped
reescribe "$copia" estabilidad
"$copia/estabilidad" --calificacion >"$dir/programa" 2>/dev/null
contiene "$dir/programa" "IQ: PASA"
impresa_programa="$(impresa "$dir/programa" estabilidad)"
[ "$impresa_programa" = "$(cd "$copia" && sha256sum estabilidad | cut -d' ' -f1)" ] \
  || falla "programa cambiado: la huella impresa ($impresa_programa) no es la del archivo"
[ "$impresa_programa" != "$(publicada estabilidad)" ] || falla "programa cambiado: la huella impresa es la publicada"
[ "$(impresa "$dir/programa" manifiesto.sha256)" != "$(publicada manifiesto.sha256)" ] \
  || falla "programa cambiado: la huella impresa del manifiesto es la publicada"

[ "$fallos" -eq 0 ] && echo "calificacion_huellas: bien"
exit $((fallos > 0))
