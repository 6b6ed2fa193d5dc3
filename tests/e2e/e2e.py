#!/usr/bin/python3
"""End-to-end scenarios: the real program on a real X server with a window
manager, the real message boxes and file dialogs, driven by keys and clicks.

    tests/e2e/e2e.py BINARIO ESCENARIO [--ejemplos DIR] [--capturas DIR]
    tests/e2e/e2e.py --lista

Each run starts its own X server, D-Bus session and window manager and ends
them. On a failure a screenshot is left in the --capturas folder."""

import argparse
import getpass
import hashlib
import json
import math
import os
import re
import secrets
import shutil
import socket
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import programa  # noqa: E402
from programa import TITULO, Programa, centro, rect, texto  # noqa: E402
from sesion import Escritorio, Fallo, espera  # noqa: E402

R = None  # pyatspi, once imported

METODO = "Nombre del método:"
CONDICIONES = "Número de condiciones de almacenaje tiempo (sin el inicial):"
REPLICAS = "Número de valoraciones (Replicaciones):"
RESULTADOS = "Lista de medias aritméticas e Intervalo de Confianza"
INFORME = "Informe"
ANALISIS = "Análisis ampliado"
CALIFICACION = "Calificación de la instalación"
MARGEN = "Margen de aceptación (% de la media inicial): ±"


def igual(visto, esperado, que):
    if visto != esperado:
        raise Fallo(f"{que}: se esperaba {esperado!r}, se vio {visto!r}")


# ---------------------------------------------------------------- steps


def dentro(acc, raiz):
    """Whether `acc` is `raiz` or lies under it."""
    while acc is not None:
        if acc == raiz:
            return True
        try:
            acc = acc.parent
        except Exception:
            return False
    return False


def espera_foco(p, condicion, que):
    return espera(lambda: (f := p.foco()) is not None and condicion(f) and f, que)


def estudio(p):
    return espera(lambda: next((h for h in p.hijas() if programa._nombre(h) not in (RESULTADOS, INFORME)), None),
                  "la ventana del estudio")


def rejilla(p):
    """The data grid of the study window (the first table inside it)."""
    return espera(lambda: p.busca(R.ROLE_TABLE, raiz=estudio(p)), "la rejilla de datos")


def celda(p, columna, renglon, tabla=None):
    t = (tabla or rejilla(p)).queryTable()
    return t.getAccessibleAt(renglon, columna)


def texto_celda(p, columna, renglon, tabla=None):
    return programa._nombre(celda(p, columna, renglon, tabla))


def foco_en_rejilla(p):
    """Page "Captura Datos" shown, no field or button with the focus, and the
    grid's current cell in view (a key typed now goes into that cell)."""
    t = rejilla(p)
    def listo():
        if p.foco() is not None:
            return False
        x, y, w, h = rect(t)
        return w > 0 and any(programa.enfocado(c) for c in programa.recorre(t, 1))
    return espera(listo, "el foco en la rejilla")


def foco_en_campo(p, etiqueta):
    campo = p.campo(etiqueta)
    return espera_foco(p, lambda f: f == campo, f"el foco en «{etiqueta}»")


def valor_campo(p, etiqueta):
    return texto(p.campo(etiqueta))


def pestana(p, nombre):
    return espera(lambda: p.busca(R.ROLE_PAGE_TAB, nombre, raiz=estudio(p)), f"la pestaña «{nombre}»")


def nuevo(p):
    p.teclas("ctrl+n")
    foco_en_campo(p, METODO)


def acepta(p):
    """From the method field: Tab to the accept button and press it."""
    p.teclas("Tab", "Tab", "Tab", "Tab", "Tab")
    espera_foco(p, lambda f: programa._nombre(f) == "Aceptar replicaciones", "el foco en el botón")
    p.teclas("space")
    foco_en_rejilla(p)


def llena(p, renglones):
    """Types the values row by row, Tab between cells (not after the last)."""
    celdas = [v for renglon in renglones for v in renglon]
    for i, valor in enumerate(celdas):
        p.escribe(valor)
        if i + 1 < len(celdas):
            p.teclas("Tab")
    columnas = len(renglones[0])
    espera(lambda: texto_celda(p, columnas, len(renglones)) == celdas[-1], "el último valor en su celda")


def menu(p, titulo, elemento):
    barra = p.busca(R.ROLE_MENU_BAR)
    p.clic(centro(espera(lambda: p.busca(R.ROLE_MENU, titulo, raiz=barra) or
                         p.busca(R.ROLE_MENU_ITEM, titulo, raiz=barra), f"el menú «{titulo}»")))
    def disponible():
        item = p.busca(R.ROLE_MENU_ITEM, elemento, visible=True, raiz=barra)
        return item if item is not None and programa.estados(item).contains(R.STATE_SENSITIVE) else None
    item = espera(disponible, f"el elemento «{elemento}» disponible")
    p.clic(centro(item))


def boton(p, nombre):
    return espera(lambda: p.busca(R.ROLE_PUSH_BUTTON, nombre, visible=True) or
                  p.busca(R.ROLE_TOGGLE_BUTTON, nombre, visible=True), f"el botón «{nombre}»")


def hijas_por_nombre(p):
    return sorted(programa._nombre(h) for h in p.hijas())


def mensaje(p, cuerpo):
    """A check message: the box with the application title and this text; OK."""
    p.espera_caja(TITULO)
    espera(lambda: p.busca(R.ROLE_LABEL, cuerpo, visible=True), f"el texto «{cuerpo}» en el cuadro")
    p.cierra_caja()


def abre_ejemplo(p):
    """The study opened from the command line: enter its grid once, so that
    the Cálculos menu is available."""
    est = estudio(p)
    p.clic(centro(pestana(p, "Captura Datos")))
    p.clic(centro(celda(p, 1, 1)))
    foco_en_rejilla(p)
    return est


# ---------------------------------------------------------------- scenarios


def foco_condiciones(p, _):
    """A count refused on leaving it: the next key goes into that count."""
    nuevo(p)
    p.teclas("Tab", "Tab", "Tab")
    foco_en_campo(p, CONDICIONES)
    p.escribe("1")
    espera(lambda: valor_campo(p, CONDICIONES) == "1", "«1» en condiciones")
    p.teclas("Tab")
    mensaje(p, "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.")
    p.escribe("7")
    espera(lambda: "7" in valor_campo(p, CONDICIONES), "la tecla siguiente en el campo de condiciones")
    igual(valor_campo(p, REPLICAS), "3", "réplicas sin tocar")


def foco_completitud(p, _):
    """The completeness check started from the menu while the method field
    has the focus: the next key goes into the count it names."""
    nuevo(p)
    acepta(p)
    llena(p, [["1", "2", "3", "4"]] * 3)
    p.teclas("Tab")  # out of the last cell: every cell is a number
    p.clic(centro(pestana(p, "Información General")))
    foco_en_campo(p, METODO)
    p.clic(centro(p.campo(REPLICAS)))
    foco_en_campo(p, REPLICAS)
    p.teclas("ctrl+a")
    p.escribe("2")
    espera(lambda: valor_campo(p, REPLICAS) == "2", "«2» en réplicas")
    p.clic(centro(p.campo(METODO)))
    foco_en_campo(p, METODO)
    menu(p, "Archivo", "Guardar")
    mensaje(p, "El número de celdas para las replicaciones, no coincide con el número de replicas.")
    p.escribe("5")
    espera(lambda: "5" in valor_campo(p, REPLICAS), "la tecla siguiente en el campo de réplicas")
    igual(valor_campo(p, METODO), "", "el nombre del método")


def foco_rejilla(p, _):
    """The grid's exit check, by Tab out of the last cell and by a click on
    the first page's tab: the next key goes into the grid."""
    nuevo(p)
    acepta(p)
    llena(p, [["a", "2", "3", "4"], ["1", "2", "3", "4"], ["1", "2", "3", "4"]])
    p.teclas("Tab")
    mensaje(p, "Algun dato capturado no es un valor numérico.")
    p.escribe("9")
    espera(lambda: "9" in texto_celda(p, 1, 1), "la tecla siguiente en la celda (1, 1)")
    # The same cell still holds no number ("a9" or "9" after the editor took
    # the whole text): make it letters again and leave by the tab.
    p.teclas("ctrl+a")
    p.escribe("b")
    espera(lambda: texto_celda(p, 1, 1) == "b", "«b» en la celda (1, 1)")
    p.clic(centro(pestana(p, "Información General")))
    mensaje(p, "Algun dato capturado no es un valor numérico.")
    p.escribe("8")
    espera(lambda: "8" in texto_celda(p, 1, 1), "la tecla siguiente otra vez en la celda (1, 1)")
    igual(valor_campo(p, METODO), "", "el nombre del método")


def menu_celda_actual(p, _):
    """The right button over the current cell (its editor open) shows the
    grid's own popup, as over every other cell."""
    nuevo(p)
    acepta(p)
    p.escribe("5")
    espera(lambda: texto_celda(p, 1, 1) == "5", "«5» en la celda (1, 1)")
    # A key in the last cell makes the popup's item available (its hint shows then).
    p.clic(centro(celda(p, 4, 3)))
    espera(lambda: programa.enfocado(celda(p, 4, 3)), "la celda (4, 3) actual")
    p.escribe("7")
    espera(lambda: texto_celda(p, 4, 3) == "7", "«7» en la celda (4, 3)")
    for columna, renglon in ((4, 3), (2, 2)):
        antes = set(p.ventanas_x())
        x, y = centro(celda(p, columna, renglon))
        p.clic((x, y), boton=3)
        # Popup menus are not in the accessibility tree: the new window is
        # seen through the X server, and the item through its status-line hint.
        nuevas = espera(lambda: set(p.ventanas_x()) - antes, "un menú emergente")
        emergente = nuevas.pop()
        mx, my, mw, mh = p.geometria_x(emergente)
        if mh > 60:
            raise Fallo(f"el menú emergente tiene {mh} píxeles de alto: no es el de un solo elemento")
        if abs(mx - x) > 10 or abs(my - y) > 10:
            raise Fallo(f"el menú emergente no salió donde se pulsó: {(mx, my)} y no {(x, y)}")
        p.mueve((mx + mw // 2, my + mh // 2))
        espera(lambda: p.busca(R.ROLE_LABEL, "Presenta lista de promedios y t de Dunnett", visible=True),
               "la pista de «t de Dunnett» en la línea de estado")
        p.teclas("Escape")
        espera(lambda: emergente not in p.ventanas_x(), "que el menú se cierre")
    igual(texto_celda(p, 1, 1), "5", "la celda (1, 1)")
    igual(texto_celda(p, 4, 3), "7", "la celda (4, 3)")


def _cuatro_ventanas(p):
    abre_ejemplo(p)
    menu(p, "Cálculos", "Intervalo de Confianza")
    espera(lambda: len(p.busca_todos(nombre=RESULTADOS)) >= 1, "la primera ventana de resultados")
    menu(p, "Cálculos", "Intervalo de Confianza")
    espera(lambda: hijas_por_nombre(p).count(RESULTADOS) == 2, "la segunda ventana de resultados")
    menu(p, "Cálculos", "Informe")
    espera(lambda: INFORME in hijas_por_nombre(p), "la ventana del informe")


DISENO = {RESULTADOS: (990, 575), INFORME: (435, 274)}
DISENO_ESTUDIO = (624, 369)


def cascada(p, _):
    """Cascada keeps every window at its designed size; Mosaico gives each a
    full-width tile of an equal share of the height."""
    _cuatro_ventanas(p)
    p.clic(centro(boton(p, "Cascada")))

    def tamanos_correctos():
        for h in p.hijas():
            _, _, w, alto = rect(h)
            dw, dh = DISENO.get(programa._nombre(h), DISENO_ESTUDIO)
            if w < dw or alto < dh:
                return None
        return True
    try:
        espera(tamanos_correctos, "las ventanas en cascada con su tamaño", limite=5)
    except Fallo:
        raise Fallo("tamaños tras Cascada: " + ", ".join(
            f"{programa._nombre(h)} {rect(h)[2]}×{rect(h)[3]}" for h in p.hijas()))
    # One below the other, each shifted from the one before.
    origenes = sorted(rect(h)[:2] for h in p.hijas())
    if len(set(origenes)) != len(origenes):
        raise Fallo(f"ventanas en cascada en el mismo lugar: {origenes}")

    p.clic(centro(boton(p, "Mosaico")))
    _, _, ancho_principal, alto_principal = rect(p.busca(R.ROLE_FRAME, TITULO))

    def mosaico():
        hs = p.hijas()
        filas = sorted(rect(h) for h in hs)
        if any(w < ancho_principal - 40 for _, _, w, _ in filas):
            return None
        if any(alto < 120 for _, _, _, alto in filas):
            return None
        return all(filas[i][1] + filas[i][3] <= filas[i + 1][1] + 1 for i in range(len(filas) - 1))
    try:
        espera(mosaico, "las ventanas en mosaico", limite=5)
    except Fallo:
        raise Fallo("mosaico: " + ", ".join(f"{programa._nombre(h)} {rect(h)}" for h in p.hijas()))


def cerrar_activa(p, _):
    """Cerrar closes the active window, and the next one in stacking order
    becomes active: the windows close from the top down."""
    _cuatro_ventanas(p)
    for esperadas in ([RESULTADOS, RESULTADOS], [RESULTADOS]):
        antes = hijas_por_nombre(p)
        p.clic(centro(boton(p, "Cerrar")))
        espera(lambda: len(hijas_por_nombre(p)) == len(antes) - 1, "una ventana menos")
        quedan = hijas_por_nombre(p)
        igual([n for n in quedan if n in (RESULTADOS, INFORME)], esperadas, "ventanas tras Cerrar")
        if p.titulo_activo() != TITULO:
            raise Fallo(f"Cerrar abrió «{p.titulo_activo()}»")
    p.clic(centro(boton(p, "Cerrar")))
    espera(lambda: [n for n in hijas_por_nombre(p) if n == RESULTADOS] == [], "la última ventana de resultados cerrada")
    igual(len(p.hijas()), 1, "ventanas abiertas (el estudio)")


def titulos(p, _):
    """Captions exactly as given: about window, close question, error box."""
    menu(p, "Ayuda", "Acerca...")
    acerca = espera(lambda: p.ventana_x("Acerca de"), "la ventana «Acerca de»")
    for i, nombre in p.ventanas_x().items():
        if i != p.principal and i != acerca:
            raise Fallo(f"ventana inesperada «{nombre}»")
    p.clic(centro(boton(p, "OK")))
    espera(lambda: p.ventana_x("Acerca de") is None, "que se cierre «Acerca de»")
    espera(lambda: p.ventana_activa() == p.principal, "la ventana principal activa")
    # An error box: a count that is not a number, accepted by the button's access key.
    nuevo(p)
    p.teclas("Tab", "Tab", "Tab")
    foco_en_campo(p, CONDICIONES)
    p.escribe("x")
    p.teclas("alt+r")
    p.espera_caja(TITULO)
    espera(lambda: p.busca(R.ROLE_LABEL, "'x' is not a valid integer value.", visible=True), "el texto del error")
    p.cierra_caja()
    # The close question of a modified study.
    p.clic(centro(boton(p, "Cerrar")))
    p.espera_caja("Guardar archivo?")
    p.clic(centro(boton(p, "No")))
    espera(lambda: p.ventana_x("Guardar archivo?") is None, "que se cierre la pregunta")
    espera(lambda: p.hijas() == [], "la ventana del estudio cerrada")


def pistas_impresion(p, _):
    """The print button's hint goes to the status line like the others."""
    linea = None
    for nombre, pista in (("Nuevo", "Crea un nuevo archivo"), ("Lasser", "Imprimir en Lasser"),
                          ("Abrir", "Abre un archivo ya existente")):
        b = boton(p, nombre)
        p.mueve(centro(b))
        linea = espera(lambda: p.busca(R.ROLE_LABEL, pista, visible=True),
                       f"la pista «{pista}» en la línea de estado")
    x, y, w, h = rect(linea)
    p.mueve((x + w // 2, y - 200))
    espera(lambda: p.busca(R.ROLE_LABEL, "Abre un archivo ya existente") is None, "la línea de estado vacía")


def informe_arriba(p, _):
    """The report opens at its first line."""
    abre_ejemplo(p)
    menu(p, "Cálculos", "Informe")
    inf = espera(lambda: p.hija(INFORME), "la ventana del informe")
    memo = espera(lambda: p.busca(R.ROLE_TEXT, raiz=inf), "el texto del informe")
    espera(lambda: texto(memo).startswith("ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES"), "el texto")
    barras = [b for b in p.busca_todos(R.ROLE_SCROLL_BAR, raiz=inf)
              if b.queryValue().maximumValue > 0]
    if not barras:
        raise Fallo("el informe no tiene barra con recorrido")
    for b in barras:
        igual(b.queryValue().currentValue, 0.0, "posición de la barra del informe")


def ejemplo_teclado(p, _):
    """The worked example typed by keyboard; the results window's figures."""
    nuevo(p)
    p.teclas("Tab", "Tab", "Tab")
    foco_en_campo(p, CONDICIONES)
    p.escribe("2")
    p.teclas("Tab", "Tab")
    espera_foco(p, lambda f: programa._nombre(f) == "Aceptar replicaciones", "el foco en el botón")
    p.teclas("Return")
    foco_en_rejilla(p)
    llena(p, [["100", "98", "103"], ["101", "99", "104"], ["102", "100", "105"]])
    menu(p, "Cálculos", "Intervalo de Confianza")
    ventana = espera(lambda: p.hija(RESULTADOS), "la ventana de resultados")
    tablas = espera(lambda: (t := p.busca_todos(R.ROLE_TABLE, raiz=ventana)) and len(t) >= 2 and t,
                    "las tablas de resultados")
    dunet, interv = tablas[0], tablas[1]
    esperado = [
        ["CONDICIÓN DE ALMACENAJE", "MEDIA ARITMÉTICA", "DIF ABS", " LIC", " LSC", " INTERPRETACIÓN"],
        ["         TIEMPO CERO", "101", "", "", "", ""],
        ["CondTiemp1", "99", "2", "-4.33518", "0.33518", "LA MUESTRA ES ESTABLE"],
        ["CondTiemp2", "104", "3", "0.66482", "5.33518", "LA MUESTRA ES INESTABLE"],
    ]
    for r, fila in enumerate(esperado):
        igual([texto_celda(p, c, r, dunet) for c in range(6)], fila, f"stgdunet renglón {r}")
    igual([texto_celda(p, c, 2, interv) for c in range(3)], ["CondTiemp1", "1", "1.0101"], "stginterv renglón 2")
    memo = p.busca(R.ROLE_TEXT, raiz=ventana)
    igual(texto(memo).split("\n"), ["", "PROMEDIO TOTAL = 101.333", "COEFICIENTE DE VARIACIÓN INICIAL = 0.990099",
                                    "DESVIACIÓN ESTÁNDAR INICIAL = 1", "DESVIACIÓN ESTÁNDAR TOTAL = 2.34521",
                                    "COEFICIENTE DE VARIACIÓN TOTAL = 2.31435"], "el resumen")


def abrir_guardar(p, opciones):
    """Abrir... and Guardar como... through the real file dialogs."""
    carpeta = os.path.join(p.esc.tmp, "estudios")
    os.makedirs(carpeta)
    origen = os.path.join(carpeta, "origen.w06")
    shutil.copyfile(os.path.join(opciones.ejemplos, "ejemplo.w06"), origen)
    # Abrir... becomes available once the last child window closes by its close box.
    nuevo(p)
    x, y, w, _ = rect(estudio(p))
    p.clic((x + w - 16, y + 11))  # the close box at the right of its title bar
    espera(lambda: p.hijas() == [], "la ventana del estudio cerrada")
    p.teclas("ctrl+a")
    dialogo = espera(lambda: (t := p.titulo_activo()) != TITULO and t, "el diálogo de abrir")
    p.escribe(origen)
    p.teclas("Return")
    espera(lambda: p.hija(origen), "la ventana del estudio leído")
    espera(lambda: p.ventana_activa() == p.principal, f"el diálogo «{dialogo}» cerrado")
    foco_en_campo(p, METODO)
    antes = valor_campo(p, METODO)
    p.teclas("End")
    p.escribe(" B")
    espera(lambda: valor_campo(p, METODO) == antes + " B", "el método cambiado")
    destino = os.path.join(carpeta, "copia.w06")
    abre_ejemplo(p)  # saving waits until the grid has had the focus
    menu(p, "Archivo", "Guardar como...")
    espera(lambda: (t := p.titulo_activo()) != TITULO and t, "el diálogo de guardar")
    p.escribe(destino)
    p.teclas("Return")
    # A study saved before, changed: the save asks the reason of the change.
    espera(lambda: p.titulo_activo() == "Motivo del cambio", "el cuadro «Motivo del cambio»")
    p.escribe("Error de captura")
    p.teclas("Return")
    espera(lambda: p.hija(destino), "la ventana con el nombre nuevo")
    escrito = open(destino, "rb").read()
    original = open(origen, "rb").read()
    linea = (antes + " B").encode("cp1252")
    if linea not in escrito.split(b"\r\n"):
        raise Fallo(f"el archivo guardado no tiene el método {linea!r}")
    igual(escrito.replace(linea, antes.encode("cp1252")), original, "el resto del archivo")


def analisis_cli(opciones, margen):
    """What the command line computes for the example with this margin: the
    figures the window must show."""
    r = subprocess.run([os.path.abspath(opciones.binario), "--analisis", "--margen-aceptacion", margen,
                        os.path.join(opciones.ejemplos, "ejemplo.w06")],
                       capture_output=True, text=True, encoding="utf-8", timeout=60)
    if r.returncode != 0:
        raise Fallo(f"--analisis terminó con {r.returncode}: {r.stderr}")
    return json.loads(r.stdout.splitlines()[0])


def numero(texto_visto):
    return float(texto_visto.strip().replace(",", "."))


def cifras(visto, valor, que):
    """`visto` is `valor` written with six significant digits."""
    v = numero(visto)
    tolerancia = 0.51 * 10 ** (math.floor(math.log10(abs(valor))) - 5) if valor else 1e-300
    if abs(v - valor) > tolerancia:
        raise Fallo(f"{que}: se esperaba {valor!r} (seis cifras), se vio {visto!r}")


def columna_equivalencia(tabla):
    t = tabla.queryTable()
    return [programa._nombre(t.getAccessibleAt(r, 8)) for r in range(t.nRows)]


def equivalencias(datos):
    return [r["equivalencia"] for r in datos["resultados"]]


def analisis_ampliado(p, opciones):
    """Cálculos > Análisis ampliado...: the window shows what the command line
    computes; the margin, reached by its access key and typed, changes the
    equivalence column; F1 shows the window's help page."""
    abre_ejemplo(p)
    menu(p, "Cálculos", "Análisis ampliado...")
    ventana = espera(lambda: p.hija(ANALISIS), "la ventana «Análisis ampliado»")
    campo = espera(lambda: p.busca(R.ROLE_TEXT, MARGEN, raiz=ventana), "el campo del margen")
    # The new window takes the keyboard: the focus is in its margin field.
    espera_foco(p, lambda f: f == campo, "el foco en el margen de la ventana nueva")
    margen_inicial = texto(campo)
    datos = analisis_cli(opciones, margen_inicial)
    # The whole window inside the document area, every column inside the table.
    ax, ay, aw, ah = rect(p.area())
    vx, vy, vw, vh = rect(ventana)
    if vx < ax or vy < ay or vx + vw > ax + aw or vy + vh > ay + ah:
        raise Fallo(f"la ventana {(vx, vy, vw, vh)} se sale del área {(ax, ay, aw, ah)}")

    tabla = espera(lambda: p.busca(R.ROLE_TABLE, raiz=ventana), "la tabla del análisis")
    t = tabla.queryTable()
    igual([t.getColumnDescription(c) for c in range(t.nColumns)],
          ["CONDICIÓN", "MEDIA", "% DEL INICIAL", "DIFERENCIA", "LIC EXACTO", "LSC EXACTO", "P AJUSTADO",
           "INTERPRETACIÓN", "EQUIVALENCIA"], "los títulos de la tabla")
    igual(t.nRows, datos["condiciones"], "renglones de la tabla")
    tx, _, tw, _ = rect(tabla)
    derecha = max(x + w for x, _, w, _ in (rect(t.getColumnHeader(c)) for c in range(t.nColumns)))
    if derecha > tx + tw:
        raise Fallo(f"las columnas llegan a x = {derecha}, la tabla acaba en {tx + tw}")
    for r, c in enumerate(datos["resultados"]):
        fila = [programa._nombre(t.getAccessibleAt(r, col)) for col in range(t.nColumns)]
        igual(fila[0], c["titulo"], f"la condición del renglón {r}")
        for col, clave in ((1, "media"), (2, "porcentaje_inicial"), (3, "diferencia"), (4, "lic_exacto"),
                           (5, "lsc_exacto"), (6, "p_ajustado")):
            cifras(fila[col], c[clave], f"{clave} de {c['titulo']}")
        igual(fila[7], c["dictamen"], f"la interpretación de {c['titulo']}")
        igual(fila[8], c["equivalencia"], f"la equivalencia de {c['titulo']} con margen {margen_inicial}")

    valores = espera(lambda: next((a for a in p.busca_todos(R.ROLE_LABEL, raiz=ventana)
                                   if programa._nombre(a).startswith("t de tabla")), None), "t de tabla y t exacta")
    m = re.fullmatch(r"t de tabla = (\S+)\s+t exacta = (\S+)\s+\(gl = (\d+)\)", programa._nombre(valores))
    if m is None:
        raise Fallo(f"la línea de valores críticos: {programa._nombre(valores)!r}")
    cifras(m.group(1), datos["t_tabla"], "t de tabla")
    cifras(m.group(2), datos["t_exacta"], "t exacta")
    igual(int(m.group(3)), datos["gl"], "grados de libertad")

    # A margin that changes the verdict of some condition: each condition is
    # equivalent from max(-lic %, lsc %) on; take a margin between two of
    # those thresholds, above the one typed.
    umbrales = sorted(max(-c["lic_porcentaje"], c["lsc_porcentaje"]) for c in datos["resultados"])
    inicial = numero(margen_inicial)
    mayores = [u for u in umbrales if u > inicial + 0.01]
    if not mayores:
        raise Fallo(f"ninguna condición cambia con un margen mayor que {margen_inicial}: {umbrales}")
    tope = mayores[1] if len(mayores) > 1 else mayores[0] + 2
    margen = f"{(mayores[0] + tope) / 2:.2f}"
    esperado = equivalencias(analisis_cli(opciones, margen))
    if esperado == equivalencias(datos):
        raise Fallo(f"el margen {margen} no cambia ninguna equivalencia: {esperado}")

    # Away from the field, then back by its access key (Alt+M, also the
    # study window's method label): the key goes to this window's field.
    p.clic(centro(t.getAccessibleAt(0, 0)))
    espera_foco(p, lambda f: f != campo, "el foco fuera del margen")
    p.teclas("alt+m")
    espera_foco(p, lambda f: f == campo, "el foco en el margen por Alt+M")
    p.teclas("ctrl+a")
    p.escribe(margen)
    espera(lambda: texto(campo) == margen and columna_equivalencia(tabla) == esperado,
           f"la columna de equivalencia con margen {margen}: {esperado}")
    # A margin that is no margin: the column empties and the window says why.
    p.teclas("ctrl+a")
    p.escribe("0")
    espera(lambda: texto(campo) == "0" and columna_equivalencia(tabla) == [""] * len(esperado)
           and p.busca(R.ROLE_LABEL, "Escriba un margen mayor que 0 para ver la equivalencia.", visible=True,
                       raiz=ventana), "la columna vacía y el aviso con margen 0")
    p.teclas("ctrl+a")
    p.escribe(margen)
    espera(lambda: texto(campo) == margen and columna_equivalencia(tabla) == esperado,
           f"la columna de nuevo con margen {margen}")
    p.esc.captura(os.path.join(opciones.capturas, "analisis_ampliado.png"))

    p.teclas("F1")
    espera(lambda: p.ventana_x("AYUDA6 - " + ANALISIS), "la ayuda «AYUDA6 - Análisis ampliado»")


def estudio_diez_condiciones(carpeta):
    """A study of 10 conditions and 3 replicates, written as the program writes one."""
    lineas = ["Valoración", "Analista", "15/12/2026", "10", "3", "Inicial"]
    lineas += [f"Cond {j}" for j in range(1, 11)]
    lineas += [f"Muestra {i}" for i in range(1, 4)]
    for j in range(11):
        lineas += [f"{100 + j * 0.1 + d:.2f}" for d in (-0.4, 0.1, 0.3)]
    ruta = os.path.join(carpeta, "diez.w06")
    with open(ruta, "wb") as f:
        f.write("".join(l + "\r\n" for l in lineas).encode("cp1252"))
    return ruta


def dentro_de(interior, exterior, holgura=1):
    ix, iy, iw, ih = interior
    ex, ey, ew, eh = exterior
    return (ix >= ex - holgura and iy >= ey - holgura and ix + iw <= ex + ew + holgura
            and iy + ih <= ey + eh + holgura)


def _se_cruzan(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def _filas_visibles(p, tabla):
    """How many rows of the table lie whole inside it, clear of its scroll bars."""
    t = tabla.queryTable()
    caja = rect(tabla)
    barras = [rect(b) for b in p.busca_todos(R.ROLE_SCROLL_BAR, raiz=tabla)
              if (e := programa.estados(b)) is not None and e.contains(R.STATE_SHOWING)]
    return sum(1 for r in range(t.nRows)
               if dentro_de(c := rect(t.getAccessibleAt(r, 0)), caja) and not any(_se_cruzan(c, b) for b in barras))


# Rows the analysis window shows as it opens: every one at 150 %; at 200 %
# the screen has no room for them all, and the table keeps its least three.
FILAS_AL_ABRIR = {"analisis_escala": 10, "analisis_escala_200": 3}


def _botones_analisis(p, ventana):
    return [espera(lambda n=n: p.busca(R.ROLE_PUSH_BUTTON, n, raiz=ventana), f"el botón «{n}»")
            for n in ("Imprimir...", "Exportar PDF...", "Exportar PNG...")]


def analisis_escala(p, opciones):
    """At 150 % on a 1920×1080 screen (the usual laptop setting), the analysis
    window of a 10-condition study opens inside the document area with its
    buttons and every row of the table visible (at 200 %, with no room for
    them all, inside the area with its least three rows); after Mosaico it
    keeps rows and buttons usable; its help window opens inside the screen."""
    abre_ejemplo(p)
    menu(p, "Cálculos", "Análisis ampliado...")
    ventana = espera(lambda: p.hija(ANALISIS), "la ventana «Análisis ampliado»")
    tabla = espera(lambda: p.busca(R.ROLE_TABLE, raiz=ventana), "la tabla del análisis")
    area = rect(p.area())
    filas = FILAS_AL_ABRIR[opciones.escenario]

    def abierta_bien():
        v = rect(ventana)
        return (dentro_de(v, area) and all(dentro_de(rect(b), v) and dentro_de(rect(b), area)
                                           for b in _botones_analisis(p, ventana))
                and _filas_visibles(p, tabla) >= filas)
    try:
        espera(abierta_bien, f"la ventana, sus botones y {filas} filas dentro del área", limite=8)
    except Fallo:
        raise Fallo(f"ventana {rect(ventana)} en el área {area}; botones "
                    f"{[rect(b) for b in _botones_analisis(p, ventana)]}; "
                    f"{_filas_visibles(p, tabla)} filas visibles de la tabla {rect(tabla)}")
    p.esc.captura(os.path.join(opciones.capturas, opciones.escenario + ".png"))

    # Mosaico: one tile per window; the analysis window keeps three rows and
    # its buttons, above the table, inside the window.
    p.clic(centro(boton(p, "Mosaico")))

    def usable():
        v = rect(ventana)
        t = rect(tabla)
        botones = [rect(b) for b in _botones_analisis(p, ventana)]
        return (v[2] >= area[2] - 40 and _filas_visibles(p, tabla) >= 3
                and all(dentro_de(b, v) and b[1] + b[3] <= t[1] for b in botones))
    try:
        espera(usable, "la ventana de análisis usable tras Mosaico", limite=8)
    except Fallo:
        raise Fallo(f"tras Mosaico: ventana {rect(ventana)}, tabla {rect(tabla)} con "
                    f"{_filas_visibles(p, tabla)} filas visibles, botones "
                    f"{[rect(b) for b in _botones_analisis(p, ventana)]}")
    p.esc.captura(os.path.join(opciones.capturas, opciones.escenario + "_mosaico.png"))

    # Its help window, inside the screen with its frame.
    campo = espera(lambda: p.busca(R.ROLE_TEXT, MARGEN, raiz=ventana), "el campo del margen")
    p.clic(centro(campo))
    espera_foco(p, lambda f: f == campo, "el foco en el margen")
    p.teclas("F1")
    ayuda = espera(lambda: p.ventana_x("AYUDA6 - " + ANALISIS), "la ayuda «AYUDA6 - Análisis ampliado»")
    ancho, alto = p.esc.pantalla
    try:
        espera(lambda: dentro_de(p.geometria_x(ayuda), (0, 0, ancho, alto), holgura=0),
               f"la ayuda dentro de la pantalla de {ancho}×{alto}", limite=8)
    except Fallo:
        raise Fallo(f"la ayuda en {p.geometria_x(ayuda)}, fuera de la pantalla de {ancho}×{alto}")


def _hija_que_empieza(p, titulo):
    return next((h for h in p.hijas() if programa._nombre(h).startswith(titulo)), None)


# The windows opened at each scaling: how to open it, its title's start and
# its buttons.
VENTANAS_ESCALA = {
    "resultados": (("Cálculos", "Intervalo de Confianza"), RESULTADOS, ()),
    "auditoria": (("Archivo", "Registro de auditoría..."), "Registro de auditoría - ",
                  ("Imprimir hoja de firmas...", "Hoja de firmas a PDF...", "Imprimir...", "Exportar PDF...",
                   "Exportar CSV...")),
    "calificacion": (("Ayuda", CALIFICACION + "..."), CALIFICACION, ("Imprimir...", "Exportar PDF...")),
}


def ventana_escala(p, opciones):
    """On a 1920×1080 screen at the scaling of the scenario's name, the
    window opens inside the document area and the screen, with its buttons
    inside it; at 100 % the results window shows every condition's row
    without scrolling."""
    nombre, escala = opciones.escenario.rsplit("_escala_", 1)
    orden, titulo, botones = VENTANAS_ESCALA[nombre]
    abre_ejemplo(p)
    menu(p, *orden)
    ventana = espera(lambda: _hija_que_empieza(p, titulo), f"la ventana «{titulo}»")
    area = rect(p.area())
    ancho, alto = p.esc.pantalla
    pantalla = (0, 0, round(ancho * 100 / int(escala)), round(alto * 100 / int(escala)))
    principal = rect(p.principal_atspi())

    def colocada():
        v = rect(ventana)
        cajas = [rect(espera(lambda b=b: p.busca(R.ROLE_PUSH_BUTTON, b, raiz=ventana), f"el botón «{b}»"))
                 for b in botones]
        return (dentro_de(principal, pantalla) and dentro_de(v, area) and dentro_de(v, pantalla)
                and all(dentro_de(c, v) and dentro_de(c, area) for c in cajas))
    try:
        espera(colocada, "la ventana y sus botones dentro del área y de la pantalla", limite=8)
    except Fallo:
        raise Fallo(f"ventana {rect(ventana)} en el área {area} de la principal {principal}, pantalla {pantalla}; "
                    f"botones {[rect(p.busca(R.ROLE_PUSH_BUTTON, b, raiz=ventana)) for b in botones]}")
    if nombre == "resultados" and escala == "100":
        tablas = p.busca_todos(R.ROLE_TABLE, raiz=ventana)
        for tabla in tablas:
            filas = tabla.queryTable().nRows
            espera(lambda: _filas_visibles(p, tabla) == filas, f"las {filas} filas de la tabla sin desplazarla")
        if len(tablas) != 2 or any(t.queryTable().nRows != 12 for t in tablas):
            raise Fallo(f"tablas de resultados: {[t.queryTable().nRows for t in tablas]} filas")
    p.esc.captura(os.path.join(opciones.capturas, opciones.escenario + ".png"))


def _pide_motivo(p):
    p.escribe("100.5")
    p.teclas("Tab")
    p.teclas("ctrl+g")


# The boxes and top-level windows opened at each scaling: how to open it and
# its buttons.
CUADROS_ESCALA = {
    "acerca": (lambda p: menu(p, "Ayuda", "Acerca..."), ("OK",)),
    "ayuda": (lambda p: p.teclas("F1"), ("Contenido", "Índice", "Atrás", "Adelante", "Cómo usar la ayuda")),
    "firma": (lambda p: menu(p, "Archivo", FIRMAR + "..."), ("Firmar", "Cancelar")),
    "motivo": (_pide_motivo, ("Aceptar", "Cancelar")),
}


def _marco_x(p, ventana):
    """A top-level X window's place and size with the frame the window manager put around it."""
    x, y, w, h = p.geometria_x(ventana)
    salida = p.esc.salida(["xprop", "-id", ventana, "_NET_FRAME_EXTENTS"])
    izquierda, derecha, arriba, abajo = (int(v) for v in salida.split("=", 1)[1].split(","))
    return x - izquierda, y - arriba, w + izquierda + derecha, h + arriba + abajo


def cuadro_escala(p, opciones):
    """On a 1920×1080 screen at the scaling of the scenario's name, the box
    or window opens inside the screen with its frame, and its buttons inside
    that frame."""
    nombre, escala = opciones.escenario.rsplit("_escala_", 1)
    abre, botones = CUADROS_ESCALA[nombre]
    abre_ejemplo(p)
    abre(p)
    ventana = espera(lambda: (v := p.ventana_activa()) != p.principal and v, "el cuadro")
    titulo = p.titulo_activo()
    raiz = espera(lambda: next((a for a in programa.recorre(p.app(), 1) if programa._nombre(a) == titulo
                                and a != p.principal_atspi()), None), f"«{titulo}» en AT-SPI")
    factor = int(escala) / 100
    ancho, alto = p.esc.pantalla

    def colocado():
        marco = _marco_x(p, ventana)
        # (AT-SPI places a top-level window's contents from its frame's corner)
        logico = tuple(v / factor for v in marco)
        cajas = [rect(espera(lambda b=b: p.busca(R.ROLE_PUSH_BUTTON, b, visible=True, raiz=raiz),
                             f"el botón «{b}»")) for b in botones]
        return dentro_de(marco, (0, 0, ancho, alto), holgura=0) and all(dentro_de(c, logico) for c in cajas)
    try:
        espera(colocado, "el cuadro dentro de la pantalla y sus botones dentro de él", limite=8)
    except Fallo:
        raise Fallo(f"cuadro {_marco_x(p, ventana)} en la pantalla de {ancho}×{alto}; botones "
                    f"{[rect(p.busca(R.ROLE_PUSH_BUTTON, b, visible=True, raiz=raiz)) for b in botones]}")
    p.esc.captura(os.path.join(opciones.capturas, opciones.escenario + ".png"))


def auditoria_cli(opciones, ruta):
    r = subprocess.run([os.path.abspath(opciones.binario), "--auditoria", ruta], capture_output=True, text=True,
                       encoding="utf-8", timeout=60)
    return r.returncode, r.stdout


def auditoria(p, opciones):
    """A cell changed and saved with its reason, the report made: the viewer
    lists the events with this user and computer and the reason; the study
    changed by another tool and opened again: the mismatch message; the
    command line says the same."""
    ruta = os.path.join(p.esc.tmp, "ejemplo", "ejemplo.w06")
    abre_ejemplo(p)
    antes = texto_celda(p, 1, 1)
    # The viewer names the cell by its column's and row's titles.
    nombres = f"{texto_celda(p, 1, 0).strip()}, {texto_celda(p, 0, 1).strip()}"
    p.escribe("100.5")
    p.teclas("Tab")
    espera(lambda: texto_celda(p, 1, 1) == "100.5", "el valor nuevo en la celda")
    p.teclas("ctrl+g")
    espera(lambda: p.titulo_activo() == "Motivo del cambio", "el cuadro «Motivo del cambio»")
    # The box shows what it asks the reason for, as the trail will record it,
    # and counts the characters against the limit.
    cambio = f"Dato[0,1] ({nombres}): '{antes}' → '100.5'"
    espera(lambda: p.busca(R.ROLE_LIST_ITEM, cambio), f"«{cambio}» en el cuadro del motivo")
    espera(lambda: p.busca(R.ROLE_LABEL, "0 de 200 caracteres"), "la cuenta de caracteres vacía")
    p.escribe("Dato reprocesado")
    espera(lambda: p.busca(R.ROLE_LABEL, "16 de 200 caracteres"), "la cuenta del motivo escrito")
    p.esc.captura(os.path.join(opciones.capturas, "motivo.png"))
    p.teclas("Return")
    espera(lambda: p.titulo_activo() != "Motivo del cambio", "el cuadro del motivo cerrado")
    espera(lambda: b"100.5\r\n" in open(ruta, "rb").read(), "el estudio guardado con el valor nuevo")
    menu(p, "Cálculos", "Informe")
    espera(lambda: p.hija(INFORME), "la ventana del informe")
    menu(p, "Archivo", "Registro de auditoría...")
    ventana = espera(lambda: p.hija("Registro de auditoría - " + ruta), "la ventana del registro")
    tabla = espera(lambda: p.busca(R.ROLE_TABLE, raiz=ventana), "la tabla de eventos")
    t = tabla.queryTable()
    espera(lambda: t.nRows == 3, "tres eventos")
    filas = [[programa._nombre(t.getAccessibleAt(r, c)) for c in range(t.nColumns)] for r in range(t.nRows)]
    igual([f[4] for f in filas], ["abierto sin registro previo", "guardado", "informe"], "las acciones")
    usuario, equipo = getpass.getuser(), socket.gethostname()
    for f in filas:
        if not f[2].startswith(usuario):
            raise Fallo(f"el usuario {f[2]!r} no es {usuario!r}")
        igual(f[3], equipo, "el equipo")
    igual(filas[1][6], "Dato reprocesado", "el motivo")
    if f"Dato[0,1] ({nombres}): '{antes}' → '100.5'" not in filas[1][5]:
        raise Fallo(f"el cambio no está en los detalles: {filas[1][5]!r}")
    espera(lambda: p.busca(R.ROLE_LABEL, "Verificación: el registro está íntegro y el estudio es el de su último "
                           "guardado (evento 2).", raiz=ventana), "la verificación")
    p.esc.captura(os.path.join(opciones.capturas, "auditoria.png"))
    igual(auditoria_cli(opciones, ruta)[0], 0, "--auditoria con el registro íntegro")

    # Another tool changes the study; opened again, the program says so.
    datos = open(ruta, "rb").read().replace(b"100.5\r\n", b"100.7\r\n")
    open(ruta, "wb").write(datos)
    # Abrir... is available again once the last child window closes by its close box.
    while p.hijas():
        antes = len(p.hijas())
        x, y, w, _ = rect(p.hijas()[-1])
        p.clic((x + w - 16, y + 11))
        espera(lambda: len(p.hijas()) < antes, "una ventana cerrada")
    p.teclas("ctrl+a")
    espera(lambda: (t := p.titulo_activo()) != TITULO and t, "el diálogo de abrir")
    p.escribe(ruta)
    p.teclas("Return")
    mensaje(p, f"El registro de auditoría de '{ruta}' no coincide: el estudio no es el del último guardado "
               "registrado (evento 2)")
    espera(lambda: p.hija(ruta), "el estudio abierto de todos modos")
    codigo, salida = auditoria_cli(opciones, ruta)
    igual(codigo, 1, "--auditoria con el estudio cambiado")
    if "registro no coincide" not in salida:
        raise Fallo(f"--auditoria no lista el aviso: {salida!r}")


# ---------------------------------------------------------------- unsaved work


PREGUNTA_CIERRE = "Guardar archivo?"


def modificado(p):
    return p.busca(R.ROLE_LABEL, "Modificado", visible=True) is not None


def sigue_abierto(p, nombre, comprueba, que):
    """The program still running, the study window `nombre` open, marked
    modified, and `comprueba()` true (the typed work is there)."""
    espera(lambda: p.ventana_activa() == p.principal, f"{que}: la ventana principal activa")
    if p.proceso.poll() is not None:
        raise Fallo(f"{que}: el programa terminó (estado {p.proceso.returncode})")
    espera(lambda: p.hija(nombre), f"{que}: la ventana del estudio «{nombre}» abierta")
    espera(lambda: comprueba() and modificado(p), f"{que}: lo escrito sigue ahí y «Modificado»")


def pregunta_cierre(p, orden):
    """Asks to close: a speed button by name, "principal" (the main window's
    close, Alt+F4 through the window manager) or "ventana" (the study
    window's own close box)."""
    if orden == "principal":
        p.activa()
        p.teclas("alt+F4")
    elif orden == "ventana":
        x, y, w, _ = rect(estudio(p))
        p.clic((x + w - 16, y + 11))  # the close box at the right of its title bar
    else:
        p.clic(centro(boton(p, orden)))
    return p.espera_caja(PREGUNTA_CIERRE)


def dialogo_guardar(p):
    return espera(lambda: (t := p.titulo_activo()) not in (TITULO, PREGUNTA_CIERRE) and t, "el diálogo de guardar")


def cierre_cancelar(p, _):
    """The close question of Salir, Cerrar, the main window's close and the
    study window's close box: Esc, the box's own close button (Alt+F4
    through the window manager) and Cancelar keep the program, the window
    and the change."""
    nuevo(p)
    p.escribe("abc")
    espera(lambda: valor_campo(p, METODO) == "abc", "«abc» en el método")
    respuestas = (("Salir", "Escape", lambda: p.teclas("Escape")),
                  ("Salir", "cierre del cuadro", lambda: p.teclas("alt+F4")),
                  ("Cerrar", "Cancelar", lambda: p.clic(centro(boton(p, "Cancelar")))),
                  ("Cerrar", "Escape", lambda: p.teclas("Escape")),
                  ("principal", "Cancelar", lambda: p.clic(centro(boton(p, "Cancelar")))),
                  ("ventana", "Escape", lambda: p.teclas("Escape")))
    for orden, como, responde in respuestas:
        caja = pregunta_cierre(p, orden)
        responde()
        espera(lambda: caja not in p.ventanas_x(), "que se cierre la pregunta")
        sigue_abierto(p, "Nuevo", lambda: valor_campo(p, METODO) == "abc", f"{orden} y {como}")


def cierre_guardar_cancelado(p, opciones):
    """Sí to the close question of a study still named "Nuevo", then
    Cancelar in the save dialog: nothing is lost, by Salir nor by Cerrar.
    Sí and a name then save and close."""
    nuevo(p)
    acepta(p)
    valores = [["1", "2", "3", "4"], ["5", "6", "7", "8"], ["9", "10", "11", "12"]]
    llena(p, valores)
    for orden in ("Salir", "Cerrar"):
        pregunta_cierre(p, orden)
        p.clic(centro(boton(p, "Sí")))
        dialogo = dialogo_guardar(p)
        p.teclas("Escape")
        espera(lambda: p.ventana_x(dialogo) is None, "el diálogo de guardar cerrado")
        sigue_abierto(p, "Nuevo", lambda: texto_celda(p, 4, 3) == "12", f"{orden}, Sí y Cancelar")
    destino = os.path.join(p.esc.tmp, "guardado.w06")
    pregunta_cierre(p, "Cerrar")
    p.clic(centro(boton(p, "Sí")))
    dialogo_guardar(p)
    p.escribe(destino)
    p.teclas("Return")
    espera(lambda: p.hijas() == [], "la ventana cerrada tras guardar")
    lineas = open(destino, "rb").read().split(b"\r\n")
    igual(lineas[-13:-1], [v.encode() for columna in zip(*valores) for v in columna], "las celdas guardadas")


def cierre_incompleto(p, _):
    """Sí to the close question of an incomplete study: the completeness
    message, and the program and every typed value stay."""
    nuevo(p)
    acepta(p)
    p.escribe("5")
    espera(lambda: texto_celda(p, 1, 1) == "5", "«5» en la celda (1, 1)")
    pregunta_cierre(p, "Salir")
    p.clic(centro(boton(p, "Sí")))
    mensaje(p, "Falta capturar la 2 ª muestra de la condición Inicial .")
    sigue_abierto(p, "Nuevo", lambda: texto_celda(p, 1, 1) == "5", "Salir, Sí e incompleto")


class Portapapeles:
    """The X clipboard held by xclip in the foreground (ended here, by id)."""

    def __init__(self, esc):
        self.esc = esc
        self.proceso = None

    def pon(self, texto):
        self.termina()
        self.proceso = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"], env=self.esc.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.proceso.stdin.write(texto.encode("utf-8"))
        self.proceso.stdin.close()
        espera(lambda: self.lee() == texto, "el texto en el portapapeles")

    def lee(self):
        r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.esc.env, capture_output=True,
                           timeout=10)
        return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None

    def termina(self):
        if self.proceso is not None and self.proceso.poll() is None:
            self.proceso.terminate()
            self.proceso.wait(5)
        self.proceso = None


def guarda_como(p, nombre):
    """*Guardar como...* into the session's folder: the lines of the file written."""
    destino = os.path.join(p.esc.tmp, nombre)
    menu(p, "Archivo", "Guardar como...")
    dialogo_guardar(p)
    p.escribe(destino)
    p.teclas("Return")
    espera(lambda: p.hija(destino), "la ventana con el nombre nuevo")
    return open(destino, "rb").read().split(b"\r\n")


def celdas(p, columnas=4, renglones=3):
    return [[texto_celda(p, c, r) for c in range(1, columnas + 1)] for r in range(1, renglones + 1)]


def pegar_bloque(p, _):
    """Ctrl+V of a block copied from a spreadsheet: a 3 x 4 block fills the
    grid, a single column fills a column, a block that does not fit is
    refused whole with its size and the room left; the saved file has one
    value per line. Ctrl+C copies the current cell."""
    portapapeles = Portapapeles(p.esc)
    try:
        nuevo(p)
        acepta(p)
        portapapeles.pon("1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n")
        p.teclas("ctrl+v")
        bloque = [["1", "2", "3", "4"], ["5", "6", "7", "8"], ["9", "10", "11", "12"]]
        espera(lambda: celdas(p) == bloque, "el bloque de 3 x 4 en la rejilla")
        if not modificado(p):
            raise Fallo("el pegado no marcó el estudio como modificado")
        # A single column, from cell (2, 1): the decimal commas become the
        # user's point, and the status line says so.
        p.clic(centro(celda(p, 2, 1)))
        espera(lambda: programa.enfocado(celda(p, 2, 1)), "la celda (2, 1) actual")
        portapapeles.pon("100,5\n99,8\n101\n")
        p.teclas("ctrl+v")
        for r, fila in enumerate(bloque):
            fila[1] = ["100.5", "99.8", "101"][r]
        espera(lambda: celdas(p) == bloque, "la columna pegada en la columna 2")
        espera(lambda: p.busca(R.ROLE_LABEL, "Se pegaron 3 valores; 2 con la coma cambiada a punto.", visible=True),
               "el aviso del separador en la línea de estado")
        # A block with no room: refused, nothing pasted.
        p.clic(centro(celda(p, 3, 2)))
        espera(lambda: programa.enfocado(celda(p, 3, 2)), "la celda (3, 2) actual")
        portapapeles.pon("a\tb\tc\td\ne\tf\tg\th\ni\tj\tk\tl\n")
        p.teclas("ctrl+v")
        mensaje(p, "El bloque pegado tiene 3 renglones y 4 columnas; desde la celda actual caben 2 renglones y "
                   "2 columnas. No se pegó nada.")
        igual(celdas(p), bloque, "la rejilla tras el bloque rechazado")
        # A block with a value that is no number: refused whole, naming it.
        portapapeles.pon("98.1\t99.0\n97.5\tn.d.\n")
        p.teclas("ctrl+v")
        mensaje(p, "La celda 2, 2 del bloque ('n.d.') no es un número. No se pegó nada.")
        igual(celdas(p), bloque, "la rejilla tras el bloque con «n.d.»")
        # Ctrl+C on the current cell.
        p.clic(centro(celda(p, 2, 2)))
        espera(lambda: programa.enfocado(celda(p, 2, 2)), "la celda (2, 2) actual")
        portapapeles.termina()
        p.teclas("ctrl+c")
        espera(lambda: portapapeles.lee() == "99.8", "«99.8» copiado al portapapeles")
        # Saved: one value per line, column by column.
        lineas = guarda_como(p, "pegado.w06")
        igual(len(lineas), 25, "líneas del archivo (24 y el final)")
        igual(lineas[-13:-1], [v.encode() for columna in zip(*bloque) for v in columna], "las celdas guardadas")
    finally:
        portapapeles.termina()


def cierra_sin_cambios(p, que):
    """The study is not marked modified after `que`, and closing it asks nothing."""
    if modificado(p):
        raise Fallo(f"{que} marcó el estudio como modificado")
    p.clic(centro(boton(p, "Cerrar")))
    espera(lambda: p.hijas() == [] or p.ventana_x(PREGUNTA_CIERRE), "la ventana del estudio cerrada")
    if p.ventana_x(PREGUNTA_CIERRE) is not None:
        raise Fallo("cerrar preguntó si guardar un estudio sin cambios")


def copia_bloque(p, portapapeles, esperado):
    """Ctrl+C in the grid: `esperado` on the clipboard."""
    portapapeles.termina()
    p.teclas("ctrl+c")
    espera(lambda: portapapeles.lee() == esperado, f"{esperado!r} copiado al portapapeles")


def enter_columna(p, _):
    """Values typed down the columns of a new study, Enter after each: every
    value stays in its cell (from the last row Enter goes to the top of the
    next column); the saved file has them all. Copying, selecting and moving
    afterwards do not mark the study modified: closing asks nothing."""
    nuevo(p)
    acepta(p)
    columnas = [["100.2", "99.8", "100.5"], ["98.7", "101", "97.5"], ["99", "100.1", "102"],
                ["96.4", "98", "99.9"]]
    for i, valor in enumerate(v for columna in columnas for v in columna):
        p.escribe(valor)
        p.teclas("Return")
        c, r = i // 3 + 1, i % 3 + 1
        espera(lambda: texto_celda(p, c, r) == valor, f"«{valor}» en la celda ({c}, {r})")
    espera(lambda: [[texto_celda(p, c, r) for r in (1, 2, 3)] for c in (1, 2, 3, 4)] == columnas,
           "los doce valores en sus celdas")
    lineas = guarda_como(p, "enter.w06")
    igual(lineas[-13:-1], [v.encode() for columna in columnas for v in columna], "las celdas guardadas")
    espera(lambda: not modificado(p), "«Modificado» borrado al guardar")
    p.clic(centro(celda(p, 2, 2)))
    espera(lambda: programa.enfocado(celda(p, 2, 2)), "la celda (2, 2) actual")
    p.teclas("ctrl+c", "ctrl+a", "ctrl+c", "Down")
    espera(lambda: programa.enfocado(celda(p, 2, 3)), "la celda (2, 3) actual tras la flecha")
    cierra_sin_cambios(p, "copiar, seleccionar o moverse")


def seleccionadas(p, columnas, renglones):
    """The grid cells (column, row) that AT-SPI reports selected, among those."""
    return {(c, r) for c in columnas for r in renglones
            if celda(p, c, r).getState().contains(R.STATE_SELECTED)}


def seleccion_bloque(p, opciones):
    """Block selection in the grid of an opened study, as in a spreadsheet: a
    mouse drag from cell (1, 1) to (3, 2) selects those six cells and Ctrl+C
    copies them, rows of tab-separated cells; Shift+Right and Shift+Down from
    cell (2, 2) select (2, 2) to (3, 3). None of it marks the study
    modified: closing asks nothing."""
    portapapeles = Portapapeles(p.esc)
    try:
        abre_ejemplo(p)
        valores = [[texto_celda(p, c, r) for c in (1, 2, 3)] for r in (1, 2, 3)]
        if any(v == "" for fila in valores for v in fila):
            raise Fallo(f"el ejemplo tiene celdas vacías: {valores}")
        todas = ((1, 2, 3), (1, 2, 3))
        p.arrastra(centro(celda(p, 1, 1)), centro(celda(p, 3, 2)))
        espera(lambda: seleccionadas(p, *todas) == {(c, r) for c in (1, 2, 3) for r in (1, 2)},
               "las celdas (1, 1) a (3, 2) seleccionadas")
        p.esc.captura(os.path.join(opciones.capturas, "seleccion_bloque.png"))
        copia_bloque(p, portapapeles, "\r\n".join("\t".join(fila) for fila in valores[:2]))
        p.clic(centro(celda(p, 2, 2)))
        espera(lambda: programa.enfocado(celda(p, 2, 2)), "la celda (2, 2) actual")
        p.teclas("shift+Right", "shift+Down")
        espera(lambda: seleccionadas(p, *todas) == {(c, r) for c in (2, 3) for r in (2, 3)},
               "las celdas (2, 2) a (3, 3) seleccionadas")
        copia_bloque(p, portapapeles, "\r\n".join("\t".join(fila[1:]) for fila in valores[1:]))
        cierra_sin_cambios(p, "seleccionar o copiar un bloque")
    finally:
        portapapeles.termina()


def _lineas_estudio(ruta):
    return open(ruta, "rb").read().decode("cp1252").split("\r\n")


def da_motivo(prog):
    """A study saved before, changed: its save asks the reason of the change."""
    espera(lambda: prog.titulo_activo() == "Motivo del cambio", "el cuadro «Motivo del cambio»")
    prog.escribe("Error de captura")
    prog.teclas("Return")


def dos_instancias(p, opciones):
    """Two runs on one study file: A saves, then B's Guardar asks before
    writing over A's change, listing what replacing it would change (Enter
    and Cancelar keep the file; No goes to Guardar como...); a run that wrote
    last is not asked."""
    ruta = os.path.join(p.esc.tmp, "compartido.w06")
    shutil.copyfile(os.path.join(opciones.ejemplos, "ejemplo.w06"), ruta)
    p.termina()
    a = Programa(p.esc, p.binario, [ruta])
    b = Programa(p.esc, p.binario, [ruta])
    try:
        original = _lineas_estudio(ruta)
        a.activa()
        abre_ejemplo(a)
        a.teclas("ctrl+a")
        a.escribe("111")
        espera(lambda: texto_celda(a, 1, 1) == "111", "«111» en A")
        a.teclas("ctrl+g")
        da_motivo(a)
        espera(lambda: "111" in _lineas_estudio(ruta), "el cambio de A en el archivo")
        b.activa()
        abre_ejemplo(b)
        b.teclas("ctrl+a")
        b.escribe("222")
        espera(lambda: texto_celda(b, 1, 1) == "222", "«222» en B")
        pregunta = ("El archivo '" + ruta + "' cambió en el disco desde que se abrió o guardó (otro usuario u "
                    "otro programa pudo modificarlo). ¿Reemplazarlo con su versión?")
        # Below the question, what replacing the file would change: A's value
        # on the disk becomes B's, the cell named by its titles.
        nombres = f"{texto_celda(b, 1, 0).strip()}, {texto_celda(b, 0, 1).strip()}"
        diferencias = ("Al reemplazarlo, estos valores del disco pasan a los de su versión:\n"
                       f"  Dato[0,1] ({nombres}): 111 → 222\n\n"
                       "«Sí» escribe su versión sobre la del disco; «No» la guarda con otro nombre; «Cancelar» no "
                       "escribe nada.")
        b.teclas("ctrl+g")
        caja = b.espera_caja(TITULO)
        espera(lambda: b.busca(R.ROLE_LABEL, pregunta, visible=True), "la pregunta de archivo cambiado")
        espera(lambda: b.busca(R.ROLE_LABEL, diferencias, visible=True), "las diferencias con el disco")
        ancho, alto = p.esc.pantalla
        if not dentro_de(b.geometria_x(caja), (0, 0, ancho, alto), holgura=0):
            raise Fallo(f"la pregunta en {b.geometria_x(caja)}, fuera de la pantalla de {ancho}×{alto}")
        p.esc.captura(os.path.join(opciones.capturas, "reemplazo.png"))
        # Enter, with the box's own focus, answers Cancelar: nothing written.
        b.teclas("Return")
        espera(lambda: caja not in b.ventanas_x(), "la pregunta cerrada con Intro")
        espera(lambda: b.ventana_activa() == b.principal, "B sin la pregunta tras Intro")
        lineas_a = _lineas_estudio(ruta)
        igual("111" in lineas_a and "222" not in lineas_a, True, "el archivo compartido tras Intro")
        b.teclas("ctrl+g")
        b.espera_caja(TITULO)
        espera(lambda: b.busca(R.ROLE_LABEL, pregunta, visible=True), "la pregunta de archivo cambiado, otra vez")
        b.clic(centro(boton(b, "Cancelar")))
        espera(lambda: b.ventana_activa() == b.principal, "B sin la pregunta")
        igual("111" in _lineas_estudio(ruta), True, "el cambio de A tras Cancelar")
        b.teclas("ctrl+g")
        b.espera_caja(TITULO)
        b.clic(centro(boton(b, "No")))
        dialogo_guardar(b)
        otra = os.path.join(p.esc.tmp, "version-b.w06")
        b.escribe(otra)
        b.teclas("Return")
        da_motivo(b)
        espera(lambda: b.hija(otra), "B con el nombre nuevo")
        lineas_a = _lineas_estudio(ruta)
        igual("111" in lineas_a and "222" not in lineas_a, True, "el archivo compartido con el cambio de A")
        igual("222" in _lineas_estudio(otra), True, "la versión de B en su archivo")
        # A wrote last: its next Guardar asks nothing.
        a.activa()
        a.clic(centro(celda(a, 2, 1)))
        espera(lambda: programa.enfocado(celda(a, 2, 1)), "la celda (2, 1) de A")
        a.teclas("ctrl+a")
        a.escribe("333")
        a.teclas("ctrl+g")
        da_motivo(a)
        espera(lambda: "333" in _lineas_estudio(ruta), "el segundo cambio de A, sin pregunta")
        igual(len(_lineas_estudio(ruta)), len(original), "líneas del archivo")
    finally:
        a.termina()
        b.termina()


def _carpeta_recuperacion(p):
    return os.path.join(p.esc.env["XDG_DATA_HOME"], "estabilidad", "recuperacion")


def _copias(p):
    carpeta = _carpeta_recuperacion(p)
    if not os.path.isdir(carpeta):
        return []
    return [os.path.join(carpeta, n) for n in os.listdir(carpeta) if n.endswith(".recuperacion")]


def _mata(p):
    """kill -9 of the program under test (started here), as a crash would end it."""
    p.proceso.send_signal(signal.SIGKILL)
    p.proceso.wait(10)


def _recupera(p, binario, nombre, en_pregunta=None):
    """Starts the program again and answers Sí to the offer of the copy; the
    question names the study as `en_pregunta` (by default, its window's name)."""
    nuevo_p = Programa(p.esc, binario, sola=False)
    espera(lambda: any(i != nuevo_p.principal and n == TITULO for i, n in nuevo_p.ventanas_x().items()),
           "la pregunta de recuperación")
    texto_pregunta = espera(lambda: next((programa._nombre(a) for a in nuevo_p.busca_todos(R.ROLE_LABEL)
                                          if programa._nombre(a).startswith("Se encontró un estudio sin guardar")),
                                         None), "el texto de la pregunta de recuperación")
    if not re.fullmatch(r"Se encontró un estudio sin guardar de \d\d/\d\d/\d{4} \d\d:\d\d:\d\d \("
                        + re.escape(en_pregunta or nombre) + r"\)\. ¿Recuperarlo\?", texto_pregunta):
        raise Fallo(f"la pregunta de recuperación: {texto_pregunta!r}")
    nuevo_p.clic(centro(boton(nuevo_p, "Sí")))
    espera(lambda: nuevo_p.hija(nombre), f"la ventana recuperada «{nombre}»")
    return nuevo_p


def _estado_estudio(p):
    campos = [valor_campo(p, e) for e in (METODO, "Nombre del Analista:", "Fecha:", CONDICIONES, REPLICAS)]
    t = rejilla(p).queryTable()
    return campos, [[texto_celda(p, c, r) for c in range(t.nColumns)] for r in range(t.nRows)]


def recuperacion(p, opciones):
    """kill -9 with unsaved work, in a new study and in an opened one: the
    next start offers the work back and Sí gives every field and cell."""
    # A new study, incomplete.
    nuevo(p)
    p.teclas("Tab")
    p.escribe("Ana")
    p.teclas("shift+Tab")
    foco_en_campo(p, METODO)
    p.escribe("Metodo x")
    acepta(p)
    for v in ("1", "2", "3", "4", "5,5"):
        p.escribe(v)
        p.teclas("Tab")
    espera(lambda: texto_celda(p, 1, 2) == "5,5", "«5,5» en la celda (1, 2)")
    antes = _estado_estudio(p)
    espera(lambda: any("5,5" in open(c, encoding="utf-8").read() for c in _copias(p)), "la copia de recuperación")
    _mata(p)
    q = _recupera(p, p.binario, "Nuevo", "estudio nuevo, método: Metodo x")
    try:
        espera(lambda: _estado_estudio(q) == antes, "el estudio nuevo recuperado igual")
        if not modificado(q):
            raise Fallo("el estudio recuperado no está marcado como modificado")
        # An opened study, changed.
        ruta = os.path.join(p.esc.tmp, "abierto.w06")
        shutil.copyfile(os.path.join(opciones.ejemplos, "ejemplo.w06"), ruta)
        pregunta_cierre(q, "Cerrar")
        q.clic(centro(boton(q, "No")))
        espera(lambda: q.hijas() == [] and _copias(q) == [], "la ventana cerrada y la copia borrada tras No")
    finally:
        q.termina()
    r = Programa(p.esc, p.binario, [ruta])
    try:
        abre_ejemplo(r)
        r.teclas("ctrl+a")
        r.escribe("77")
        espera(lambda: texto_celda(r, 1, 1) == "77", "«77» en la celda (1, 1)")
        antes = _estado_estudio(r)
        espera(lambda: any("77" in open(c, encoding="utf-8").read() for c in _copias(r)), "la copia del abierto")
        _mata(r)
    finally:
        r.termina()
    s = _recupera(p, p.binario, ruta)
    try:
        espera(lambda: _estado_estudio(s) == antes, "el estudio abierto recuperado igual")
        # Its file did not change since: Guardar writes it without asking.
        s.clic(centro(pestana(s, "Captura Datos")))
        s.clic(centro(celda(s, 2, 2)))
        s.teclas("ctrl+g")
        da_motivo(s)
        espera(lambda: "77" in _lineas_estudio(ruta) and not modificado(s), "el estudio recuperado guardado")
        espera(lambda: _copias(s) == [], "la copia borrada al guardar")
    finally:
        s.termina()


def abre_con_dialogo(p, ruta):
    """Archivo > Abrir... with `ruta` typed in its dialog; the dialog's caption.
    (Abrir... becomes available once the last child window closes by its
    close box: a new study is made and closed first.)"""
    nuevo(p)
    x, y, w, _ = rect(estudio(p))
    p.clic((x + w - 16, y + 11))
    espera(lambda: p.hijas() == [], "la ventana del estudio cerrada")
    p.teclas("ctrl+a")
    dialogo = espera(lambda: (t := p.titulo_activo()) != TITULO and t, "el diálogo de abrir")
    p.escribe(ruta)
    p.teclas("Return")
    return dialogo


def respaldo(p, opciones):
    """A study whose save in place was cut half-way (the new bytes over the
    old, the old ones whole in "NAME.respaldo" beside it): Abrir... offers
    the backup, Sí shows its study under the file's name, modified, and
    Guardar writes it back and removes the backup."""
    carpeta = os.path.join(p.esc.tmp, "respaldo")
    os.makedirs(carpeta)
    ruta = os.path.join(carpeta, "estudio.w06")
    viejo = open(os.path.join(opciones.ejemplos, "ejemplo.w06"), "rb").read()
    principio = "Método cortado\r\n".encode("cp1252")
    with open(ruta, "wb") as f:
        f.write(principio + viejo[len(principio):])
    with open(ruta + ".respaldo", "wb") as f:
        f.write(viejo)
    dialogo = abre_con_dialogo(p, ruta)
    espera(lambda: any(i != p.principal and n == TITULO for i, n in p.ventanas_x().items()),
           "la pregunta por la copia de seguridad")
    pregunta = espera(lambda: next((programa._nombre(a) for a in p.busca_todos(R.ROLE_LABEL)
                                    if programa._nombre(a).startswith(
                                        "Se encontró una copia de seguridad de un guardado interrumpido")),
                                   None), "el texto de la pregunta")
    if ruta not in pregunta or ruta + ".respaldo" not in pregunta:
        raise Fallo(f"la pregunta no nombra el estudio y su copia: {pregunta!r}")
    p.esc.captura(os.path.join(opciones.capturas, "respaldo.png"))
    p.clic(centro(boton(p, "Sí")))
    espera(lambda: p.hija(ruta), "la ventana del estudio")
    espera(lambda: p.ventana_activa() == p.principal, f"el diálogo «{dialogo}» cerrado")
    espera(lambda: modificado(p), "«Modificado»")
    metodo = viejo.split(b"\r\n")[0].decode("cp1252")
    espera(lambda: valor_campo(p, METODO) == metodo, f"el método de la copia «{metodo}»")
    igual(open(ruta, "rb").read()[:len(principio)], principio, "el archivo sin tocar antes de guardar")
    abre_ejemplo(p)  # saving waits until the grid has had the focus
    p.teclas("ctrl+g")
    espera(lambda: not modificado(p), "el estudio guardado")
    igual(open(ruta, "rb").read(), viejo, "el archivo guardado")
    if os.path.exists(ruta + ".respaldo"):
        raise Fallo("la copia de seguridad sigue ahí tras guardar")


def resto(p, opciones):
    """A save cut before its rename left the newer study beside the file
    (".NAME.XXXXXX"), with an older, cut one: Abrir... removes the cut one
    without a word and offers the newer one; Sí shows its study under the
    file's name, modified, the file untouched; Guardar asks the reason of the
    change, writes it and removes the leftover; the trail lists the change."""
    carpeta = os.path.join(p.esc.tmp, "resto")
    os.makedirs(carpeta)
    ruta = os.path.join(carpeta, "estudio.w06")
    viejo = open(os.path.join(opciones.ejemplos, "ejemplo.w06"), "rb").read()
    lineas = viejo.split(b"\r\n")
    lineas[0] = "Método del guardado cortado".encode("cp1252")
    mas_nuevo = b"\r\n".join(lineas)
    with open(ruta, "wb") as f:
        f.write(viejo)
    os.utime(ruta, (time.time() - 120, time.time() - 120))
    resto_nuevo = os.path.join(carpeta, ".estudio.w06.Ab12Cd")
    resto_cortado = os.path.join(carpeta, ".estudio.w06.Zz9Yx8")
    with open(resto_nuevo, "wb") as f:
        f.write(mas_nuevo)
    with open(resto_cortado, "wb") as f:
        f.write(mas_nuevo[:len(mas_nuevo) // 2])
    dialogo = abre_con_dialogo(p, ruta)
    pregunta = espera(lambda: next((programa._nombre(a) for a in p.busca_todos(R.ROLE_LABEL)
                                    if programa._nombre(a).startswith(
                                        "Se encontró el archivo que dejó un guardado interrumpido")),
                                   None), "la pregunta por el archivo del guardado cortado")
    if f"'{ruta}'" not in pregunta or f"'{resto_nuevo}'" not in pregunta:
        raise Fallo(f"la pregunta no nombra el estudio y el archivo que dejó: {pregunta!r}")
    if os.path.exists(resto_cortado):
        raise Fallo("el archivo cortado sigue ahí tras abrir")
    p.esc.captura(os.path.join(opciones.capturas, "resto.png"))
    p.clic(centro(boton(p, "Sí")))
    espera(lambda: p.hija(ruta), "la ventana del estudio")
    espera(lambda: p.ventana_activa() == p.principal, f"el diálogo «{dialogo}» cerrado")
    espera(lambda: modificado(p), "«Modificado»")
    espera(lambda: valor_campo(p, METODO) == "Método del guardado cortado", "el método del archivo ofrecido")
    igual(open(ruta, "rb").read(), viejo, "el archivo sin tocar antes de guardar")
    abre_ejemplo(p)  # saving waits until the grid has had the focus
    p.teclas("ctrl+g")
    da_motivo(p)
    espera(lambda: not modificado(p), "el estudio guardado")
    igual(open(ruta, "rb").read(), mas_nuevo, "el archivo guardado")
    if os.path.exists(resto_nuevo):
        raise Fallo("el archivo que dejó el guardado sigue ahí tras guardar")
    codigo, salida = auditoria_cli(opciones, ruta)
    igual(codigo, 0, f"--auditoria tras guardar: {salida!r}")
    if "Metodo: 'Valoración por HPLC' → 'Método del guardado cortado' — motivo: Error de captura" not in salida:
        raise Fallo(f"el registro no lista el cambio guardado: {salida!r}")


# These end the first program themselves and run others of their own.
dos_instancias.termina_programa = True
recuperacion.termina_programa = True


def calificacion(p, opciones):
    """Ayuda > Calificación de la instalación...: the window runs the
    qualification and shows the report; the program of the build tree has no
    manifest beside it, so the verdict is FALLA with the known answers passing;
    F1 shows the window's help page."""
    menu(p, "Ayuda", CALIFICACION + "...")
    ventana = espera(lambda: p.hija(CALIFICACION), f"la ventana «{CALIFICACION}»")
    memo = espera(lambda: p.busca(R.ROLE_TEXT, raiz=ventana), "el texto del informe")
    espera(lambda: "DICTAMEN: FALLA" in texto(memo), "el informe completo")
    informe = texto(memo)
    for linea in ("CALIFICACIÓN DE LA INSTALACIÓN Y DE LA OPERACIÓN", "IQ: FALLA", "OQ: PASA (",
                  "Error: no se encuentra el manifiesto", "Ejecutado por:", "Revisado por:"):
        if linea not in informe:
            raise Fallo(f"el informe no tiene «{linea}»")
    espera(lambda: p.busca(R.ROLE_LABEL, "DICTAMEN: FALLA", visible=True, raiz=ventana), "el dictamen")
    ax, ay, aw, ah = rect(p.area())
    vx, vy, vw, vh = rect(ventana)
    if vx < ax or vy < ay or vx + vw > ax + aw or vy + vh > ay + ah:
        raise Fallo(f"la ventana {(vx, vy, vw, vh)} se sale del área {(ax, ay, aw, ah)}")
    for nombre in ("Imprimir...", "Exportar PDF..."):
        b = boton(p, nombre)
        if not programa.estados(b).contains(R.STATE_SENSITIVE):
            raise Fallo(f"el botón «{nombre}» no está disponible")
    p.esc.captura(os.path.join(opciones.capturas, "calificacion.png"))
    p.clic(centro(memo))
    p.teclas("F1")
    espera(lambda: p.ventana_x("AYUDA6 - " + CALIFICACION), f"la ayuda «AYUDA6 - {CALIFICACION}»")


def salir_con_ayuda(p, _):
    """Salir ends the program while the help window is open."""
    p.teclas("F1")
    espera(lambda: [v for v in p.ventanas_x() if v != p.principal], "la ventana de ayuda")
    p.esc.salida(["xdotool", "windowactivate", "--sync", p.principal])
    espera(lambda: p.ventana_activa() == p.principal, "la ventana principal activa")
    menu(p, "Archivo", "Salir")
    espera(lambda: p.proceso.poll() is not None, "el programa terminado con la ayuda abierta")
    igual(p.proceso.returncode, 0, "estado de salida")


salir_con_ayuda.termina_programa = True


# ---------------------------------------------------------------- signatures


FIRMAR = "Firmar estudio"
NO_VIGENTE = "no vigente (el estudio cambió después de firmarse)"


def linea_firmas(p):
    """The status line's signature panel, when it shows one."""
    return next((programa._nombre(a) for a in p.busca_todos(R.ROLE_LABEL)
                 if programa._nombre(a).startswith("Firmado: ")), None)


def firma(p, clave, comentario="", significado=None, espera_cierre=True):
    """Archivo > Firmar estudio...: the meaning, a comment and the password, then Enter."""
    menu(p, "Archivo", FIRMAR + "...")
    espera(lambda: p.titulo_activo() == FIRMAR, f"el cuadro «{FIRMAR}»")
    dialogo = p.ventana_activa()
    if significado:
        combo = espera(lambda: p.busca(R.ROLE_COMBO_BOX, visible=True), "la lista de significados")
        p.clic(centro(combo))
        p.clic(centro(espera(lambda: p.busca(R.ROLE_LIST_ITEM, significado, visible=True) or
                             p.busca(R.ROLE_MENU_ITEM, significado, visible=True), f"«{significado}» en la lista")))
    if comentario:
        p.clic(centro(p.campo("Comentario (opcional):")))
        p.escribe(comentario)
    p.clic(centro(espera(lambda: p.busca(R.ROLE_PASSWORD_TEXT, visible=True), "el campo de la contraseña")))
    p.escribe(clave)
    p.teclas("Return")
    if espera_cierre:
        espera(lambda: dialogo not in p.ventanas_x(), f"el cuadro «{FIRMAR}» cerrado")


def texto_pdf(ruta):
    return subprocess.run(["pdftotext", "-layout", ruta, "-"], capture_output=True, text=True, check=True,
                          timeout=60).stdout


def firmas_usuario(p, opciones):
    """Run as a throw-away user (see `firmas`), with the password on standard
    input: sign as made, a wrong password refused and recorded, edit and
    save, the signature no longer in force, sign again, the signature sheet
    to PDF; the password nowhere in the files of the run."""
    clave = sys.stdin.readline().strip()
    ruta = os.path.join(p.esc.tmp, "ejemplo", "ejemplo.w06")
    registro = ruta + ".auditoria"
    nombre = open("/etc/passwd", encoding="utf-8").read()
    usuario = getpass.getuser()
    nombre = next(l.split(":")[4].split(",")[0] for l in nombre.splitlines() if l.split(":")[0] == usuario)

    # A wrong password (before any signature: afterwards the rules refuse this
    # user any other meaning on the version without asking the password):
    # refused by the system, recorded without the password.
    firma(p, clave + "x", significado="Revisado por", espera_cierre=False)
    espera(lambda: p.busca(R.ROLE_LABEL, "La contraseña no se aceptó: contraseña incorrecta. Quedan 2 intentos.",
                           visible=True), "el aviso de la contraseña rechazada")
    p.esc.captura(os.path.join(opciones.capturas, "firmas-rechazada.png"))
    p.teclas("Escape")
    espera(lambda: p.titulo_activo() == TITULO, f"el cuadro «{FIRMAR}» cancelado")
    if '"accion":"firma fallida"' not in open(registro, encoding="utf-8").read():
        raise Fallo("la firma fallida no está en el registro")

    firma(p, clave, comentario="Primera firma")
    espera(lambda: '"accion":"firmado"' in open(registro, encoding="utf-8").read(), "la firma en el registro")
    visto = espera(lambda: linea_firmas(p), "la firma en la línea de estado")
    if not visto.startswith(f"Firmado: Elaborado por {nombre}, ") or "no vigente" in visto:
        raise Fallo(f"línea de estado: {visto!r}")
    p.esc.captura(os.path.join(opciones.capturas, "firmas-firmado.png"))

    # Edited and saved: the signature stays, no longer in force.
    abre_ejemplo(p)
    p.escribe("100.5")
    p.teclas("Tab")
    espera(lambda: texto_celda(p, 1, 1) == "100.5", "el valor nuevo en la celda")
    p.teclas("ctrl+g")
    espera(lambda: p.titulo_activo() == "Motivo del cambio", "el cuadro «Motivo del cambio»")
    p.escribe("Dato reprocesado")
    p.teclas("Return")
    espera(lambda: b"100.5\r\n" in open(ruta, "rb").read(), "el estudio guardado con el valor nuevo")
    espera(lambda: (v := linea_firmas(p)) and v.endswith(NO_VIGENTE), "la firma no vigente en la línea de estado")
    codigo, salida = auditoria_cli(opciones, ruta)
    igual(codigo, 1, "--auditoria con la firma no vigente")
    if f"Elaborado por: {nombre} ({usuario}), " not in salida or NO_VIGENTE not in salida:
        raise Fallo(f"--auditoria no da la firma no vigente: {salida!r}")

    # Signed again: in force.
    firma(p, clave)
    espera(lambda: (v := linea_firmas(p)) and "no vigente" not in v, "la firma nueva en la línea de estado")
    _, salida = auditoria_cli(opciones, ruta)
    bloque = salida[salida.index("Firmas:"):]
    if bloque.count("Elaborado por") != 2 or not bloque.rstrip().endswith(", vigente"):
        raise Fallo(f"--auditoria, bloque de firmas: {bloque!r}")

    # The signature sheet to PDF from the audit viewer.
    menu(p, "Archivo", "Registro de auditoría...")
    ventana = espera(lambda: p.hija("Registro de auditoría - " + ruta), "la ventana del registro")
    espera(lambda: p.busca(R.ROLE_LABEL, "Firmas (alguna no vigente: el estudio cambió después de firmarse):",
                           raiz=ventana), "la sección «Firmas»")
    p.esc.captura(os.path.join(opciones.capturas, "firmas-registro.png"))
    pdf = os.path.join(p.esc.tmp, "firmas.pdf")
    p.clic(centro(boton(p, "Hoja de firmas a PDF...")))
    espera(lambda: p.titulo_activo() == "Hoja de firmas a PDF", "el diálogo de guardar")
    p.escribe(pdf)
    p.teclas("Return")
    espera(lambda: os.path.exists(pdf) and open(pdf, "rb").read().rstrip().endswith(b"%%EOF"), "el PDF escrito")
    texto = " ".join(texto_pdf(pdf).split())
    sha = hashlib.sha256(open(ruta, "rb").read()).hexdigest()
    for esperado in ("Hoja de firmas", "Método: Valoración por HPLC", f"SHA-256 del estudio: {sha}",
                     f"Archivo: {ruta}", f"Nombre: {nombre} ({usuario})", "Validez: " + NO_VIGENTE,
                     "Validez: vigente", "Comentario: Primera firma", "Página 1"):
        if esperado not in texto:
            raise Fallo(f"la hoja de firmas no dice «{esperado}»: {texto!r}")
    shutil.copyfile(pdf, os.path.join(opciones.capturas, "firmas.pdf"))

    # Nothing of the password in any file of the run (the trail, the study,
    # the program's output, its settings and recovery folders, the PDF's text).
    p.termina()
    for carpeta, _, archivos in os.walk(p.esc.tmp):
        for a in archivos:
            completo = os.path.join(carpeta, a)
            try:
                datos = open(completo, "rb").read()
            except OSError:
                continue
            if clave.encode() in datos:
                raise Fallo(f"la contraseña está en {completo}")
    if clave in texto:
        raise Fallo("la contraseña está en el PDF")


def _copia_del_programa(opciones, carpeta):
    """Copies of the program, the scenarios and the examples in `carpeta`, where
    a throw-away user can reach them: the clone may be in a folder only its
    owner can enter (a 0700 home folder)."""
    copia = os.path.join(carpeta, "programa")
    os.mkdir(copia)
    shutil.copy2(opciones.binario, os.path.join(copia, "estabilidad"))
    for nombre in os.listdir(os.path.dirname(os.path.abspath(__file__))):
        if nombre.endswith(".py"):
            shutil.copy2(os.path.join(os.path.dirname(os.path.abspath(__file__)), nombre), copia)
    shutil.copytree(opciones.ejemplos, os.path.join(copia, "ejemplos"))
    return copia


def _crea_usuario(usuario, nombre, clave, grupos=()):
    """A throw-away account with a known password (and its own group)."""
    subprocess.run(["userdel", usuario], capture_output=True)
    extra = ["-G", ",".join(grupos)] if grupos else []
    subprocess.run(["useradd", "-M", "-s", "/bin/sh", "-c", nombre, *extra, usuario], check=True)
    subprocess.run(["chpasswd"], input=f"{usuario}:{clave}\n", text=True, check=True)


def _como_usuario(usuario):
    return ["setpriv", f"--reuid={usuario}", f"--regid={usuario}", "--init-groups", "--"]


def _inicia_escenario_como(usuario, copia, escenario, entrada, capturas):
    """Starts the internal scenario `escenario` as `usuario` on a desktop of its
    own, with `entrada` on standard input, its files in `capturas` (the
    user's own folder); `communicate()` waits for it."""
    entorno = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "HOME": capturas}
    proceso = subprocess.Popen(
        _como_usuario(usuario) + [sys.executable, os.path.join(copia, "e2e.py"), os.path.join(copia, "estabilidad"),
                                  escenario, "--ejemplos", os.path.join(copia, "ejemplos"), "--capturas", capturas],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=entorno)
    proceso.stdin.write(entrada)
    proceso.stdin.close()
    proceso.stdin = None
    return proceso


def _termina_escenario(proceso, limite=200):
    """Waits for a scenario started by `_inicia_escenario_como` and passes its output on."""
    try:
        salida, errores = proceso.communicate(timeout=limite)
    except subprocess.TimeoutExpired:
        proceso.kill()
        salida, errores = proceso.communicate()
    sys.stdout.write(salida)
    sys.stderr.write(errores)
    return subprocess.CompletedProcess(proceso.args, proceso.returncode, salida, errores)


def _escenario_como(usuario, copia, escenario, entrada, capturas):
    """Runs the internal scenario `escenario` as `usuario` (see `_inicia_escenario_como`)."""
    return _termina_escenario(_inicia_escenario_como(usuario, copia, escenario, entrada, capturas))


def _guarda_capturas(capturas, opciones, prefijo=""):
    for nombre in os.listdir(capturas):
        if os.path.isfile(os.path.join(capturas, nombre)):
            shutil.copyfile(os.path.join(capturas, nombre), os.path.join(opciones.capturas, prefijo + nombre))


def _carpeta_x11():
    # The X server's socket folder as the system makes it: a server started by
    # a user must not make it its own.
    if not os.path.isdir("/tmp/.X11-unix"):
        os.mkdir("/tmp/.X11-unix")
        os.chmod("/tmp/.X11-unix", 0o1777)


def firmas(opciones):
    """Signing with the operating system's real password check (PAM, service
    `login`) by a user made for the run: as root, a throw-away user with a
    known password runs the program on a desktop of its own (`firmas_usuario`);
    the user is removed afterwards. Without root the scenario is skipped."""
    if os.geteuid() != 0:
        print("firmas: omitido (hace falta ser root para crear el usuario de prueba)")
        return 77
    usuario = f"estabfirma{os.getpid()}"
    clave = "Fe2e" + secrets.token_hex(8)
    os.makedirs(opciones.capturas, exist_ok=True)
    _carpeta_x11()
    try:
        _crea_usuario(usuario, "Firmante de Prueba", clave)
        capturas = tempfile.mkdtemp(prefix="estab-firmas-")
        shutil.chown(capturas, usuario)
        copia = _copia_del_programa(opciones, capturas)
        subprocess.run(["chown", "-R", usuario, copia], check=True)
        if subprocess.run(_como_usuario(usuario) + ["test", "-x", os.path.join(copia, "estabilidad")],
                          capture_output=True).returncode != 0:
            print(f"firmas: SALTADA ({usuario} no llega a la carpeta temporal {capturas})")
            shutil.rmtree(capturas, ignore_errors=True)
            return 77
        salida = _escenario_como(usuario, copia, "firmas_usuario", clave + "\n", capturas)
        _guarda_capturas(capturas, opciones)
        shutil.rmtree(capturas, ignore_errors=True)
        if clave in salida.stdout or clave in salida.stderr:
            print("La contraseña salió en la salida del escenario", file=sys.stderr)
            return 1
        return salida.returncode
    finally:
        # (the run ends every process it started before it returns)
        subprocess.run(["userdel", usuario], capture_output=True)


def _eventos_firmado(registro):
    return [json.loads(l) for l in open(registro, encoding="utf-8") if '"accion":"firmado"' in l]


def firmas_autora(p, opciones):
    """The author's part of `firmas_dos_usuarios` (password, study, the folder
    of signals and the colleague's value on standard input). First, with a
    change of her own not yet saved, she waits while the colleague corrects
    and saves another value; her Guardar then asks whether to replace the
    file, listing the colleague's value that replacing it would undo; Enter
    writes nothing; Sí writes her version, and her save's event lists the
    undone correction with her reason. Then two runs of the program: the
    second opens its signing dialog ("Elaborado por", password typed) before
    the first signs "Elaborado por"; its Firmar, pressed afterwards, is
    refused by the rules as they are at that moment, and writes nothing."""
    clave = sys.stdin.readline().strip()
    ruta = sys.stdin.readline().strip()
    senales = sys.stdin.readline().strip()
    corregido = sys.stdin.readline().strip()
    registro = ruta + ".auditoria"
    p.termina()
    a = Programa(p.esc, p.binario, [ruta])
    b = None
    try:
        abre_ejemplo(a)
        original = texto_celda(a, 1, 1)
        nombres = f"{texto_celda(a, 1, 0).strip()}, {texto_celda(a, 0, 1).strip()}"
        a.clic(centro(celda(a, 2, 1)))
        espera(lambda: programa.enfocado(celda(a, 2, 1)), "la celda (2, 1)")
        a.teclas("ctrl+a")
        a.escribe("101.5")
        espera(lambda: texto_celda(a, 2, 1) == "101.5", "«101.5» en la celda (2, 1)")
        open(os.path.join(senales, "autora-lista"), "w").close()
        espera(lambda: os.path.exists(os.path.join(senales, "revisor-guardo")), "la corrección del colega",
               limite=150)
        igual(corregido in _lineas_estudio(ruta), True, "la corrección del colega en el archivo")
        a.activa()
        a.teclas("ctrl+g")
        caja = a.espera_caja(TITULO)
        linea = f"  Dato[0,1] ({nombres}): {corregido} → {original}"
        espera(lambda: any(linea in programa._nombre(e).split("\n") for e in a.busca_todos(R.ROLE_LABEL)),
               "la corrección del colega entre lo que el reemplazo cambiaría")
        p.esc.captura(os.path.join(opciones.capturas, "reemplazo-del-colega.png"))
        a.teclas("Return")  # the safe default: nothing written
        espera(lambda: caja not in a.ventanas_x(), "la pregunta cerrada con Intro")
        lineas = _lineas_estudio(ruta)
        igual(corregido in lineas and "101.5" not in lineas, True, "el archivo tras Intro")
        a.teclas("ctrl+g")
        a.espera_caja(TITULO)
        a.clic(centro(boton(a, "Sí")))
        da_motivo(a)
        espera(lambda: "101.5" in _lineas_estudio(ruta), "la versión de la autora en el archivo")
        suyo = [json.loads(l) for l in open(registro, encoding="utf-8")
                if '"accion":"guardado"' in l and json.loads(l)["usuario"] == getpass.getuser()]
        if len(suyo) != 1 or {"campo": "Dato[0,1]", "anterior": corregido, "nuevo": original} not in suyo[0]["cambios"]:
            raise Fallo(f"el guardado de la autora no lista la corrección que deshizo: {suyo!r}")
        igual(suyo[0]["motivo"], "Error de captura", "el motivo del reemplazo")

        b = Programa(p.esc, p.binario, [ruta])
        b.activa()
        menu(b, "Archivo", FIRMAR + "...")
        espera(lambda: b.titulo_activo() == FIRMAR, f"el cuadro «{FIRMAR}» del segundo programa")
        dialogo_b = b.ventana_activa()
        b.clic(centro(espera(lambda: b.busca(R.ROLE_PASSWORD_TEXT, visible=True), "el campo de la contraseña")))
        b.escribe(clave)
        a.activa()
        firma(a, clave, comentario="Elaborado en el primer programa")
        espera(lambda: len(_eventos_firmado(registro)) == 1, "la firma del primer programa en el registro")
        b.esc.corre(["xdotool", "windowactivate", "--sync", dialogo_b])
        espera(lambda: b.ventana_activa() == dialogo_b, f"el cuadro «{FIRMAR}» del segundo programa activo")
        b.teclas("Return")
        espera(lambda: b.busca(R.ROLE_LABEL, 'Usted ya firmó esta versión del estudio como "Elaborado por".',
                               visible=True), "el rechazo de la segunda firma «Elaborado por»")
        p.esc.captura(os.path.join(opciones.capturas, "segunda-elaborado-rechazada.png"))
        b.teclas("Escape")
        espera(lambda: dialogo_b not in b.ventanas_x(), f"el cuadro «{FIRMAR}» cancelado")
        firmas_hechas = _eventos_firmado(registro)
        igual(len(firmas_hechas), 1, "firmas en el registro tras el rechazo")
        igual(firmas_hechas[0]["usuario"], getpass.getuser(), "usuario de la firma")
    finally:
        a.termina()
        if b is not None:
            b.termina()


def firmas_correccion(p, opciones):
    """The colleague's correction in `firmas_dos_usuarios`: the study opened,
    row 1 of the initial column set to the value on standard input, saved
    with a reason."""
    ruta = sys.stdin.readline().strip()
    valor = sys.stdin.readline().strip()
    p.termina()
    q = Programa(p.esc, p.binario, [ruta])
    try:
        abre_ejemplo(q)
        q.teclas("ctrl+a")
        q.escribe(valor)
        espera(lambda: texto_celda(q, 1, 1) == valor, f"«{valor}» en la celda")
        q.teclas("ctrl+g")
        da_motivo(q)
        espera(lambda: valor in _lineas_estudio(ruta), "la corrección en el archivo")
    finally:
        q.termina()


def firmas_revisor(p, opciones):
    """The reviewer's part of `firmas_dos_usuarios`: the colleague opens the
    study the author signed, sees that signature, and signs "Revisado por"."""
    clave = sys.stdin.readline().strip()
    ruta = sys.stdin.readline().strip()
    autora = sys.stdin.readline().strip()
    p.termina()
    q = Programa(p.esc, p.binario, [ruta])
    try:
        visto = espera(lambda: linea_firmas(q), "la firma de la autora en la línea de estado")
        if not visto.startswith(f"Firmado: Elaborado por {autora}, ") or "no vigente" in visto:
            raise Fallo(f"línea de estado al abrir: {visto!r}")
        firma(q, clave, significado="Revisado por", comentario="Revisado por un colega")
        espera(lambda: (v := linea_firmas(q)) and v.startswith("Firmado: Revisado por Beto Revisor, "),
               "la firma del revisor en la línea de estado")
        p.esc.captura(os.path.join(opciones.capturas, "revisado.png"))
    finally:
        q.termina()


def firmas_dos_usuarios(opciones):
    """Two throw-away accounts of one lab group, with real passwords (PAM), on
    one study in a set-group-ID folder of that group, each on a desktop of its
    own: while the author has a change open, the colleague corrects another
    value and saves; the author's Guardar asks before replacing it, lists the
    correction it would undo, writes nothing on Enter, and on Sí records the
    undone correction with her reason. The author signs "Elaborado por" and,
    through a second run whose dialog was open before, is refused a second
    "Elaborado por"; the colleague then signs "Revisado por". The trail (begun
    by the author, appended by both) holds both saves and exactly those two
    signatures, each under its own account, and `--auditoria` gives both
    signatures in force. As root; skipped otherwise."""
    if os.geteuid() != 0:
        print("firmas_dos_usuarios: omitido (hace falta ser root para crear las cuentas)")
        return 77
    sufijo = os.getpid()
    grupo, ana, beto = f"establab{sufijo}", f"estabana{sufijo}", f"estabbeto{sufijo}"
    claves = {ana: "Fa2e" + secrets.token_hex(8), beto: "Fb2e" + secrets.token_hex(8)}
    os.makedirs(opciones.capturas, exist_ok=True)
    _carpeta_x11()
    base = tempfile.mkdtemp(prefix="estab-firmas2-")
    try:
        os.chmod(base, 0o755)
        subprocess.run(["groupdel", grupo], capture_output=True)
        subprocess.run(["groupadd", grupo], check=True)
        _crea_usuario(ana, "Ana Autora", claves[ana], [grupo])
        _crea_usuario(beto, "Beto Revisor", claves[beto], [grupo])
        copia = _copia_del_programa(opciones, base)
        subprocess.run(["chmod", "-R", "a+rX", copia], check=True)
        if subprocess.run(_como_usuario(ana) + ["test", "-x", os.path.join(copia, "estabilidad")],
                          capture_output=True).returncode != 0:
            print(f"firmas_dos_usuarios: SALTADA ({ana} no llega a la carpeta temporal {base})")
            return 77
        lab = os.path.join(base, "lab")
        os.mkdir(lab)
        shutil.chown(lab, group=grupo)
        os.chmod(lab, 0o2770)
        ruta = os.path.join(lab, "compartido.w06")
        shutil.copyfile(os.path.join(opciones.ejemplos, "ejemplo.w06"), ruta)
        shutil.chown(ruta, group=grupo)
        os.chmod(ruta, 0o660)
        casas = {}
        for u in (ana, beto):
            casas[u] = os.path.join(base, "casa-" + u)
            os.mkdir(casas[u], 0o700)
            shutil.chown(casas[u], u)
        senales = os.path.join(base, "senales")
        os.mkdir(senales)
        os.chmod(senales, 0o1777)
        corregido = "100.9"
        autora = _inicia_escenario_como(ana, copia, "firmas_autora",
                                        f"{claves[ana]}\n{ruta}\n{senales}\n{corregido}\n", casas[ana])
        # The colleague corrects and saves while the author has a change of her own open.
        lista = os.path.join(senales, "autora-lista")
        limite = time.monotonic() + 120
        while not os.path.exists(lista) and autora.poll() is None and time.monotonic() < limite:
            time.sleep(0.2)
        if os.path.exists(lista):
            salida = _escenario_como(beto, copia, "firmas_correccion", f"{ruta}\n{corregido}\n", casas[beto])
            _guarda_capturas(casas[beto], opciones, "correccion-")
            if salida.returncode == 0:
                open(os.path.join(senales, "revisor-guardo"), "w").close()
        salida = _termina_escenario(autora, 300)
        _guarda_capturas(casas[ana], opciones, "autora-")
        if salida.returncode != 0:
            return 1
        salida = _escenario_como(beto, copia, "firmas_revisor", f"{claves[beto]}\n{ruta}\nAna Autora\n", casas[beto])
        _guarda_capturas(casas[beto], opciones, "revisor-")
        if salida.returncode != 0:
            return 1
        registro = ruta + ".auditoria"
        guardados = [(json.loads(l)["usuario"], json.loads(l)["motivo"]) for l in open(registro, encoding="utf-8")
                     if '"accion":"guardado"' in l]
        igual(guardados, [(beto, "Error de captura"), (ana, "Error de captura")], "los guardados del registro")
        hechas = [(e["usuario"], e["detalles"]["significado"]) for e in _eventos_firmado(registro)]
        igual(hechas, [(ana, "Elaborado por"), (beto, "Revisado por")], "las firmas del registro")
        codigo, texto_cli = auditoria_cli(opciones, ruta)
        igual(codigo, 0, "--auditoria tras las dos firmas")
        for esperado in (f"Elaborado por: Ana Autora ({ana}), ", f"Revisado por: Beto Revisor ({beto}), "):
            linea = next((l for l in texto_cli.splitlines() if esperado in l), "")
            if ", vigente" not in linea or "no vigente" in linea:
                raise Fallo(f"--auditoria no da «{esperado}… vigente»: {texto_cli!r}")
        if any(c in texto_cli for c in claves.values()):
            raise Fallo("una contraseña salió en --auditoria")
        print("firmas_dos_usuarios: bien")
        return 0
    except Fallo:
        traceback.print_exc()
        return 1
    finally:
        for u in (ana, beto):
            subprocess.run(["userdel", u], capture_output=True)
        subprocess.run(["groupdel", grupo], capture_output=True)
        shutil.rmtree(base, ignore_errors=True)


firmas_dos_usuarios.sin_escritorio = True
firmas_autora.termina_programa = True
firmas_revisor.termina_programa = True
firmas_correccion.termina_programa = True
firmas.sin_escritorio = True
firmas_usuario.termina_programa = True


ESCENARIOS = {
    "foco_condiciones": (foco_condiciones, False),
    "foco_completitud": (foco_completitud, False),
    "foco_rejilla": (foco_rejilla, False),
    "menu_celda_actual": (menu_celda_actual, False),
    "cascada": (cascada, True),
    "cerrar_activa": (cerrar_activa, True),
    "titulos": (titulos, False),
    "pistas_impresion": (pistas_impresion, False),
    "informe_arriba": (informe_arriba, True),
    "ejemplo_teclado": (ejemplo_teclado, False),
    "abrir_guardar": (abrir_guardar, False),
    "analisis_ampliado": (analisis_ampliado, True),
    "auditoria": (auditoria, True),
    "cierre_cancelar": (cierre_cancelar, False),
    "cierre_guardar_cancelado": (cierre_guardar_cancelado, False),
    "cierre_incompleto": (cierre_incompleto, False),
    "pegar_bloque": (pegar_bloque, False),
    "enter_columna": (enter_columna, False),
    "seleccion_bloque": (seleccion_bloque, True),
    "dos_instancias": (dos_instancias, False),
    "recuperacion": (recuperacion, False),
    "respaldo": (respaldo, False),
    "resto": (resto, False),
    "calificacion": (calificacion, False),
    "salir_con_ayuda": (salir_con_ayuda, False),
    # (function, study to open, screen, environment)
    "analisis_escala": (analisis_escala, estudio_diez_condiciones, (1920, 1080), {"QT_SCALE_FACTOR": "1.5"}),
    "analisis_escala_200": (analisis_escala, estudio_diez_condiciones, (1920, 1080), {"QT_SCALE_FACTOR": "2"}),
    "firmas": (firmas, False),
    "firmas_dos_usuarios": (firmas_dos_usuarios, False),
    **{f"{v}_escala_{e}": (ventana_escala, estudio_diez_condiciones, (1920, 1080), {"QT_SCALE_FACTOR": str(e / 100)})
       for v in VENTANAS_ESCALA for e in (100, 150, 200)},
    **{f"{c}_escala_{e}": (cuadro_escala, estudio_diez_condiciones, (1920, 1080), {"QT_SCALE_FACTOR": str(e / 100)})
       for c in CUADROS_ESCALA for e in (100, 150, 200)},
}

# Scenarios that another scenario runs (not registered as tests of their own).
INTERNOS = {
    "firmas_usuario": (firmas_usuario, True),
    "firmas_autora": (firmas_autora, False),
    "firmas_correccion": (firmas_correccion, False),
    "firmas_revisor": (firmas_revisor, False),
}


def main():
    global R
    partes = argparse.ArgumentParser()
    partes.add_argument("binario", nargs="?")
    partes.add_argument("escenario", nargs="?")
    partes.add_argument("--ejemplos", default=os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
    partes.add_argument("--capturas", default=".")
    partes.add_argument("--lista", action="store_true")
    opciones = partes.parse_args()
    if opciones.lista:
        print("\n".join(ESCENARIOS))
        return 0
    funcion, con_ejemplo, *pantalla_entorno = {**ESCENARIOS, **INTERNOS}[opciones.escenario]
    if getattr(funcion, "sin_escritorio", False):
        return funcion(opciones)
    os.makedirs(opciones.capturas, exist_ok=True)
    with Escritorio(opciones.capturas, *pantalla_entorno) as esc:
        os.environ.update(esc.env)
        programa.importa_atspi()
        R = programa.pyatspi
        # The example is opened from a copy: opening a study starts its audit
        # trail beside it, which must not land in the source tree.
        argumentos = []
        if callable(con_ejemplo):
            argumentos = [con_ejemplo(esc.tmp)]
        elif con_ejemplo:
            copia = os.path.join(esc.tmp, "ejemplo", "ejemplo.w06")
            os.makedirs(os.path.dirname(copia))
            shutil.copyfile(os.path.join(opciones.ejemplos, "ejemplo.w06"), copia)
            argumentos = [copia]
        p = Programa(esc, os.path.abspath(opciones.binario), argumentos)
        try:
            funcion(p, opciones)
            if p.proceso.poll() is not None and not getattr(funcion, "termina_programa", False):
                raise Fallo(f"el programa terminó (estado {p.proceso.returncode})")
        except BaseException:
            captura = os.path.join(opciones.capturas, f"{opciones.escenario}-fallo.png")
            esc.captura(captura)
            traceback.print_exc()
            print(f"Captura de pantalla: {captura}", file=sys.stderr)
            return 1
        finally:
            p.termina()
    print(f"{opciones.escenario}: bien")
    return 0


if __name__ == "__main__":
    sys.exit(main())
