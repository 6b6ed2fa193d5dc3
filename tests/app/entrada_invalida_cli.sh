#!/usr/bin/env bash
# The real estabilidad --informe on bad files: the exit status and the message
# on standard error, and never a crash (a status of 128 or more is a signal).
#   entrada_invalida_cli.sh PATH/TO/estabilidad
set -uo pipefail
programa=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fallos=0

# caso NAME FILE STATUS STDERR [LINE]: runs the report on FILE; LINE, when
# given, must be a whole line of the report.
caso() {
  local nombre=$1 archivo=$2 esperado=$3 mensaje=$4 linea=${5:-}
  # A reading that never ends is a failure of its own (timeout's status 124).
  timeout 60 "$programa" --informe "$archivo" >"$dir/salida" 2>"$dir/errores"
  local estado=$?
  local errores
  errores=$(cat "$dir/errores")
  if [ "$estado" -ge 128 ]; then
    echo "FALLO $nombre: terminó con la señal $((estado - 128))"; fallos=$((fallos + 1)); return
  fi
  if [ "$estado" -ne "$esperado" ]; then
    echo "FALLO $nombre: estado $estado, se esperaba $esperado ($errores)"; fallos=$((fallos + 1)); return
  fi
  if [ "$errores" != "$mensaje" ]; then
    echo "FALLO $nombre: mensaje '$errores', se esperaba '$mensaje'"; fallos=$((fallos + 1)); return
  fi
  if [ -n "$linea" ] && ! grep -qxF -- "$linea" "$dir/salida"; then
    echo "FALLO $nombre: el informe no tiene la línea '$linea'"; fallos=$((fallos + 1)); return
  fi
  echo "bien  $nombre"
}

# A study of 2 conditions and 3 replicates; the first cell is the argument.
estudio() {
  printf '%s\r\n' "Método" "Analista" "15/12/2026" 2 3 "Inicial " CondTiemp1 CondTiemp2 \
    "Muestra 1" "Muestra 2" "Muestra 3" "$1" 101 102 98 99 100 103 104 105
}

: >"$dir/vacio.w06"
caso ArchivoVacio "$dir/vacio.w06" 1 "'' is not a valid integer value."

printf '\x7fELF\x02\x01\x01\x00\x00\r\x89PNG\r\x00\x01\x02\r\x1b[2J\x00\x03\r\xff\xfe\r' >"$dir/binario.w06"
caso Binario "$dir/binario.w06" 1 "'#27[2J#0#3' is not a valid integer value."

head -c 4000000 /dev/zero | tr '\0' 'A' >"$dir/enorme.w06"
caso UnaLineaEnorme "$dir/enorme.w06" 1 "'' is not a valid integer value."

estudio 100 >"$dir/ejemplo.w06"
caso Ejemplo "$dir/ejemplo.w06" 0 "" "PROMEDIO TOTAL = 101.333"

estudio 1,5 >"$dir/coma.w06"
LC_ALL=C caso ComaEnLocaleC "$dir/coma.w06" 1 "'1,5' is not a valid floating point value."

estudio 1e400 >"$dir/grande.w06"
caso FueraDeRango "$dir/grande.w06" 1 "'1e400' is not a valid floating point value."

printf '%s\r\n' "" "" "" 11 3 >"$dir/once.w06"
caso CondicionesOnce "$dir/once.w06" 1 \
  "El archivo indica 11 condiciones de almacenaje-tiempo; el máximo es 10."

printf '%s\r\n' "" "" "" "4 " 3 >"$dir/blanco.w06"
caso BlancoDetras "$dir/blanco.w06" 1 "'4 ' is not a valid integer value."

caso Inexistente "$dir/no-existe.w06" 2 \
  "No se puede abrir el archivo '$dir/no-existe.w06': No such file or directory."
caso Carpeta "$dir" 2 "No se puede abrir el archivo '$dir': Is a directory."
# What is not a file is refused at once: a named pipe with no writer would
# keep the report waiting for ever, a device would never end.
mkfifo "$dir/tuberia"
caso TuberiaConNombre "$dir/tuberia" 2 \
  "No se puede abrir el archivo '$dir/tuberia': es una tubería (FIFO), no un archivo."
caso Dispositivo /dev/zero 2 "No se puede abrir el archivo '/dev/zero': es un dispositivo, no un archivo."

# salida NAME EXPECTED-STATUS EXPECTED-STDERR COMMAND...: a report whose
# output cannot be written fails with a message; a file too large for memory
# is a reading error.
salida() {
  local nombre=$1 esperado=$2 mensaje=$3; shift 3
  "$@" 2>"$dir/errores"
  local estado=$? errores
  errores=$(cat "$dir/errores")
  if [ "$estado" -ne "$esperado" ] || [ "$errores" != "$mensaje" ]; then
    echo "FALLO $nombre: estado $estado ($errores), se esperaba $esperado ($mensaje)"; fallos=$((fallos + 1)); return
  fi
  echo "bien  $nombre"
}
sin_salida="No se pudo escribir el informe en la salida estándar."
# The standard input, a pipe the shell gave, is still read as a study.
salida EntradaEstandar 0 "" sh -c 'cat "$2" | "$1" --informe /dev/stdin >/dev/null' _ "$programa" "$dir/ejemplo.w06"
salida DispositivoLleno 1 "$sin_salida" sh -c '"$1" --informe "$2" >/dev/full' _ "$programa" "$dir/ejemplo.w06"
salida SalidaCerrada 1 "$sin_salida" sh -c '"$1" --informe "$2" >&-' _ "$programa" "$dir/ejemplo.w06"
truncate -s 400M "$dir/inmenso.w06"
salida SinMemoria 1 "No hay memoria suficiente para leer el archivo '$dir/inmenso.w06'." \
  sh -c 'ulimit -v 300000; "$1" --informe "$2" >/dev/null' _ "$programa" "$dir/inmenso.w06"
rm -f "$dir/inmenso.w06"

[ "$fallos" -eq 0 ] || { echo "$fallos casos fallaron"; exit 1; }
