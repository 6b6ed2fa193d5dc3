#!/usr/bin/env python3
"""Checks the include graph between the folders of src/.

Reads every `#include "folder/file.h"` under src/, builds the graph of folders
(an edge a -> b when a file of a includes a file of b) and fails when the
graph has a circle, naming it, or when a file outside src/app includes the
main window's headers (app/VentanaPrincipal.h, app/Aplicacion.h).

    capas.py [SRC]      # SRC defaults to the src/ folder next to scripts/
"""
import os
import re
import sys

INCLUSION = re.compile(r'^\s*#\s*include\s*"([^"/]+)/([^"]+)"', re.MULTILINE)
CABECERAS_PRINCIPALES = {"app/VentanaPrincipal.h", "app/Aplicacion.h"}
EXTENSIONES = (".h", ".hpp", ".cpp", ".cc", ".cxx")


def lee_inclusiones(raiz):
    """(folder, file, included folder, included header) for every inclusion."""
    for carpeta, _, archivos in os.walk(raiz):
        for nombre in sorted(archivos):
            if not nombre.endswith(EXTENSIONES):
                continue
            ruta = os.path.join(carpeta, nombre)
            relativa = os.path.relpath(ruta, raiz).replace(os.sep, "/")
            if "/" not in relativa:
                continue
            origen = relativa.split("/", 1)[0]
            with open(ruta, encoding="utf-8", errors="replace") as f:
                texto = f.read()
            for m in INCLUSION.finditer(texto):
                yield origen, relativa, m.group(1), m.group(1) + "/" + m.group(2)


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


def revisa(raiz):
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
    return fallas


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    if not os.path.isdir(raiz):
        print(f"no such folder: {raiz}", file=sys.stderr)
        return 2
    fallas = revisa(raiz)
    for falla in fallas:
        print(falla, file=sys.stderr)
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
