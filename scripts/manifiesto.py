#!/usr/bin/env python3
"""Writes the manifest of an installed program folder.

    manifiesto.py CARPETA

Lists every file under CARPETA (the manifest itself apart) with its SHA-256,
one line per file in the form sha256sum writes ("<64 hex digits>  <path>"),
the path relative to CARPETA with "/" between names, sorted by the UTF-8 bytes
of the path, into CARPETA/manifiesto.sha256 (UTF-8, LF). `estabilidad
--calificacion` checks the folder it runs from against that file, and
`sha256sum -c manifiesto.sha256` run inside the folder checks it too.
Call it on the folder exactly as it is shipped, after the last file is in
place (for Windows: on the folder that becomes the zip).
"""
import hashlib
import os
import sys

NOMBRE = "manifiesto.sha256"


def sha256(ruta):
    h = hashlib.sha256()
    with open(ruta, "rb") as f:
        for bloque in iter(lambda: f.read(1 << 20), b""):
            h.update(bloque)
    return h.hexdigest()


def entradas(carpeta):
    """(relative path, sha256) of every file under the folder."""
    for raiz, dirs, archivos in os.walk(carpeta):
        dirs.sort()
        for nombre in archivos:
            ruta = os.path.join(raiz, nombre)
            relativa = os.path.relpath(ruta, carpeta).replace(os.sep, "/")
            if relativa == NOMBRE:
                continue
            if "\n" in relativa or "\\" in relativa:
                raise SystemExit(f"manifiesto.py: nombre no admitido: {relativa!r}")
            yield relativa, sha256(ruta)


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("Uso: manifiesto.py CARPETA", file=sys.stderr)
        return 2
    carpeta = argv[1]
    lineas = sorted(entradas(carpeta), key=lambda e: e[0].encode("utf-8"))
    if not lineas:
        print(f"manifiesto.py: la carpeta {carpeta} no tiene archivos", file=sys.stderr)
        return 1
    with open(os.path.join(carpeta, NOMBRE), "w", encoding="utf-8", newline="\n") as f:
        for relativa, h in lineas:
            f.write(f"{h}  {relativa}\n")
    print(f"{os.path.join(carpeta, NOMBRE)}: {len(lineas)} archivos")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
