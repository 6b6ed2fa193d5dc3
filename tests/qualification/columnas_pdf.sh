#!/usr/bin/env bash
# The qualification report's PDF read back with pdftotext -bbox: in every row
# of the OQ table, from the header to the line "OQ:", the words of one column
# neither overlap nor touch those of the next, every word lies inside the
# page, and the header names all seven columns.
#   columnas_pdf.sh PROGRAM
set -uo pipefail
programa=$1
command -v pdftotext >/dev/null || { echo "FALLO falta pdftotext (poppler-utils): no se puede leer el PDF"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export XDG_DATA_HOME="$dir/datos"
"$programa" --calificacion --pdf "$dir/informe.pdf" >/dev/null 2>&1
[ -s "$dir/informe.pdf" ] || { echo "FALLO no se escribió el PDF"; exit 1; }
pdftotext -bbox "$dir/informe.pdf" "$dir/cajas.html" || { echo "FALLO el PDF no se lee"; exit 1; }
python3 - "$dir/cajas.html" <<'PY'
import re, sys
html = open(sys.argv[1], encoding="utf-8").read()
fallos = []
# Rows: on each page, words whose vertical middles lie within half a line of
# each other; the pages one after the other.
filas = []
for pagina in re.split(r'(?=<page )', html)[1:]:
    medida = re.match(r'<page width="([\d.]+)" height="([\d.]+)"', pagina)
    ancho, alto = float(medida.group(1)), float(medida.group(2))
    palabras = [(float(a), float(b), float(c), float(d), t) for a, b, c, d, t in
                re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                           pagina)]
    for x0, y0, x1, y1, t in palabras:
        if x0 < 0 or y0 < 0 or x1 > ancho or y1 > alto:
            fallos.append("'%s' sale de la hoja" % t)
    primera = len(filas)
    for p in sorted(palabras, key=lambda p: ((p[1] + p[3]) / 2, p[0])):
        medio = (p[1] + p[3]) / 2
        if len(filas) > primera and abs(medio - filas[-1][0]) < 1.5:
            filas[-1][1].append(p)
        else:
            filas.append([medio, [p]])
textos = [" ".join(w[4] for w in sorted(f[1])) for f in filas]
inicio = next((i for i, t in enumerate(textos) if t.startswith("Resultado ID Caso")), None)
fin = next((i for i, t in enumerate(textos) if t.startswith("OQ: ")), None)
if inicio is None or fin is None:
    sys.exit("FALLO no se encuentra la tabla OQ en el PDF")
encabezado = sorted(filas[inicio][1])
nombres = ["Resultado", "ID", "Caso", "Fuente", "Esperado", "Obtenido", "Tolerancia"]
if [w[4] for w in encabezado] != nombres:
    fallos.append("encabezado: %s" % [w[4] for w in encabezado])
inicios = [w[0] for w in encabezado]
for medio, ws in filas[inicio:fin]:
    ws = sorted(ws)
    if ws != encabezado and [w[4] for w in ws] == nombres:
        continue  # the heading again at the top of a page
    if re.fullmatch(r"Página \d+ de \d+", " ".join(w[4] for w in ws)):
        continue  # the foot of a page the table runs across
    if ws[0][4].startswith(("PASA", "FALLA")) is False and ws[0][0] > inicios[1]:
        continue  # a failed case's detail, under the case's name
    columnas = {}
    for w in ws:
        c = max(i for i, x in enumerate(inicios) if w[0] >= x - 0.5) if w[0] >= inicios[0] - 0.5 else 0
        columnas.setdefault(c, []).append(w)
    orden = sorted(columnas)
    for a, b in zip(orden, orden[1:]):
        derecha = max(w[2] for w in columnas[a])
        izquierda = min(w[0] for w in columnas[b])
        if derecha >= izquierda - 0.5:
            fallos.append("fila '%s': la columna %s (hasta %.1f) toca la %s (desde %.1f)" % (
                " ".join(w[4] for w in ws)[:90], nombres[a], derecha, nombres[b], izquierda))
    for c, ws_c in columnas.items():
        if c + 1 < len(inicios) and max(w[2] for w in ws_c) >= inicios[c + 1] - 0.5:
            fallos.append("fila '%s': %s invade la columna siguiente" % (" ".join(w[4] for w in ws)[:90], nombres[c]))
if fin - inicio < 2:
    fallos.append("la tabla no tiene casos")
for f in fallos:
    print("FALLO", f)
if fallos:
    sys.exit(1)
print("columnas_pdf: bien (%d filas)" % (fin - inicio))
PY
