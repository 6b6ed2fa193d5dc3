#!/usr/bin/env python3
"""The SHA-256 values that anchor a shipped program folder.

    huellas.py fuente CARPETA SALIDA.cpp PUBLICADAS PROGRAMA...
    huellas.py publica CARPETA SALIDA PROGRAMA...

`fuente` writes the C++ source of HuellasDeLaEntrega() (qualification/
HuellasEntrega.h): the SHA-256 of every file under CARPETA except the programs
named (paths relative to CARPETA) and the manifest, in sha256sum's format, the
programs' names and PUBLICADAS, the name of the file published with the
release that holds the programs' and the manifest's SHA-256. The program is
linked with it, so `estabilidad --calificacion` compares each shipped file with
a value that no rewritten manifest changes. SALIDA.cpp is written only when its
text changes (the build then compiles it again).

`publica` writes SALIDA (sha256sum's format, to be published beside the
package): the SHA-256 of each PROGRAMA and of the manifest in CARPETA, the
values that the qualification report prints for the reviewer to compare.

Call `fuente` on the folder as it is shipped, after the last file but the
programs is in place, and `publica` after manifiesto.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import manifiesto  # noqa: E402


def escribe_si_cambia(ruta, texto):
    try:
        with open(ruta, encoding="utf-8", newline="") as f:
            if f.read() == texto:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(ruta)), exist_ok=True)
    temporal = ruta + ".tmp"
    with open(temporal, "w", encoding="utf-8", newline="\n") as f:
        f.write(texto)
    os.replace(temporal, ruta)


def cadena(texto):
    """A C++ string literal of `texto` (UTF-8 bytes as they are)."""
    return '"' + texto.replace("\\", "\\\\").replace('"', '\\"') + '"'


def fuente(carpeta, salida, publicadas, programas):
    lineas = sorted((e for e in manifiesto.entradas(carpeta) if e[0] not in programas),
                    key=lambda e: e[0].encode("utf-8"))
    if not lineas:
        raise SystemExit(f"huellas.py: la carpeta {carpeta} no tiene archivos que fijar")
    lista = "".join(f"{h}  {relativa}\n" for relativa, h in lineas)
    texto = ("// Made by scripts/huellas.py when the program is built; do not edit.\n"
             '#include "qualification/HuellasEntrega.h"\n\n'
             "HuellasEntrega HuellasDeLaEntrega() {\n"
             "    return {R\"HUELLAS(" + lista + ")HUELLAS\",\n"
             "            {" + ", ".join(cadena(p) for p in programas) + "},\n"
             "            " + cadena(publicadas) + "};\n"
             "}\n")
    escribe_si_cambia(salida, texto)


def publica(carpeta, salida, programas):
    with open(salida, "w", encoding="utf-8", newline="\n") as f:
        for nombre in list(programas) + [manifiesto.NOMBRE]:
            f.write(f"{manifiesto.sha256(os.path.join(carpeta, nombre))}  {nombre}\n")


def main(argv):
    if len(argv) >= 6 and argv[1] == "fuente" and os.path.isdir(argv[2]):
        fuente(argv[2], argv[3], argv[4], argv[5:])
        return 0
    if len(argv) >= 5 and argv[1] == "publica" and os.path.isdir(argv[2]):
        publica(argv[2], argv[3], argv[4:])
        return 0
    print("Uso: huellas.py fuente CARPETA SALIDA.cpp PUBLICADAS PROGRAMA...\n"
          "     huellas.py publica CARPETA SALIDA PROGRAMA...", file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
