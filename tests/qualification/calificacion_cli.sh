#!/usr/bin/env bash
# The real estabilidad --calificacion on the installed folder (build/programa):
# it passes as built; a changed help page or library, a missing file and an
# extra file in a copy make it fail naming them; the PDF holds the report;
# usage errors exit with 2.
#   calificacion_cli.sh PROGRAM_FOLDER BUILD_TREE_PROGRAM
set -uo pipefail
instalado=$1
sinmanifiesto=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# The program's own trail goes to the user's data folder: one of the test's.
export XDG_DATA_HOME="$dir/datos"
registro="$XDG_DATA_HOME/estabilidad/estabilidad.auditoria"
fallos=0
falla() { echo "FALLO $*"; fallos=$((fallos + 1)); }
contiene() {  # file text
  grep -qF -- "$2" "$1" || falla "$1 no contiene '$2'"
}

"$instalado/estabilidad" --calificacion --pdf "$dir/informe.pdf" >"$dir/salida" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 0 ] || { falla "estado $estado, se esperaba 0"; cat "$dir/salida" "$dir/errores"; }
[ ! -s "$dir/errores" ] || falla "escribió errores: $(cat "$dir/errores")"
for t in "CALIFICACIÓN DE LA INSTALACIÓN Y DE LA OPERACIÓN" "IQ: PASA" "Faltan: ninguno" \
         "Modificados: ninguno" "Sobran: ninguno" "OQ: PASA" "DICTAMEN: PASA" "Ejecutado por:" \
         "Revisado por:" "NIST StRD SiRstv: NIST StRD ANOVA SiRstv"; do
  contiene "$dir/salida" "$t"
done
if grep -q "^FALLA" "$dir/salida"; then falla "un caso falla: $(grep '^FALLA' "$dir/salida")"; fi
if command -v pdftotext >/dev/null; then
  pdftotext -layout "$dir/informe.pdf" "$dir/informe.txt" || falla "el PDF no se lee"
  contiene "$dir/informe.txt" "DICTAMEN: PASA"
  contiene "$dir/informe.txt" "SiRstv: cuadrado medio del error (certificado)"
  # Letter pages, each with its number and the total.
  paginas=$(pdfinfo "$dir/informe.pdf" | sed -n 's/^Pages: *//p')
  pdfinfo "$dir/informe.pdf" | grep -q "^Page size: *612 x 792 pts" || falla "el PDF no es carta"
  for ((n = 1; n <= paginas; n++)); do
    pdftotext -f "$n" -l "$n" "$dir/informe.pdf" "$dir/pagina.txt"
    grep -qx "Página $n de $paginas" "$dir/pagina.txt" ||
      falla "la página $n no dice 'Página $n de $paginas'"
  done
fi

# A copy with a changed help page and program, a missing example and an extra file.
cp -r "$instalado" "$dir/copia"
echo "<!-- cambiada -->" >>"$dir/copia/ayuda/contenido.html"
printf '\0' >>"$dir/copia/estabilidad"  # still runs; no longer the file shipped
rm "$dir/copia/ejemplo.w06"
echo extra >"$dir/copia/ayuda/nota.txt"
"$dir/copia/estabilidad" --calificacion >"$dir/falla" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 1 ] || falla "copia alterada: estado $estado, se esperaba 1"
for t in "Modificados: ayuda/contenido.html, estabilidad" "Faltan: ejemplo.w06" "Sobran: ayuda/nota.txt" "IQ: FALLA" \
         "OQ: PASA" "DICTAMEN: FALLA"; do
  contiene "$dir/falla" "$t"
done

# The program of the build tree has no manifest beside it: the installation fails.
"$sinmanifiesto" --calificacion >"$dir/arbol" 2>/dev/null
estado=$?
[ "$estado" -eq 1 ] || falla "sin manifiesto: estado $estado, se esperaba 1"
contiene "$dir/arbol" "Error: no se encuentra el manifiesto"

# A PDF that cannot be written: status 1, the report still on standard output.
"$instalado/estabilidad" --calificacion --pdf "$dir/no-existe/informe.pdf" >"$dir/salida2" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 1 ] || falla "PDF imposible: estado $estado, se esperaba 1"
contiene "$dir/errores" "No se puede escribir el archivo '$dir/no-existe/informe.pdf'"
contiene "$dir/salida2" "DICTAMEN: PASA"

# Usage errors.
for args in "--calificacion $dir/x.w06" "--calificacion --informe x.w06" "--calificacion --analisis x.w06" \
            "--calificacion --formato laser" "--calificacion --margen-aceptacion 2"; do
  # shellcheck disable=SC2086
  "$instalado/estabilidad" $args >/dev/null 2>"$dir/errores"
  estado=$?
  [ "$estado" -eq 2 ] || falla "'$args': estado $estado, se esperaba 2"
  [ -s "$dir/errores" ] || falla "'$args': sin mensaje"
done

# Every run is on the program's trail, chained, with its verdicts; a run with
# the trail turned off in the settings adds nothing.
if [ -f "$registro" ]; then
  python3 - "$registro" "$dir/informe.pdf" >"$dir/registro.txt" 2>&1 <<'PY' || falla "registro del programa: $(cat "$dir/registro.txt")"
import hashlib, json, sys
lineas = open(sys.argv[1], "rb").read().split(b"\n")[:-1]
eventos = [json.loads(l) for l in lineas]
assert [e["accion"] for e in eventos] == ["calificación"] * 4, [e["accion"] for e in eventos]
assert [e["detalles"]["dictamen"] for e in eventos] == ["PASA", "FALLA", "FALLA", "PASA"], eventos
assert eventos[0]["detalles"]["informe PDF"] == sys.argv[2], eventos[0]["detalles"]
assert "informe PDF" not in eventos[1]["detalles"]
for anterior, linea, e in zip(lineas, lineas[1:], eventos[1:]):
    assert e["anterior_sha256"] == hashlib.sha256(anterior).hexdigest(), e
PY
else
  falla "no se escribió el registro del programa ($registro)"
fi
printf '[Auditoria]\nActiva=0\n' >"$dir/sin-registro.ini"
antes=$(wc -l <"$registro" 2>/dev/null || echo 0)
ESTAB_CONFIGURACION="$dir/sin-registro.ini" "$instalado/estabilidad" --calificacion >/dev/null 2>&1
[ "$(wc -l <"$registro" 2>/dev/null || echo 0)" = "$antes" ] || falla "con [Auditoria] Activa=0 se anotó la calificación"

# The report names the account the program runs as, whatever the environment says.
cuenta=$(id -un)
USERNAME=dr_quality USER=dr_quality LOGNAME=dr_quality "$instalado/estabilidad" --calificacion >"$dir/usuario" 2>/dev/null
contiene "$dir/usuario" "Usuario: $cuenta"
if grep -q "dr_quality" "$dir/usuario"; then falla "el informe tomó el usuario del entorno"; fi

# The program's own trail is checked by --auditoria --programa and at every
# run; a failed qualification turned into a passed one breaks it.
"$instalado/estabilidad" --auditoria --programa >"$dir/programa" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 0 ] || falla "--auditoria --programa: estado $estado, se esperaba 0 ($(cat "$dir/errores"))"
grep -q "^Verificación: el registro del programa está íntegro (evento [0-9]*)\.$" "$dir/programa" ||
  falla "--auditoria --programa no dice que está íntegro: $(tail -1 "$dir/programa")"
[ "$(grep -c "calificación" "$dir/programa")" -ge 5 ] || falla "--auditoria --programa no lista las calificaciones"
primera=$(grep -n '"dictamen":"FALLA"' "$registro" | head -1 | cut -d: -f1)
siguiente=$((primera + 1))
sed -i "${primera}s/\"dictamen\":\"FALLA\"/\"dictamen\":\"PASA\"/" "$registro"
"$instalado/estabilidad" --auditoria --programa >"$dir/programa" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 1 ] || falla "FALLA cambiado por PASA: estado $estado, se esperaba 1"
contiene "$dir/programa" "Verificación: no coincide en el evento $siguiente: el evento $siguiente no encadena con el anterior."
"$instalado/estabilidad" --auditoria --json --programa >"$dir/programa.json" 2>"$dir/errores"
[ $? -eq 1 ] || falla "--json --programa: se esperaba 1"
contiene "$dir/errores" "Verificación: no coincide en el evento $siguiente:"
"$instalado/estabilidad" --calificacion >"$dir/alterado" 2>/dev/null
contiene "$dir/alterado" "Registro de auditoría del programa: no coincide en el evento $siguiente: el evento $siguiente no encadena con el anterior."
contiene "$dir/alterado" "DICTAMEN: PASA"
# Where the trail should be, a FIFO is refused at once (a plain open would wait for ever).
rm "$registro" && mkfifo "$registro"
timeout 20 "$instalado/estabilidad" --auditoria --programa >"$dir/programa" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 1 ] || falla "registro del programa FIFO: estado $estado, se esperaba 1"
contiene "$dir/programa" "es una tubería (FIFO), no un archivo."
timeout 120 "$instalado/estabilidad" --calificacion >"$dir/fifo" 2>"$dir/errores"
estado=$?
[ "$estado" -eq 0 ] || falla "calificación con el registro FIFO: estado $estado, se esperaba 0"
contiene "$dir/fifo" "Registro de auditoría del programa: no coincide en el evento 0: el registro de auditoría '$registro' es una tubería (FIFO), no un archivo."
contiene "$dir/errores" "El registro de auditoría no se pudo escribir: '$registro' es una tubería (FIFO), no un archivo."
rm "$registro"

[ "$fallos" -eq 0 ] && echo "calificacion_cli: bien"
exit $((fallos > 0))
