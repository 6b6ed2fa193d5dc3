#!/usr/bin/env bash
# The real estabilidad --auditoria on a study whose trail is no plain file or
# was rewritten by another program: exit 1 at once, the verdict naming what
# is there; a study without a trail, 1; a missing study, 2.
#   auditoria_cli.sh PATH/TO/estabilidad EXAMPLES_FOLDER
set -uo pipefail
programa=$(realpath "$1")
ejemplos=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fallos=0
falla() { echo "FALLO $*"; fallos=$((fallos + 1)); }

cp "$ejemplos/ejemplo.w06" "$dir/e.w06"
registro="$dir/e.w06.auditoria"
# Each case: how the trail is made, then the verdict line expected.
prepara() {
  rm -rf "$registro"
  case $1 in
    tuberia) mkfifo "$registro" ;;
    carpeta) mkdir "$registro" ;;
    enlace) printf 'x\n' >"$dir/otro" && ln -s "$dir/otro" "$registro" ;;
    ninguno) ;;
  esac
}
while IFS='|' read -r caso esperado; do
  prepara "$caso"
  timeout 20 "$programa" --auditoria "$dir/e.w06" >"$dir/salida" 2>"$dir/errores"
  estado=$?
  [ "$estado" -eq 1 ] || falla "$caso: estado $estado, se esperaba 1 ($(cat "$dir/errores"))"
  [ "$(tail -1 "$dir/salida")" = "$esperado" ] || falla "$caso: '$(tail -1 "$dir/salida")', se esperaba '$esperado'"
done <<FIN
tuberia|Verificación: no coincide en el evento 0: el registro de auditoría '$registro' es una tubería (FIFO), no un archivo.
carpeta|Verificación: no coincide en el evento 0: el registro de auditoría '$registro' es una carpeta, no un archivo.
enlace|Verificación: no coincide en el evento 0: el registro de auditoría '$registro' es un enlace simbólico, no un archivo.
ninguno|Verificación: no coincide en el evento 0: el estudio no tiene registro de auditoría.
FIN
[ "$(cat "$dir/otro")" = "x" ] || falla "el archivo al que lleva el enlace cambió"

"$programa" --auditoria "$dir/no-existe.w06" >/dev/null 2>"$dir/errores"
estado=$?
[ "$estado" -eq 2 ] || falla "estudio que no existe: estado $estado, se esperaba 2"

[ "$fallos" -eq 0 ] && echo "auditoria_cli: bien"
exit $((fallos > 0))
