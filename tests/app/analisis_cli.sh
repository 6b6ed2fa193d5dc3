#!/usr/bin/env bash
# The real estabilidad --analisis: one JSON line per file in the order given,
# errors as objects of their own, the worst exit status, bad options refused.
#   analisis_cli.sh PATH/TO/estabilidad EXAMPLES_FOLDER
set -uo pipefail
programa=$(realpath "$1")
ejemplos=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fallos=0
falla() { echo "FALLO $*"; fallos=$((fallos + 1)); }

estudio() {
  printf '%s\r\n' "Método" "Analista" "15/12/2026" 2 3 "Inicial " CondTiemp1 CondTiemp2 \
    "Muestra 1" "Muestra 2" "Muestra 3" "$1" 101 102 98 99 100 103 104 105
}
estudio 100 >"$dir/bien.w06"
estudio 9x9 >"$dir/letra.w06"
estudio "" >"$dir/incompleto.w06"

"$programa" --analisis --margen-aceptacion 5 "$ejemplos/ejemplo.w06" "$dir/letra.w06" \
  "$dir/no-existe.w06" "$dir/incompleto.w06" "$dir/bien.w06" >"$dir/salida" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 2 ] || falla "estado $estado, se esperaba 2"
[ ! -s "$dir/errores" ] || falla "escribió en la salida de errores: $(cat "$dir/errores")"
[ "$(wc -l <"$dir/salida")" -eq 5 ] || falla "se esperaban 5 líneas: $(cat "$dir/salida")"
linea() { sed -n "${1}p" "$dir/salida"; }
case "$(linea 1)" in
  "{\"archivo\":\"$ejemplos/ejemplo.w06\",\"condiciones\":2,\"replicas\":3,\"gl\":6,\"t_tabla\":2.86,\"t_exacta\":2.86275"*) ;;
  *) falla "línea 1: $(linea 1)" ;;
esac
for texto in '"dictamen":"ESTABLE"' '"equivalencia":"EQUIVALENTE"' '"equivalencia":"NO EQUIVALENTE"' \
             '"shapiro_w":0.' '"levene_p":' '"notas":['; do
  case "$(linea 1)" in *"$texto"*) ;; *) falla "línea 1 sin $texto" ;; esac
done
case "$(linea 2)" in "{\"archivo\":\"$dir/letra.w06\",\"error\":\"'9x9' is not a valid floating point value.\","*) ;;
  *) falla "línea 2: $(linea 2)" ;; esac
case "$(linea 3)" in "{\"archivo\":\"$dir/no-existe.w06\",\"error\":\"No se puede abrir el archivo"*) ;;
  *) falla "línea 3: $(linea 3)" ;; esac
case "$(linea 4)" in "{\"archivo\":\"$dir/incompleto.w06\",\"error\":\"Falta capturar"*) ;;
  *) falla "línea 4: $(linea 4)" ;; esac
# The same data as the example, the same figures (the path, the study's
# method, analyst and date, and what ties the line to its file aside).
sin_contexto() { linea "$1" | sed 's/^{"archivo":"[^"]*"//; s/,"metodo":.*,"levene_f"/,"levene_f"/; s/,"sha256":.*//'; }
[ "$(sin_contexto 5)" = "$(sin_contexto 1)" ] || falla "línea 5 distinta de la 1"
# Every line, success or error, says which bytes it comes from, where they
# are and when the run was made; an error line also the context it has.
campo() { # LINE FIELD: the field's JSON value
  linea "$1" | python3 -c 'import json,sys; print(json.dumps(json.loads(sys.stdin.read())[sys.argv[1]], ensure_ascii=False))' "$2"
}
hora=$(campo 1 hora_ejecucion)
[[ "$hora" =~ ^\"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}[+-][0-9]{2}:[0-9]{2}\"$ ]] ||
  falla "hora_ejecucion: $hora"
for n in 1 2 3 4 5; do
  [ "$(campo $n hora_ejecucion)" = "$hora" ] || falla "línea $n: otra hora $(campo $n hora_ejecucion)"
  [ "$(campo $n alfa)" = 0.05 ] || falla "línea $n: alfa $(campo $n alfa)"
  [ "$(campo $n margen)" = 5 ] || falla "línea $n: margen $(campo $n margen)"
  [ "$(campo $n version)" = '"CORVEL v. w 3.1"' ] || falla "línea $n: versión $(campo $n version)"
done
for par in "1 $ejemplos/ejemplo.w06" "2 $dir/letra.w06" "4 $dir/incompleto.w06" "5 $dir/bien.w06"; do
  set -- $par
  [ "$(campo "$1" sha256)" = "\"$(sha256sum <"$2" | cut -c1-64)\"" ] || falla "línea $1: sha256 $(campo "$1" sha256)"
  [ "$(campo "$1" ruta_absoluta)" = "\"$2\"" ] || falla "línea $1: ruta $(campo "$1" ruta_absoluta)"
done
[ "$(campo 3 sha256)" = null ] || falla "línea 3: sha256 de un archivo que no existe: $(campo 3 sha256)"
[ "$(campo 3 metodo)" = null ] || falla "línea 3: método de un archivo que no existe: $(campo 3 metodo)"
[ "$(campo 2 analista)" = '"Analista"' ] || falla "línea 2: analista $(campo 2 analista)"
[ "$(campo 4 fecha)" = '"15/12/2026"' ] || falla "línea 4: fecha $(campo 4 fecha)"
# The Brown–Forsythe fields under their own names, equal to the old ones.
for par in "f levene_f" "p levene_p" "gl1 levene_gl1" "gl2 levene_gl2"; do
  set -- $par
  [ "$(campo 1 "brown_forsythe_$1")" = "$(campo 1 "$2")" ] || falla "brown_forsythe_$1 distinto de $2"
done
# A relative path is made absolute from the folder the program ran in.
(cd "$dir" && "$programa" --analisis ./bien.w06 >"$dir/relativa" 2>&1)
grep -qF "\"ruta_absoluta\":\"$dir/bien.w06\"" "$dir/relativa" || falla "ruta relativa: $(cat "$dir/relativa")"

# Without a margin: no verdict of equivalence.
"$programa" --analisis "$dir/bien.w06" >"$dir/salida" 2>&1
estado=$?
[ "$estado" -eq 0 ] || falla "sin margen: estado $estado"
grep -q '"equivalencia":null' "$dir/salida" || falla "sin margen: $(cat "$dir/salida")"

# Only a computation error: 1.
"$programa" --analisis "$dir/bien.w06" "$dir/letra.w06" >/dev/null 2>&1
estado=$?
[ "$estado" -eq 1 ] || falla "error de cálculo: estado $estado"

# A file too large for memory is a reading error of that file; the next file
# is still analysed.
truncate -s 400M "$dir/inmenso.w06"
sh -c 'ulimit -v 300000; "$1" --analisis "$2" "$3"' _ "$programa" "$dir/inmenso.w06" "$dir/bien.w06" \
  >"$dir/salida" 2>"$dir/errores"
estado=$?
rm -f "$dir/inmenso.w06"
[ "$estado" -eq 1 ] || falla "sin memoria: estado $estado"
case "$(linea 1)" in
  "{\"archivo\":\"$dir/inmenso.w06\",\"error\":\"No hay memoria suficiente para leer el archivo '$dir/inmenso.w06'.\","*) ;;
  *) falla "sin memoria: línea 1: $(linea 1)" ;; esac
case "$(linea 2)" in "{\"archivo\":\"$dir/bien.w06\",\"condiciones\":2,"*) ;;
  *) falla "sin memoria: línea 2: $(linea 2)" ;; esac

# Bad options: usage error, nothing on standard output.
for argumentos in "--analisis" "--analisis --margen-aceptacion 0 $dir/bien.w06" \
                  "--analisis --margen-aceptacion abc $dir/bien.w06" "--margen-aceptacion 2 $dir/bien.w06"; do
  # shellcheck disable=SC2086
  "$programa" $argumentos >"$dir/salida" 2>"$dir/errores"
  estado=$?
  [ "$estado" -eq 2 ] || falla "'$argumentos': estado $estado"
  [ ! -s "$dir/salida" ] || falla "'$argumentos': escribió $(cat "$dir/salida")"
  [ -s "$dir/errores" ] || falla "'$argumentos': sin mensaje"
done

# An empty margin is no margin: a usage error too.
"$programa" --analisis --margen-aceptacion "" "$dir/bien.w06" >"$dir/salida" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 2 ] || falla "margen vacío: estado $estado"
[ ! -s "$dir/salida" ] || falla "margen vacío: escribió $(cat "$dir/salida")"
grep -q "no es un número" "$dir/errores" || falla "margen vacío: $(cat "$dir/errores")"
for argumentos in "--analisis --separador-decimal $dir/bien.w06" "--analisis --separador-decimal , $dir/bien.w06" \
                  "--informe --separador-decimal punto $dir/bien.w06"; do
  # shellcheck disable=SC2086
  "$programa" $argumentos >"$dir/salida" 2>"$dir/errores"
  estado=$?
  [ "$estado" -eq 2 ] || falla "'$argumentos': estado $estado"
  [ ! -s "$dir/salida" ] || falla "'$argumentos': escribió $(cat "$dir/salida")"
done

# Without a margin, a note says why the equivalence is null; the context of
# the study and the run is on the line.
"$programa" --analisis "$dir/bien.w06" >"$dir/salida" 2>&1
for texto in '"margen":null' '"alfa":0.05' '"version":"CORVEL v. w 3.1"' '"fecha":"15/12/2026"' \
             'Sin margen de aceptación' '"levene_gl1":2,"levene_gl2":6'; do
  grep -qF "$texto" "$dir/salida" || falla "sin margen: falta $texto: $(cat "$dir/salida")"
done

# A study written with "." decimals: refused under a "," locale unless the
# separator is given, and the other way round.
estudio 100.5 >"$dir/punto.w06"
sed 's/100\.5/100,5/' "$dir/punto.w06" >"$dir/coma.w06"
corre() { # LOCALE ESTADO_ESPERADO ARGUMENTOS...
  local locale=$1 esperado=$2
  shift 2
  LC_ALL=$locale LANG=$locale LC_NUMERIC=$locale "$programa" --analisis "$@" >"$dir/salida" 2>"$dir/errores"
  local e=$?
  [ "$e" -eq "$esperado" ] || falla "LC_ALL=$locale $*: estado $e, se esperaba $esperado: $(cat "$dir/salida")"
}
corre es_ES.UTF-8 1 "$dir/punto.w06"
grep -q "'100.5' is not a valid floating point value" "$dir/salida" || falla "punto en es_ES: $(cat "$dir/salida")"
corre es_ES.UTF-8 0 --separador-decimal punto "$dir/punto.w06"
grep -q '"media":101.16666666666667,' "$dir/salida" || falla "punto en es_ES: $(cat "$dir/salida")"
corre C 0 "$dir/punto.w06"
corre C 0 --separador-decimal local "$dir/punto.w06"
corre C 1 --separador-decimal coma "$dir/punto.w06"
corre C 0 --separador-decimal coma "$dir/coma.w06"
grep -q '"media":101.16666666666667,' "$dir/salida" || falla "coma en C: $(cat "$dir/salida")"
corre es_ES.UTF-8 0 "$dir/coma.w06"

# The edges of the arithmetic. A study of 2 conditions and 3 replicates with
# the nine values given, column by column.
estudio_con() {
  printf '%s\r\n' "Método" "Analista" "15/12/2026" 2 3 "Inicial " CondTiemp1 CondTiemp2 \
    "Muestra 1" "Muestra 2" "Muestra 3" "$@"
}
# Every column constant, one condition different: no p-value, a note, no NaN.
estudio_con 100.0 100.0 100.0 100.1 100.1 100.1 100.0 100.0 100.0 >"$dir/constante.w06"
corre C 0 "$dir/constante.w06"
for texto in '"p_ajustado":null,"equivalencia":null' '"dictamen":"INESTABLE"' 'La varianza del error es 0' \
             'no hay p ajustado'; do
  grep -qF "$texto" "$dir/salida" || falla "varianza 0: falta $texto: $(cat "$dir/salida")"
done
# Dunnett's p of each condition, and that of the unequal-variance comparison
# (exact too when both columns are constant).
[ "$(grep -o '"p_ajustado":null,"equivalencia"' "$dir/salida" | wc -l)" -eq 2 ] || falla "varianza 0: $(cat "$dir/salida")"
[ "$(grep -o '"p_ajustado":null,"dictamen"' "$dir/salida" | wc -l)" -eq 2 ] || falla "varianza 0: $(cat "$dir/salida")"
! grep -qiE 'nan|inf' "$dir/salida" || falla "varianza 0: $(cat "$dir/salida")"
# 13 equal leading digits: residuals of ±0.1, tested (R: W = 0.8230370089).
estudio_con 1000000000000.1 1000000000000.2 1000000000000.3 1000000000000.1 1000000000000.2 \
  1000000000000.3 1000000000000.1 1000000000000.2 1000000000000.3 >"$dir/trece.w06"
corre C 0 "$dir/trece.w06"
grep -qE '"shapiro_w":0\.823037[0-9]*,"shapiro_p":0\.03728[0-9]*,"levene_p":[0-9]' "$dir/salida" ||
  falla "trece cifras: $(cat "$dir/salida")"
! grep -qF 'son iguales' "$dir/salida" || falla "trece cifras: $(cat "$dir/salida")"
# Squares below the smallest double: the report's error and exit status.
estudio_con 1.0e-160 1.1e-160 1.2e-160 1.0e-160 1.2e-160 1.1e-160 1.1e-160 1.0e-160 1.2e-160 >"$dir/diminuto.w06"
"$programa" --informe "$dir/diminuto.w06" >/dev/null 2>"$dir/errores_informe"
estadoInforme=$?
corre C "$estadoInforme" "$dir/diminuto.w06"
[ "$estadoInforme" -eq 1 ] || falla "diminuto: --informe dio $estadoInforme"
case "$(cat "$dir/salida")" in "{\"archivo\":\"$dir/diminuto.w06\",\"error\":\"$(cat "$dir/errores_informe")\","*) ;;
  *) falla "diminuto: $(cat "$dir/salida") frente a $(cat "$dir/errores_informe")" ;; esac

if [ "$fallos" -ne 0 ]; then
  echo "$fallos fallos"
  exit 1
fi
echo "analisis_cli: bien"
