"""A private desktop for one end-to-end run: an X server (Xvfb) on a display
of its own, a D-Bus session, the openbox window manager and the program, all
started here and ended here by process id.

The program is driven as a user drives it (keys and clicks through the X
server, xdotool) and read back through the accessibility interface (AT-SPI,
pyatspi) and through the X server's own window list (captions)."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

ANCHO, ALTO = 1280, 1024
ESPERA = 20.0  # seconds a state may take to appear on a loaded machine


class Fallo(AssertionError):
    pass


def espera(condicion, que, limite=ESPERA, intervalo=0.05):
    """Polls `condicion` until it gives a true value, which it returns."""
    fin = time.monotonic() + limite
    ultimo = None
    while True:
        try:
            valor = condicion()
        except Exception as error:  # the tree may change under a query
            valor, ultimo = None, error
        if valor:
            return valor
        if time.monotonic() > fin:
            detalle = f" (último error: {ultimo})" if ultimo else ""
            raise Fallo(f"no llegó: {que}{detalle}")
        time.sleep(intervalo)


def _hijos(pid):
    """The process ids whose parent is `pid` (Linux /proc)."""
    hijos = []
    for nombre in os.listdir("/proc"):
        if not nombre.isdigit():
            continue
        try:
            with open(f"/proc/{nombre}/stat", encoding="ascii", errors="replace") as f:
                campos = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(campos[1]) == pid:
            hijos.append(int(nombre))
    return hijos


def _descendientes(pid):
    todos, pendientes = [], [pid]
    while pendientes:
        for h in _hijos(pendientes.pop()):
            todos.append(h)
            pendientes.append(h)
    return todos


def _termina(proceso, limite=5.0):
    """Ends one process we started (and the processes it started), by id."""
    if proceso is None or proceso.poll() is not None:
        return
    for pid in reversed(_descendientes(proceso.pid)):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    proceso.terminate()
    try:
        proceso.wait(limite)
    except subprocess.TimeoutExpired:
        proceso.kill()
        proceso.wait(limite)


class Escritorio:
    """Xvfb + D-Bus session + openbox; the environment for the program."""

    def __init__(self, registro_dir, pantalla=(ANCHO, ALTO), entorno=None):
        self.tmp = tempfile.mkdtemp(prefix="estab-e2e-")
        self.pantalla = pantalla
        self.entorno = dict(entorno or {})
        self.registro = open(os.path.join(registro_dir, "escritorio.log"), "w", encoding="utf-8")
        self.xvfb = self.dbus = self.openbox = None
        self.env = None

    def __enter__(self):
        try:
            self._arranca()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _arranca(self):
        # The server picks a free display and writes its number to the pipe.
        lectura, escritura = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(escritura), "-screen", "0", f"{self.pantalla[0]}x{self.pantalla[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(escritura,), stdout=self.registro, stderr=self.registro)
        os.close(escritura)
        numero = b""
        fin = time.monotonic() + ESPERA
        while not numero.endswith(b"\n"):
            listo, _, _ = select.select([lectura], [], [], max(0.0, fin - time.monotonic()))
            if not listo:
                raise Fallo("Xvfb no dio su número de pantalla")
            trozo = os.read(lectura, 16)
            if not trozo:
                raise Fallo("Xvfb terminó al arrancar")
            numero += trozo
        os.close(lectura)

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "DBUS_", "AT_SPI", "XDG_", "WAYLAND", "GTK_"))}
        casa = os.path.join(self.tmp, "casa")
        for d in ("config", "cache", "datos", "runtime"):
            os.makedirs(os.path.join(casa, d), mode=0o700)
        env.update({
            "DISPLAY": ":" + numero.decode().strip(),
            "HOME": casa,
            "XDG_CONFIG_HOME": os.path.join(casa, "config"),
            "XDG_CACHE_HOME": os.path.join(casa, "cache"),
            "XDG_DATA_HOME": os.path.join(casa, "datos"),
            "XDG_RUNTIME_DIR": os.path.join(casa, "runtime"),
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            "NO_AT_BRIDGE": "0",
        })
        env.update(self.entorno)  # e.g. the screen scaling of a scenario
        # A D-Bus session of our own: the accessibility bus is started on it.
        self.dbus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=self.registro, env=env)
        listo, _, _ = select.select([self.dbus.stdout], [], [], ESPERA)
        if not listo:
            raise Fallo("dbus-daemon no dio su dirección")
        env["DBUS_SESSION_BUS_ADDRESS"] = self.dbus.stdout.readline().decode().strip()
        self.env = env

        self.openbox = subprocess.Popen(["openbox", "--sm-disable"], stdout=self.registro,
                                        stderr=self.registro, env=env)
        espera(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.salida(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]), "openbox en marcha")

    def salida(self, orden):
        r = subprocess.run(orden, env=self.env, capture_output=True, text=True, timeout=ESPERA)
        return r.stdout

    def corre(self, orden):
        subprocess.run(orden, env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=self.registro, timeout=ESPERA)

    def captura(self, archivo):
        subprocess.run(["import", "-window", "root", archivo], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=ESPERA)

    def __exit__(self, *_):
        # The accessibility bus and its registry are started by our D-Bus
        # session: they are its descendants and end with it.
        for proceso in (self.openbox, self.dbus, self.xvfb):
            try:
                _termina(proceso)
            except Exception:
                pass
        if self.dbus is not None and self.dbus.stdout is not None:
            self.dbus.stdout.close()
        self.registro.close()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False
