#!/usr/bin/env python3
"""Checks the include graph between the folders of src/.

Reads every `#include "folder/file.h"` under src/, builds the graph of folders
(an edge a -> b when a file of a includes a file of b) and fails when the
graph has a circle, naming it, or when a file outside src/app includes the
main window's headers (app/VentanaPrincipal.h, app/Aplicacion.h).

With the layer order (`set(ESTAB_CAPAS ...)` in the CMakeLists.txt beside
src/, bottom to top) it also fails on a file that includes a header of a
higher folder, or declares ahead (`class X;`) a type that a higher folder
defines: the build already refuses the first (each folder sees only the
headers below it), the second would pass the compiler unseen.

    capas.py [SRC]      # SRC defaults to the src/ folder next to scripts/
"""
import os
import re
import sys

INCLUSION = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"]+)"', re.MULTILINE)
DECLARACION_ADELANTADA = re.compile(r'^(?:class|struct)\s+([A-Za-z_]\w*)\s*;', re.MULTILINE)
DEFINICION = re.compile(r'^(?:class|struct)\s+([A-Za-z_]\w*)\b(?![^\n]*;\s*$)', re.MULTILINE)
ORDEN_CAPAS = re.compile(r'set\(\s*ESTAB_CAPAS\s+([^)]*)\)')
CABECERAS_PRINCIPALES = {"app/VentanaPrincipal.h", "app/Aplicacion.h"}
EXTENSIONES = (".h", ".hpp", ".cpp", ".cc", ".cxx")


def lee_textos(raiz):
    """(folder, file, text) for every source file of a folder of `raiz`."""
    for carpeta, _, archivos in os.walk(raiz):
        for nombre in sorted(archivos):
            if not nombre.endswith(EXTENSIONES):
                continue
            ruta = os.path.join(carpeta, nombre)
            relativa = os.path.relpath(ruta, raiz).replace(os.sep, "/")
            if "/" not in relativa:
                continue
            with open(ruta, encoding="utf-8", errors="replace") as f:
                yield relativa.split("/", 1)[0], relativa, f.read()


def lee_inclusiones(raiz):
    """(folder, file, included folder, included header) for every inclusion."""
    for origen, relativa, texto in lee_textos(raiz):
        for m in INCLUSION.finditer(texto):
            yield origen, relativa, m.group(1), m.group(1) + "/" + m.group(2)


def lee_orden(cmakelists):
    """The folders bottom to top as the build lists them, or None without it."""
    if not os.path.isfile(cmakelists):
        return None
    with open(cmakelists, encoding="utf-8") as f:
        m = ORDEN_CAPAS.search(f.read())
    return m.group(1).split() if m else None


def revisa_orden(raiz, orden):
    """Includes and ahead declarations that reach a folder above their own."""
    nivel = {c: i for i, c in enumerate(orden)}
    textos = list(lee_textos(raiz))
    definida_en = {}
    for carpeta, _, texto in textos:
        for m in DEFINICION.finditer(texto):
            definida_en.setdefault(m.group(1), carpeta)
    fallas = []
    for carpeta, archivo, texto in textos:
        if carpeta not in nivel:
            fallas.append(f"{archivo}: the folder {carpeta} is not in the layer order {' '.join(orden)}")
            continue
        for m in INCLUSION.finditer(texto):
            if nivel.get(m.group(1), -1) > nivel[carpeta]:
                fallas.append(f"{archivo} includes {m.group(1)}/{m.group(2)}, a header of a higher folder")
        for m in DECLARACION_ADELANTADA.finditer(texto):
            duena = definida_en.get(m.group(1))
            if duena is not None and nivel.get(duena, -1) > nivel[carpeta]:
                fallas.append(f"{archivo} declares {m.group(1)} ahead, a type of the higher folder {duena}")
    return fallas


def busca_circulo(grafo):
    """One circle of the graph as a list of folders (first == last), or None."""
    BLANCO, GRIS, NEGRO = 0, 1, 2
    color = {n: BLANCO for n in grafo}
    camino = []

    def visita(nodo):
        color[nodo] = GRIS
        camino.append(nodo)
        for siguiente in sorted(grafo.get(nodo, ())):
            if color.get(siguiente, BLANCO) == GRIS:
                return camino[camino.index(siguiente):] + [siguiente]
            if color.get(siguiente, BLANCO) == BLANCO:
                encontrado = visita(siguiente)
                if encontrado:
                    return encontrado
        camino.pop()
        color[nodo] = NEGRO
        return None

    for nodo in sorted(grafo):
        if color[nodo] == BLANCO:
            circulo = visita(nodo)
            if circulo:
                return circulo
    return None


def revisa(raiz, orden=None):
    """The list of faults found (empty when the folders are layered)."""
    carpetas = {d for d in os.listdir(raiz) if os.path.isdir(os.path.join(raiz, d))}
    grafo = {c: set() for c in carpetas}
    ejemplos = {}
    fallas = []
    for origen, archivo, destino, cabecera in lee_inclusiones(raiz):
        if destino not in carpetas:
            continue
        if cabecera in CABECERAS_PRINCIPALES and origen != "app":
            fallas.append(f"{archivo} includes {cabecera}: only src/app may include the main window")
        if destino != origen:
            grafo[origen].add(destino)
            ejemplos.setdefault((origen, destino), f"{archivo} -> {cabecera}")
    circulo = busca_circulo(grafo)
    if circulo:
        pasos = [ejemplos[(a, b)] for a, b in zip(circulo, circulo[1:])]
        fallas.append("circle between folders: " + " -> ".join(circulo) + "\n    " + "\n    ".join(pasos))
    if orden:
        fallas.extend(revisa_orden(raiz, orden))
    return fallas


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(raiz):
        print(f"no such folder: {raiz}", file=sys.stderr)
        return 2
    fallas = revisa(raiz, lee_orden(os.path.join(raiz, "..", "CMakeLists.txt")))
    for falla in fallas:
        print(falla, file=sys.stderr)
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
