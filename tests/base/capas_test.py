#!/usr/bin/env python3
"""The layering check of scripts/capas.py on small planted source trees."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import capas  # noqa: E402


class ArbolFuente:
    """A temporary src/ with the given files (path -> text)."""

    def __init__(self, archivos):
        self.dir = tempfile.TemporaryDirectory()
        for ruta, texto in archivos.items():
            completa = os.path.join(self.dir.name, ruta)
            os.makedirs(os.path.dirname(completa), exist_ok=True)
            with open(completa, "w", encoding="utf-8") as f:
                f.write(texto)

    def __enter__(self):
        return self.dir.name

    def __exit__(self, *_):
        self.dir.cleanup()


CAPAS = {
    "base/Principal.h": "#pragma once\n",
    "capture/VentanaEstudio.cpp": '#include "capture/VentanaEstudio.h"\n#include "base/Principal.h"\n',
    "capture/VentanaEstudio.h": "#pragma once\n",
    "results/VentanaResultados.cpp": '#include "capture/VentanaEstudio.h"\n#include "base/Principal.h"\n',
    "app/VentanaPrincipal.h": '#include "base/Principal.h"\n',
    "app/VentanaPrincipal.cpp": '#include "app/VentanaPrincipal.h"\n#include "results/VentanaResultados.h"\n#include "capture/VentanaEstudio.h"\n',
    "app/programa.cpp": '#include "app/Aplicacion.h"\n#include "app/VentanaPrincipal.h"\n',
}


class PruebaCapas(unittest.TestCase):
    def revisa(self, archivos):
        with ArbolFuente(archivos) as raiz:
            return capas.revisa(raiz)

    def test_capas_sin_circulo_pasan(self):
        self.assertEqual(self.revisa(CAPAS), [])

    def test_circulo_de_dos_carpetas_se_nombra(self):
        arbol = dict(CAPAS)
        arbol["capture/VentanaEstudio.cpp"] += '#include "results/VentanaResultados.h"\n'
        fallas = self.revisa(arbol)
        self.assertEqual(len(fallas), 1)
        self.assertIn("capture -> results -> capture", fallas[0])
        self.assertIn("capture/VentanaEstudio.cpp -> results/VentanaResultados.h", fallas[0])
        self.assertIn("results/VentanaResultados.cpp -> capture/VentanaEstudio.h", fallas[0])

    def test_circulo_largo_se_nombra_entero(self):
        arbol = dict(CAPAS)
        arbol["base/Principal.cpp"] = '#include "app/Configuracion.h"\n'
        fallas = self.revisa(arbol)
        circulos = [f for f in fallas if f.startswith("circle")]
        self.assertEqual(len(circulos), 1)
        linea = circulos[0].splitlines()[0]
        carpetas = linea.split(": ", 1)[1].split(" -> ")
        self.assertEqual(carpetas[0], carpetas[-1])
        self.assertIn("app", carpetas)
        self.assertIn("base", carpetas)

    def test_ventana_principal_solo_desde_app(self):
        for cabecera in ("app/VentanaPrincipal.h", "app/Aplicacion.h"):
            with self.subTest(cabecera=cabecera):
                arbol = dict(CAPAS)
                arbol["results/ComandosResultados.cpp"] = f'#include "{cabecera}"\n'
                fallas = self.revisa(arbol)
                self.assertTrue(
                    any("results/ComandosResultados.cpp" in f and cabecera in f and "only src/app" in f
                        for f in fallas), fallas)

    def test_otra_cabecera_de_app_no_es_la_ventana_principal(self):
        # Only the circle is reported, not the inclusion itself.
        arbol = dict(CAPAS)
        arbol["results/ComandosResultados.cpp"] = '#include "app/Configuracion.h"\n'
        fallas = self.revisa(arbol)
        self.assertFalse(any("only src/app" in f for f in fallas), fallas)

    def test_inclusiones_del_sistema_y_de_carpetas_ajenas_no_cuentan(self):
        arbol = dict(CAPAS)
        arbol["base/Principal.cpp"] = '#include <QWidget>\n#include "gtest/gtest.h"\n#include "Principal.h"\n'
        self.assertEqual(self.revisa(arbol), [])

    def test_programa_sale_con_uno_y_lo_dice(self):
        arbol = dict(CAPAS)
        arbol["capture/VentanaEstudio.cpp"] += '#include "app/VentanaPrincipal.h"\n'
        with ArbolFuente(arbol) as raiz:
            errores = io.StringIO()
            sys.argv = ["capas.py", raiz]
            with contextlib.redirect_stderr(errores):
                self.assertEqual(capas.main(), 1)
        self.assertIn("capture/VentanaEstudio.cpp includes app/VentanaPrincipal.h", errores.getvalue())
        self.assertIn("circle between folders", errores.getvalue())

    def test_programa_sale_con_cero_sin_fallas(self):
        with ArbolFuente(CAPAS) as raiz:
            sys.argv = ["capas.py", raiz]
            with contextlib.redirect_stderr(io.StringIO()):
                self.assertEqual(capas.main(), 0)


ORDEN = ["base", "capture", "results", "app"]


class PruebaOrdenCapas(unittest.TestCase):
    """With the build's layer order: what reaches a higher folder is named."""

    def revisa(self, archivos):
        with ArbolFuente(archivos) as raiz:
            return capas.revisa(raiz, ORDEN)

    def test_capas_en_orden_pasan(self):
        arbol = dict(CAPAS)
        arbol["results/VentanaResultados.h"] = "#pragma once\nclass Principal;\nclass VentanaResultados {};\n"
        self.assertEqual(self.revisa(arbol), [])

    def test_lo_que_alcanza_una_carpeta_superior_se_nombra(self):
        casos = {
            "inclusión": ('#include "results/VentanaResultados.h"\n',
                          "capture/Datos.h includes results/VentanaResultados.h, a header of a higher folder"),
            "declaración adelantada": ("class VentanaResultados;\n",
                                       "capture/Datos.h declares VentanaResultados ahead, "
                                       "a type of the higher folder results"),
            "estructura adelantada": ("struct Configuracion;\n",
                                      "capture/Datos.h declares Configuracion ahead, a type of the higher folder app"),
        }
        for nombre, (texto, falla) in casos.items():
            with self.subTest(nombre):
                arbol = dict(CAPAS)
                arbol["results/VentanaResultados.h"] = "#pragma once\nclass VentanaResultados : public X {\n};\n"
                arbol["app/Configuracion.h"] = "#pragma once\nstruct Configuracion {\n};\n"
                arbol["capture/Datos.h"] = "#pragma once\n" + texto
                self.assertIn(falla, self.revisa(arbol))

    def test_una_carpeta_fuera_del_orden_se_nombra(self):
        arbol = dict(CAPAS)
        arbol["nueva/Cosa.h"] = "#pragma once\n"
        fallas = self.revisa(arbol)
        self.assertTrue(any("nueva/Cosa.h: the folder nueva is not in the layer order" in f for f in fallas), fallas)

    def test_el_orden_se_lee_del_cmakelists_junto_a_src(self):
        with tempfile.TemporaryDirectory() as dir:
            cmakelists = os.path.join(dir, "CMakeLists.txt")
            with open(cmakelists, "w", encoding="utf-8") as f:
                f.write("project(x)\nset(ESTAB_CAPAS base capture\n    results app)\n")
            self.assertEqual(capas.lee_orden(cmakelists), ORDEN)
            self.assertIsNone(capas.lee_orden(os.path.join(dir, "falta.txt")))


if __name__ == "__main__":
    unittest.main()
