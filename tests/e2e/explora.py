#!/usr/bin/python3
"""Developer's aid: starts the program on a private desktop, prints its
accessibility tree and leaves a screenshot. Not a test.

    tests/e2e/explora.py build/estabilidad [ESTUDIO.w06] [--teclas "ctrl+n Tab"]"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import programa  # noqa: E402
from sesion import Escritorio  # noqa: E402


def main():
    args = sys.argv[1:]
    teclas = []
    if "--teclas" in args:
        i = args.index("--teclas")
        teclas = args[i + 1].split()
        del args[i:i + 2]
    binario, resto = args[0], args[1:]
    with Escritorio(os.getcwd()) as esc:
        os.environ.update(esc.env)
        programa.importa_atspi()
        p = programa.Programa(esc, os.path.abspath(binario), resto)
        try:
            if teclas:
                p.teclas(*teclas)
            import time
            time.sleep(1)
            for acc in programa.recorre(p.app()):
                prof = 0
                padre = acc
                while True:
                    try:
                        padre = padre.parent
                    except Exception:
                        break
                    if padre is None:
                        break
                    prof += 1
                try:
                    extra = programa.rect(acc)
                except Exception:
                    extra = ""
                foco = "*" if programa.enfocado(acc) else ""
                print("  " * prof + f"{acc.getRoleName()} «{acc.name}» {extra} {foco}")
            print(p.ventanas_x())
            esc.captura("explora.png")
        finally:
            p.termina()


if __name__ == "__main__":
    main()
