#!/usr/bin/env bash
# estabilidad --imprimir on a 10-condition study with 60-character titles:
# every page legible (no two words overprint, none passes the printable area
# of the sheet, every whole title on the page) for both pages, both layouts,
# both printer types, the three margins and the three sheets; and the example
# study's pages with nothing cut and no notes.
# Usage: paginas_legibles_cli.sh ESTABILIDAD EJEMPLOS
set -u
prog=$1 ejemplos=$2
command -v pdftotext >/dev/null || { echo "pdftotext no está instalado: se omite"; exit 0; }
command -v python3 >/dev/null || { echo "python3 no está instalado: se omite"; exit 0; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }

# The study: 10 conditions, 10 replicates, titles of 60 characters with
# accents (written in Windows-1252, as the program writes studies).
python3 - "$tmp" <<'PY'
import sys
relleno = " almacén acelerado ñandú 40 °C/75 % HR según método óptico"
def titulo(etiqueta, largo=60):
    t = etiqueta
    while len(t) < largo:
        t += relleno
    return t[:largo]
lineas = ["Valoración completa", "Ana", "01/02/2026", "10", "10"]
columnas = [titulo("C%d" % c) for c in range(11)]
filas = [titulo("M%d" % r) for r in range(1, 11)]
lineas += columnas + filas
for c in range(11):
    for r in range(10):
        lineas.append("%.1f" % (100 + (c * 7 + r * 3) % 10 / 10))
with open(sys.argv[1] + "/largos.w06", "wb") as f:
    f.write(("\r\n".join(lineas) + "\r\n").encode("cp1252"))
with open(sys.argv[1] + "/titulos.txt", "w", encoding="utf-8") as f:
    f.write("\n".join(columnas + filas) + "\n")
PY

# Checks one PDF: words inside the printable area (a quarter-inch border),
# no two words overprinting, every title of titulos.txt whole in the text.
# Prints what is wrong.
revisa() {  # pdf pagina
    pdftotext -bbox "$1" "$tmp/caja.html" && pdftotext "$1" "$tmp/texto.txt" || { echo "pdftotext falló"; return; }
    python3 - "$tmp/caja.html" "$tmp/texto.txt" "$tmp/titulos.txt" "$2" <<'PY'
import re, sys
caja = open(sys.argv[1], encoding="utf-8").read()
pagina = re.search(r'<page width="([\d.]+)" height="([\d.]+)"', caja)
ancho, alto = float(pagina.group(1)), float(pagina.group(2))
borde = 18 - 0.5
palabras = [(float(a), float(b), float(c), float(d), w) for a, b, c, d, w in re.findall(
    r'<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>', caja)]
defectos = []
for x0, y0, x1, y1, w in palabras:
    if x0 < borde or y0 < borde or x1 > ancho - borde or y1 > alto - borde:
        defectos.append("fuera del área impresa: %s (%.1f, %.1f, %.1f, %.1f)" % (w, x0, y0, x1, y1))
# Two words overprint when their boxes share more than a sliver across and
# more than a third of the shorter one's height (boxes of neighbouring lines
# touch by their ascent and descent).
for i in range(len(palabras)):
    a = palabras[i]
    for b in palabras[i + 1:]:
        dx = min(a[2], b[2]) - max(a[0], b[0])
        dy = min(a[3], b[3]) - max(a[1], b[1])
        if dx > 0.5 and dy > min(a[3] - a[1], b[3] - b[1]) / 3:
            defectos.append("se enciman: %s y %s" % (a[4], b[4]))
texto = " ".join(open(sys.argv[2], encoding="utf-8").read().split())
titulos = [t for t in open(sys.argv[3], encoding="utf-8").read().split("\n") if t]
if sys.argv[4] == "resultados":
    titulos = titulos[1:11]  # the conditions
for t in titulos:
    if " ".join(t.split()) not in texto:
        defectos.append("falta el título: " + t)
for d in defectos[:5]:
    print(d)
if len(defectos) > 5:
    print("... y %d más" % (len(defectos) - 5))
PY
}

legibles=0 total=0
for papel in carta a4 oficio; do
    for pagina in informacion resultados; do
        for formato in deskjet laser; do
            for tipo in deskjet laser; do
                for margen in 1 1.5 2.0; do
                    # Legal: one margin is enough (only the sheet's height differs from Letter).
                    [ "$papel" = oficio ] && [ "$margen" != 1.5 ] && continue
                    nombre="$papel $pagina $formato tipo $tipo margen $margen"
                    pdf="$tmp/p.pdf"
                    rm -f "$pdf"
                    "$prog" --imprimir "$pagina" --formato "$formato" --tipo-impresora "$tipo" --margen "$margen" \
                        --papel "$papel" --pdf "$pdf" "$tmp/largos.w06" 2>"$tmp/err"
                    rc=$?
                    total=$((total + 1))
                    [ "$rc" = 0 ] || { falla "$nombre: estado $rc ($(cat "$tmp/err"))"; continue; }
                    defectos=$(revisa "$pdf" "$pagina")
                    if [ -z "$defectos" ]; then
                        legibles=$((legibles + 1))
                    else
                        falla "$nombre:"$'\n'"$defectos"
                    fi
                done
            done
        done
    done
done
echo "$legibles de $total páginas legibles"

# The example study's pages: nothing cut, no notes, legible.
# Its column titles: the k + 1 lines after the five fields (line 4 holds k).
python3 - "$ejemplos/ejemplo.w06" "$tmp/titulos.txt" <<'PY'
import sys
lineas = open(sys.argv[1], encoding="cp1252").read().splitlines()
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(lineas[5:6 + int(lineas[3])]) + "\n")
PY
for pagina in informacion resultados; do
    for formato in deskjet laser; do
        for tipo in deskjet laser; do
            pdf="$tmp/e.pdf"
            "$prog" --imprimir "$pagina" --formato "$formato" --tipo-impresora "$tipo" --papel carta \
                --pdf "$pdf" "$ejemplos/ejemplo.w06" || { falla "ejemplo $pagina $formato $tipo"; continue; }
            defectos=$(revisa "$pdf" "$pagina")
            [ -z "$defectos" ] || falla "ejemplo $pagina $formato $tipo:"$'\n'"$defectos"
            if grep -q -e '…' -e '^(1) ' "$tmp/texto.txt"; then
                falla "ejemplo $pagina $formato $tipo: un texto cortado o una nota"
            fi
        done
    done
done

# The sheets: --papel names one; without it, under the C locale and with no
# default printer, Letter.
tamano() {  # papel-args... ; prints the page size pdfinfo reports
    rm -f "$tmp/h.pdf"
    "$prog" --imprimir resultados --formato laser "$@" --pdf "$tmp/h.pdf" "$ejemplos/ejemplo.w06" 2>/dev/null
    pdfinfo "$tmp/h.pdf" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'
}
if command -v pdfinfo >/dev/null; then
    [ "$(tamano --papel carta)" = "612 x 792" ] || falla "--papel carta: $(tamano --papel carta)"
    [ "$(tamano --papel a4)" = "595 x 842" ] || falla "--papel a4: $(tamano --papel a4)"
    [ "$(tamano --papel oficio)" = "612 x 1008" ] || falla "--papel oficio: $(tamano --papel oficio)"
    if ! { command -v lpstat >/dev/null && lpstat -d 2>/dev/null | grep -q ':'; }; then
        [ "$(tamano)" = "612 x 792" ] || falla "sin --papel: $(tamano)"
    fi
fi

# A sheet it does not know: a usage error, in Spanish, and no PDF.
rm -f "$tmp/b5.pdf"
"$prog" --imprimir resultados --formato laser --papel b5 --pdf "$tmp/b5.pdf" "$ejemplos/ejemplo.w06" \
    >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" = 2 ] || falla "--papel b5: estado $rc"
grep -qx "Papel desconocido: 'b5' (use carta, a4 u oficio)." "$tmp/err" || falla "--papel b5: $(cat "$tmp/err")"
[ ! -e "$tmp/b5.pdf" ] || falla "--papel b5: se escribió el PDF"
"$prog" --informe --papel a4 "$ejemplos/ejemplo.w06" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" = 2 ] && grep -qx -- "--papel va con --imprimir." "$tmp/err" || falla "--papel sin --imprimir: estado $rc, $(cat "$tmp/err")"

[ "$fallos" = 0 ] || { echo "$fallos fallos"; exit 1; }
echo "bien"
