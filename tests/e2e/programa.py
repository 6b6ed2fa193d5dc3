"""The program under test, driven through the X server and read back through
AT-SPI. Every step waits for the state it needs; none sleeps for a fixed time
in the hope that the program has caught up."""

import os
import subprocess
import time

from sesion import ESPERA, Fallo, _termina, espera

TITULO = "Estabilidad Análitica para Muestras Independientes"

pyatspi = None  # imported once the session's environment is in place


def importa_atspi():
    global pyatspi
    import pyatspi as modulo  # noqa: E402 (needs DISPLAY and the session bus)
    pyatspi = modulo
    SIN_FOCO_PROPIO.update({modulo.ROLE_FRAME, modulo.ROLE_WINDOW, modulo.ROLE_DIALOG, modulo.ROLE_TABLE_CELL,
                            modulo.ROLE_PAGE_TAB, modulo.ROLE_PAGE_TAB_LIST, modulo.ROLE_FILLER,
                            modulo.ROLE_LAYERED_PANE, modulo.ROLE_APPLICATION})


def _nombre(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def _rol(acc):
    try:
        return acc.getRole()
    except Exception:
        return None


def recorre(acc, profundidad=40):
    """Every node under `acc` (itself first), depth first."""
    if acc is None:
        return
    yield acc
    if profundidad == 0:
        return
    try:
        n = acc.childCount
    except Exception:
        return
    for i in range(n):
        try:
            hijo = acc.getChildAtIndex(i)
        except Exception:
            continue
        yield from recorre(hijo, profundidad - 1)


SIN_FOCO_PROPIO = set()


def estados(acc):
    try:
        return acc.getState()
    except Exception:
        return None


def enfocado(acc):
    e = estados(acc)
    return e is not None and e.contains(pyatspi.STATE_FOCUSED)


def texto(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)


def rect(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x, e.y, e.width, e.height)


def centro(acc):
    x, y, w, h = rect(acc)
    return (x + w // 2, y + h // 2)


class Programa:
    def __init__(self, escritorio, binario, argumentos=(), directorio=None, sola=True):
        self.esc = escritorio
        self.binario = binario
        env = dict(escritorio.env)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                    "QT_ACCESSIBILITY": "1", "ESTAB_CONFIGURACION": os.path.join(escritorio.tmp, "no.ini")})
        self.registro = open(os.path.join(escritorio.tmp, "programa.log"), "w", encoding="utf-8")
        self.proceso = subprocess.Popen([binario, *argumentos], env=env, cwd=directorio or escritorio.tmp,
                                        stdout=self.registro, stderr=self.registro)
        self._app = None
        # Its own main window: another run of the program may be on the screen too.
        self.principal = espera(lambda: self.titulo_activo() == TITULO and (v := self.ventana_activa()) and
                                v in self.ventanas_x() and v, "la ventana principal activa")
        # The splash window stays on top for three seconds: wait until it has
        # gone (unless a box is expected to come up then: the caller waits for it).
        if sola:
            espera(lambda: list(self.ventanas_x()) == [self.principal], "que se cierre la presentación")
        self.app()
        espera(lambda: self.busca(pyatspi.ROLE_MENU_BAR), "la barra de menús en AT-SPI")

    # ------------------------------------------------------------------ X server

    def ventanas_x(self):
        """Visible top-level X windows of the program: id -> caption."""
        ids = self.esc.salida(["xdotool", "search", "--onlyvisible", "--pid", str(self.proceso.pid)]).split()
        ventanas = {}
        for i in ids:
            nombre = self.esc.salida(["xdotool", "getwindowname", i]).rstrip("\n")
            ventanas[i] = nombre
        return ventanas

    def ventana_x(self, titulo):
        for i, nombre in self.ventanas_x().items():
            if nombre == titulo:
                return i
        return None

    def geometria_x(self, ventana):
        """(x, y, width, height) of a top-level X window."""
        salida = self.esc.salida(["xdotool", "getwindowgeometry", "--shell", ventana])
        valores = dict(linea.split("=", 1) for linea in salida.split() if "=" in linea)
        return tuple(int(valores[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def ventana_activa(self):
        return self.esc.salida(["xdotool", "getactivewindow"]).strip() or None

    def titulo_activo(self):
        return self.esc.salida(["xdotool", "getactivewindow", "getwindowname"]).rstrip("\n")

    def activa(self):
        """Makes this program's main window the active one (as a click on it would)."""
        self.esc.corre(["xdotool", "windowactivate", "--sync", self.principal])
        espera(lambda: self.ventana_activa() == self.principal, "la ventana principal activa")

    def teclas(self, *teclas):
        self.esc.corre(["xdotool", "key", "--delay", "60", *teclas])

    def escribe(self, cadena):
        self.esc.corre(["xdotool", "type", "--delay", "60", cadena])

    def _en_pantalla(self, punto):
        """AT-SPI gives Qt's logical coordinates; with QT_SCALE_FACTOR the X
        server's pixels are that many times larger."""
        escala = float(self.esc.env.get("QT_SCALE_FACTOR", "1"))
        return str(round(punto[0] * escala)), str(round(punto[1] * escala))

    def clic(self, punto, boton=1):
        x, y = self._en_pantalla(punto)
        self.esc.corre(["xdotool", "mousemove", "--sync", x, y])
        self.esc.corre(["xdotool", "click", str(boton)])

    def arrastra(self, desde, hasta, pasos=4):
        """A drag with the left button, through a few points on the way."""
        x, y = self._en_pantalla(desde)
        self.esc.corre(["xdotool", "mousemove", "--sync", x, y])
        self.esc.corre(["xdotool", "mousedown", "1"])
        for i in range(1, pasos + 1):
            x, y = self._en_pantalla((desde[0] + (hasta[0] - desde[0]) * i / pasos,
                                      desde[1] + (hasta[1] - desde[1]) * i / pasos))
            self.esc.corre(["xdotool", "mousemove", "--sync", x, y])
        self.esc.corre(["xdotool", "mouseup", "1"])

    def mueve(self, punto):
        x, y = self._en_pantalla(punto)
        self.esc.corre(["xdotool", "mousemove", "--sync", x, y])

    # ------------------------------------------------------------------ AT-SPI

    def app(self):
        def busca_app():
            escritorio = pyatspi.Registry.getDesktop(0)
            for i in range(escritorio.childCount):
                a = escritorio.getChildAtIndex(i)
                if a is not None and a.get_process_id() == self.proceso.pid:
                    return a
            return None
        if self._app is None:
            self._app = espera(busca_app, "el programa en AT-SPI")
        return self._app

    def todos(self, raiz=None):
        return recorre(raiz or self.app())

    def busca(self, rol=None, nombre=None, raiz=None, visible=False):
        for acc in self.todos(raiz):
            if rol is not None and _rol(acc) != rol:
                continue
            if nombre is not None and _nombre(acc) != nombre:
                continue
            if visible:
                e = estados(acc)
                if e is None or not e.contains(pyatspi.STATE_SHOWING):
                    continue
            return acc
        return None

    def busca_todos(self, rol=None, nombre=None, raiz=None):
        return [a for a in self.todos(raiz)
                if (rol is None or _rol(a) == rol) and (nombre is None or _nombre(a) == nombre)]

    def foco(self):
        """The control that holds the keyboard focus, when the tree says it
        plainly: a field or a button (a grid's or a notebook's current item
        is marked focused even when the grid or notebook is not)."""
        ultimo = None
        for acc in self.todos(self.principal_atspi()):
            if enfocado(acc) and _rol(acc) not in SIN_FOCO_PROPIO:
                ultimo = acc
        return ultimo

    def principal_atspi(self):
        return espera(lambda: next((a for a in recorre(self.app(), 1)
                                    if _rol(a) == pyatspi.ROLE_FRAME and _nombre(a) == TITULO), None),
                      "la ventana principal en AT-SPI")

    def area(self):
        return espera(lambda: next((a for a in recorre(self.principal_atspi(), 1)
                                    if _rol(a) == pyatspi.ROLE_LAYERED_PANE), None), "el área de las hijas")

    def hijas(self):
        """The child windows of the document area, in the tree's order."""
        return [a for a in recorre(self.area(), 2) if _rol(a) == pyatspi.ROLE_FRAME]

    def hija(self, nombre):
        for a in self.hijas():
            if _nombre(a) == nombre:
                return a
        return None

    def campo(self, etiqueta):
        """A text field by the text of its label."""
        return espera(lambda: self.busca(pyatspi.ROLE_TEXT, etiqueta), f"el campo «{etiqueta}»")

    # ------------------------------------------------------------------ boxes

    def espera_caja(self, titulo):
        """Waits for a box with this exact caption to be the active window."""
        def activa():
            v = self.ventana_activa()
            return (self.titulo_activo(),) if v and v != self.principal else None
        visto, = espera(activa, f"el cuadro «{titulo}»")
        if visto != titulo:
            raise Fallo(f"título del cuadro: se esperaba «{titulo}», se vio «{visto}»")
        return self.ventana_activa()

    def cierra_caja(self, tecla="Return"):
        caja = self.ventana_activa()
        self.teclas(tecla)
        espera(lambda: caja not in self.ventanas_x(), "que el cuadro se cierre")
        espera(lambda: self.ventana_activa() == self.principal, "la ventana principal activa de nuevo")

    def mensaje(self, titulo=TITULO):
        """Acknowledges a check message (OK), checking its caption."""
        self.espera_caja(titulo)
        self.cierra_caja()

    # ------------------------------------------------------------------ end

    def termina(self):
        _termina(self.proceso)
        self.registro.close()
