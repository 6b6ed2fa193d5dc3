#!/usr/bin/env bash
# The Windows stage of ./test.sh: builds the zip (scripts/windows.sh), unpacks
# it and runs what it holds under Wine, with Xvfb as the display:
#   - the rules' GoogleTest program;
#   - --informe and --imprimir ... --pdf on the worked example and a 10 x 10
#     study, compared with the Linux build (the report's text; the PDFs' page
#     texts through pdftotext);
#   - the desktop program: its main window with the exact caption, a study
#     (with accents in its name) given on the command line, Guardar writing the
#     same bytes as the file read, and Salir ending it with exit status 0.
# Wine runs in a prefix of its own under the build folder, with a wineserver
# started here and stopped here by its process id.
#
# Usage: scripts/prueba-windows.sh [LINUX_ESTABILIDAD]
#   (default build/src/app/estabilidad, built by the first stage of ./test.sh)
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"
linux="${1:-$raiz/build/src/app/estabilidad}"
obra="${ESTAB_WIN_BUILD:-$raiz/build-windows}"
inicio=$SECONDS

[ -x "$linux" ] || { echo "Falta el programa de Linux: $linux" >&2; exit 2; }
"$raiz/scripts/windows.sh"

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
for x in "$WINE" "$WINESERVER" Xvfb openbox xprop xdotool pdftotext pdfinfo unzip; do
  command -v "$x" >/dev/null || { echo "Falta $x" >&2; exit 2; }
done

trabajo="$obra/prueba-wine"
rm -rf "$trabajo"
mkdir -p "$trabajo/prefijo" "$trabajo/salidas"
# What a lab would get: the zip, unpacked.
unzip -q "$raiz/dist/estabilidad-windows-x64.zip" -d "$trabajo/estabilidad-windows-x64"
programa="$trabajo/estabilidad-windows-x64/estabilidad.exe"
salidas="$trabajo/salidas"

fallos=0
falla() { echo "FALLO (Windows): $*"; fallos=$((fallos + 1)); }

# ------------------------------------------------------ what is shipped
echo "== El zip y el ejecutable"
TRIPLETE=x86_64-w64-mingw32
# The files at the top of the zip (Windows' "Extraer todo" makes the folder).
# (Pipes end in a grep that reads all its input: with pipefail, grep -q would
# fail the pipe whenever it stops reading before the writer has finished.)
unzip -Z1 "$raiz/dist/estabilidad-windows-x64.zip" | grep -x >/dev/null 'estabilidad.exe' \
  || falla "el zip no tiene estabilidad.exe en su raíz"
carpeta_zip="$(dirname "$programa")"
for f in estabilidad.com ejemplo.w06 qt.conf "LÉAME.txt" platforms/qwindows.dll; do
  [ -f "$carpeta_zip/$f" ] || falla "el zip no tiene $f"
done
for f in imageformats/qgif.dll imageformats/qico.dll; do
  [ ! -e "$carpeta_zip/$f" ] || falla "el zip lleva $f, que el programa no usa"
done
[ "$(head -c 3 "$carpeta_zip/LÉAME.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] \
  || falla "LÉAME.txt no empieza con la marca de UTF-8"
grep -q 'ESTAB_CONFIGURACION' "$carpeta_zip/LÉAME.txt" || falla "LÉAME.txt no nombra ESTAB_CONFIGURACION"
grep -q '\[Analisis\]' "$carpeta_zip/LÉAME.txt" || falla "LÉAME.txt no nombra [Analisis]"
# No debugging data in what ships.
while IFS= read -r -d '' f; do
  if "$TRIPLETE-objdump" -h "$f" | grep >/dev/null '\.debug_'; then falla "$(basename "$f") lleva datos de depuración"; fi
done < <(find "$carpeta_zip" \( -name '*.exe' -o -name '*.dll' -o -name '*.com' \) -print0)
# Icon, version and manifest resources.
recursos="$(wrestool -l "$programa" 2>/dev/null || true)"
for tipo in 'type=14' 'type=16' 'type=24'; do
  grep -q -- "--$tipo" <<<"$recursos" || falla "estabilidad.exe sin el recurso $tipo"
done
grep -q -- '--type=3 .*--width=256' <<<"$recursos" || grep -q -- '--type=3 ' <<<"$recursos" \
  || falla "estabilidad.exe sin imágenes de icono"
wrestool -x --raw --type=24 "$programa" 2>/dev/null | grep >/dev/null 'PerMonitorV2' \
  || falla "el manifiesto no pide PerMonitorV2"
wrestool -x --raw --type=16 "$programa" 2>/dev/null | iconv -c -f UTF-16LE -t UTF-8 2>/dev/null | tr -d '\0' \
  | grep >/dev/null 'Laboratorio farmacéutico' || falla "el recurso de versión no nombra al editor"

# ------------------------------------------------------------ Xvfb + Wine
pid_xvfb=
pid_openbox=
pid_servidor=
servidor=
termina() {
  # Everything running in this prefix ends with its wineserver.
  if [ -n "$pid_servidor" ]; then
    WINEPREFIX="$trabajo/prefijo" "$WINESERVER" -k 2>/dev/null || true
    kill "$pid_servidor" 2>/dev/null || true
    wait "$pid_servidor" 2>/dev/null || true
    # The server's folder under /tmp (keyed by this prefix) goes too.
    local d
    for d in "/tmp/.wine-$(id -u)/$servidor" /tmp/wine-*/"$servidor"; do
      if [ -n "$servidor" ] && [ -d "$d" ]; then rm -rf "$d"; rmdir "$(dirname "$d")" 2>/dev/null || true; fi
    done
  fi
  if [ -n "$pid_openbox" ]; then
    kill "$pid_openbox" 2>/dev/null || true
    wait "$pid_openbox" 2>/dev/null || true
  fi
  if [ -n "$pid_xvfb" ]; then
    kill "$pid_xvfb" 2>/dev/null || true
    wait "$pid_xvfb" 2>/dev/null || true
  fi
}
trap termina EXIT

# Waits (up to $1 tenths of a second) until the command "$2..." succeeds.
espera() {
  local decimas=$1; shift
  local i
  for ((i = 0; i < decimas; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The X server picks a free display and says which once it accepts clients.
: > "$trabajo/pantalla"
Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp 9>"$trabajo/pantalla" >/dev/null 2>&1 &
pid_xvfb=$!
espera 200 test -s "$trabajo/pantalla" || { echo "Xvfb no arrancó" >&2; exit 1; }
export DISPLAY=":$(tr -dc '0-9' < "$trabajo/pantalla")"
# A window manager, so that the active window has the keyboard.
openbox >/dev/null 2>&1 &
pid_openbox=$!
hay_gestor() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
espera 200 hay_gestor || { echo "openbox no arrancó" >&2; exit 1; }

export WINEPREFIX="$trabajo/prefijo" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko installers: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM

# A wineserver of this prefix, started here so that its pid is known; the
# clients find it by its socket, which is waited for.
"$WINESERVER" -f -p >/dev/null 2>&1 &
pid_servidor=$!
# shellcheck disable=SC2046
servidor="$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))"
# (/tmp/.wine-UID, or a private /tmp/wine-XXXXXX, depending on the user)
hay_socket() { compgen -G "/tmp/.wine-$(id -u)/$servidor/socket" >/dev/null \
               || compgen -G "/tmp/wine-*/$servidor/socket" >/dev/null; }
espera 300 hay_socket || { echo "wineserver no arrancó" >&2; exit 1; }
t0=$SECONDS
timeout 600 "$WINE" wineboot --init >/dev/null 2>&1 || { echo "wineboot falló" >&2; exit 1; }
echo "== Wine listo en $((SECONDS - t0)) s ($DISPLAY)"

# Runs a Windows program with a time limit; stdout to $1, stderr to $2.
corre_win() {
  local out=$1 err=$2; shift 2
  timeout 300 "$WINE" "$@" >"$out" 2>"$err"
}

# ----------------------------------------------------- rules' GoogleTest
echo "== Pruebas de las reglas (GoogleTest) bajo Wine"
# (the compiler's DLLs it needs are those of the zip)
if ! (cd "$raiz/examples" && WINEPATH="Z:${carpeta_zip//\//\\}" \
      timeout 600 "$WINE" "$obra/tests/pruebas_reglas.exe" --gtest_brief=1 \
      >"$salidas/gtest.txt" 2>&1); then
  tail -n 60 "$salidas/gtest.txt"
  falla "pruebas_reglas.exe"
else
  tail -n 3 "$salidas/gtest.txt"
fi

# ------------------------------------- exports over a read-only file
# The real write of the windows' exports (tests/results/escribe_exportado): a
# CSV and a PNG over a file with the read-only attribute are refused with the
# system's cause, and the old file stays as it was with nothing beside it.
echo "== Exportes sobre un archivo de solo lectura bajo Wine"
mkdir -p "$salidas/solo-lectura"
for tipo in csv png; do
  archivo="$salidas/solo-lectura/exporte.$tipo"
  printf 'anterior' >"$archivo"
  nombre_win="Z:${archivo//\//\\}"
  corre_win "$salidas/attrib.out" "$salidas/attrib.err" cmd /c attrib +r "$nombre_win" \
    || falla "attrib +r $nombre_win: $(cat "$salidas/attrib.err")"
  estado=0
  WINEPATH="Z:${carpeta_zip//\//\\}" corre_win "$salidas/exporte-$tipo.out" "$salidas/exporte-$tipo.err" \
    "$obra/tests/results/escribe_exportado.exe" "$tipo" "$nombre_win" || estado=$?
  mensaje="$(tr -d '\r' <"$salidas/exporte-$tipo.err" | grep -v '^[0-9a-f]*:\(fixme\|err\|warn\):' || true)"
  [ "$estado" = 1 ] || falla "$tipo sobre un archivo de solo lectura: estado $estado ($mensaje)"
  case "$mensaje" in
    "No se pudo escribir el archivo '$nombre_win': "*[Dd]enied*.) echo "  $tipo: $mensaje" ;;
    *) falla "$tipo sobre un archivo de solo lectura: mensaje '$mensaje'" ;;
  esac
  [ "$(cat "$archivo")" = anterior ] || falla "$tipo sobre un archivo de solo lectura: cambió el archivo"
  corre_win "$salidas/attrib.out" "$salidas/attrib.err" cmd /c attrib -r "$nombre_win" || true
done
[ "$(ls -A "$salidas/solo-lectura" | tr '\n' ' ')" = "exporte.csv exporte.png " ] \
  || falla "exportes sobre un archivo de solo lectura: quedó $(ls -A "$salidas/solo-lectura")"

# --------------------------------------------- the command-line modes
echo "== --informe e --imprimir: Windows frente a Linux"
estudios=("$raiz/examples/ejemplo.w06" "$raiz/tests/printing/datos/k10n10.w06")
for estudio in "${estudios[@]}"; do
  base=$(basename "$estudio" .w06)
  # The report goes to the console as text: CR LF on Windows.
  LC_ALL=C "$linux" --informe "$estudio" >"$salidas/$base.linux.txt"
  if corre_win "$salidas/$base.win.crlf" "$salidas/$base.win.err" "$programa" --informe "$estudio"; then
    tr -d '\r' <"$salidas/$base.win.crlf" >"$salidas/$base.win.txt"
    cmp -s "$salidas/$base.linux.txt" "$salidas/$base.win.txt" \
      || { diff "$salidas/$base.linux.txt" "$salidas/$base.win.txt" | head -n 20 || true
           falla "--informe $base difiere"; }
    [ -s "$salidas/$base.win.txt" ] || falla "--informe $base: sin salida"
  else
    falla "--informe $base: estado $? ($(head -c 300 "$salidas/$base.win.err"))"
  fi
  for pagina in informacion resultados; do
    for formato in deskjet laser; do
      nombre="$base-$pagina-$formato"
      LC_ALL=C QT_QPA_PLATFORM=offscreen "$linux" --imprimir "$pagina" --formato "$formato" \
        --pdf "$salidas/$nombre.linux.pdf" "$estudio" >/dev/null
      if corre_win "$salidas/$nombre.out" "$salidas/$nombre.err" "$programa" --imprimir "$pagina" \
           --formato "$formato" --pdf "$salidas/$nombre.win.pdf" "$estudio"; then
        # The page's lines in order. pdftotext separates blocks of text by an
        # empty line where it sees a gap; the gaps it sees depend on fractions
        # of a point, which differ between the two systems' font metrics, so
        # empty lines are left out of the comparison.
        pdftotext "$salidas/$nombre.linux.pdf" - | grep -v '^$' >"$salidas/$nombre.linux.txt" || true
        pdftotext "$salidas/$nombre.win.pdf" - | grep -v '^$' >"$salidas/$nombre.win.txt" || true
        [ -s "$salidas/$nombre.win.txt" ] || falla "--imprimir $nombre: la página no tiene texto"
        [ "$(pdfinfo "$salidas/$nombre.win.pdf" | sed -n 's/^Pages: *//p')" = 1 ] \
          || falla "--imprimir $nombre: no es un PDF de una página"
        cmp -s "$salidas/$nombre.linux.txt" "$salidas/$nombre.win.txt" \
          || { diff "$salidas/$nombre.linux.txt" "$salidas/$nombre.win.txt" | head -n 20 || true
               falla "--imprimir $nombre: el texto de la página difiere"; }
      else
        falla "--imprimir $nombre: estado $? ($(head -c 300 "$salidas/$nombre.err"))"
      fi
    done
  done
done

# ------------------------------------------------ the desktop program
echo "== El programa con ventanas bajo Wine"
titulo="Estabilidad Análitica para Muestras Independientes"
# A study whose name has accents and a character outside Windows-1252.
estudio_win="$trabajo/Valoración ñandú Ω.w06"
cp "$raiz/examples/ejemplo.w06" "$estudio_win"
touch -d '2001-01-01 00:00' "$estudio_win"
ruta_win="Z:${estudio_win//\//\\}"

ventana_principal() { xdotool search --onlyvisible --name "^${titulo}\$" 2>/dev/null | head -n 1; }
hay_ventana() { [ -n "$(ventana_principal)" ]; }
sin_ventana() { [ -z "$(ventana_principal)" ]; }
activa_w() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$(ventana_principal)" ]; }
sigue() { kill -0 "$1" 2>/dev/null; }
termino() { ! sigue "$1"; }
captura() { import -window root "$salidas/$1.png" 2>/dev/null || true; }
tecla() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

"$WINE" "$programa" "$ruta_win" >"$salidas/ventanas.out" 2>&1 &
pid_programa=$!
if ! espera 900 hay_ventana; then
  captura sin-ventana
  falla "no apareció la ventana principal '$titulo'"
  kill "$pid_programa" 2>/dev/null || true
else
  w=$(ventana_principal)
  [ "$(xdotool getwindowname "$w")" = "$titulo" ] || falla "título: '$(xdotool getwindowname "$w")'"
  # The keys go to the active window: the main one (the splash window takes no focus).
  activa() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ]; }
  espera 100 activa || xdotool windowactivate --sync "$w" 2>/dev/null || true
  captura abierto
  # Guardar writes the study opened from the command line: the same bytes.
  # The study window opens on its first page with the focus in the method:
  # back to the tab bar, over to "Captura Datos", into the grid, Ctrl+G.
  for k in shift+Tab Right Tab ctrl+g; do tecla "$k"; done
  if espera 150 test "$estudio_win" -nt "$raiz/examples/ejemplo.w06"; then
    cmp -s "$estudio_win" "$raiz/examples/ejemplo.w06" || falla "Guardar no escribió los mismos bytes"
  else
    captura sin-guardar
    falla "Guardar no escribió el estudio abierto"
  fi
  # Imprimir > Lasser > Aceptar with no printer installed (none in this
  # prefix): the program says so and offers the page as a PDF; Sí, a name in
  # the file dialog, and the page is written there.
  pdf_sin_impresora="$salidas/sin-impresora.pdf"
  rm -f "$pdf_sin_impresora"
  tecla alt+a
  tecla i
  tecla Return
  sleep 1
  tecla Return            # Aceptar of the print dialog
  sleep 1
  captura sin-impresora
  tecla Return            # Sí: save the page as a PDF
  dialogo_pdf() { xdotool search --onlyvisible --name '^Guardar como PDF$' 2>/dev/null | head -n 1; }
  hay_dialogo_pdf() { [ -n "$(dialogo_pdf)" ]; }
  espera 300 hay_dialogo_pdf || falla "sin impresora: no apareció el diálogo para guardar el PDF"
  sleep 1
  xdotool windowactivate --sync "$(dialogo_pdf)" 2>/dev/null || true
  captura dialogo-pdf
  tecla ctrl+a
  xdotool type --delay 30 "Z:${pdf_sin_impresora//\//\\}"
  sleep 0.5
  tecla Return
  if espera 200 test -s "$pdf_sin_impresora"; then
    [ "$(pdfinfo "$pdf_sin_impresora" 2>/dev/null | sed -n 's/^Pages: *//p')" = 1 ] \
      || falla "sin impresora: el PDF no es de una página"
  else
    captura sin-impresora-sin-pdf
    falla "sin impresora: no se ofreció ni se escribió el PDF"
  fi
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  # Salir (Archivo > Salir) ends the program with status 0, even with the
  # help window open.
  ventanas() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }
  antes_ayuda=$(ventanas)
  tecla F1
  mas_ventanas() { [ "$(ventanas)" -gt "$antes_ayuda" ]; }
  espera 150 mas_ventanas || falla "F1 no abrió la ventana de ayuda"
  captura ayuda
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  tecla alt+a
  tecla s
  if espera 300 termino "$pid_programa"; then
    estado=0
    wait "$pid_programa" || estado=$?
    [ "$estado" -eq 0 ] || falla "Salir: estado de salida $estado"
  else
    captura sin-salir
    falla "Salir no terminó el programa"
    kill "$pid_programa" 2>/dev/null || true
  fi
fi

# ----------------------------------------------- 150 % on a 1920 x 1080 screen
echo "== A 150 % (LogPixels 144) en una pantalla de 1920 x 1080"
# Every top-level window opened inside the screen, and the child windows
# (captured for a look) inside the main window.
# (xwininfo's absolute position: xdotool's adds the window manager's frame
# to a framed window's place once more.)
fuera_de_pantalla() {
  local v g x y ancho alto
  for v in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    g="$(xwininfo -id "$v" 2>/dev/null)" || continue
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$g")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$g")
    ancho=$(sed -n 's/^ *Width: *//p' <<<"$g")
    alto=$(sed -n 's/^ *Height: *//p' <<<"$g")
    [ -n "$x" ] && [ -n "$y" ] && [ -n "$ancho" ] && [ -n "$alto" ] || continue
    [ "$ancho" -le 1 ] && continue
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + ancho)) -gt 1920 ] || [ $((y + alto)) -gt 1080 ]; then
      echo "'$(xdotool getwindowname "$v" 2>/dev/null)' ${ancho}x${alto}+${x}+${y}"
    fi
  done
}
hay_titulo() { [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)" ]; }
revisa_150() {  # name of the step [, title of the top-level window it opens]
  local fuera
  if [ -n "${2:-}" ] && ! espera 100 hay_titulo "$2"; then
    captura "150-$1-sin-ventana"
    falla "a 150 %, $1: no apareció la ventana '$2'"
  fi
  captura "150-$1"
  fuera="$(fuera_de_pantalla)"
  [ -z "$fuera" ] || falla "a 150 %, $1: ventana fuera de la pantalla: $fuera"
}
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 \
  || falla "no se pudo poner LogPixels 144"
estudio_150="$trabajo/escala.w06"
cp "$raiz/examples/ejemplo.w06" "$estudio_150"
"$WINE" "$programa" "Z:${estudio_150//\//\\}" >"$salidas/escala.out" 2>&1 &
pid_escala=$!
if ! espera 900 hay_ventana; then
  captura 150-sin-ventana
  falla "a 150 %: no apareció la ventana principal"
  kill "$pid_escala" 2>/dev/null || true
else
  w=$(ventana_principal)
  sleep 4   # the splash window closes 3 s after the main window is first active
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  revisa_150 estudio
  for k in shift+Tab Right Tab; do tecla "$k"; done
  # Cálculos: Intervalo de Confianza, Análisis ampliado..., Informe.
  tecla alt+c; tecla Return; sleep 1; revisa_150 resultados
  tecla alt+c; tecla Down; tecla Return; sleep 2; revisa_150 analisis
  tecla alt+c; tecla Down; tecla Down; tecla Return; sleep 1; revisa_150 informe
  tecla alt+a; tecla r; sleep 1; revisa_150 auditoria
  tecla alt+y; tecla l; sleep 3; revisa_150 calificacion
  tecla alt+y; tecla a; sleep 1; revisa_150 acerca 'Acerca de'; tecla Escape
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  tecla alt+v; tecla c; sleep 1; revisa_150 cascada
  # Imprimir > Lasser: the dialog of what to print.
  tecla alt+a; tecla i; tecla Return; sleep 1; revisa_150 imprimir opciones; tecla Escape
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  tecla alt+a; tecla s
  sleep 1
  # A question left open (nothing was changed, so none is expected) is answered No.
  espera 100 termino "$pid_escala" || { captura 150-sin-salir; tecla n; }
  espera 300 termino "$pid_escala" || { falla "a 150 %: Salir no terminó el programa"; kill "$pid_escala" 2>/dev/null || true; }
fi
"$WINE" reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true

# ------------------------------------------------------ the console twin
echo "== La consola: estabilidad.com"
ruta_zip_win="Z:${carpeta_zip//\//\\}"
ejemplo_win="Z:${raiz//\//\\}\\examples\\ejemplo.w06"
# cmd picks estabilidad.com for the bare name, waits for it and keeps its status.
estado=0
corre_win "$salidas/version.out" "$salidas/version.err" cmd /c "cd /d $ruta_zip_win && estabilidad --version" \
  || estado=$?
tr -d '\r' <"$salidas/version.out" | grep -x >/dev/null "estabilidad [0-9.]* (.*)" \
  || falla "estabilidad --version en la consola: '$(head -c 200 "$salidas/version.out")' (estado $estado)"
estado=0
corre_win "$salidas/uso.out" "$salidas/uso.err" cmd /c "cd /d $ruta_zip_win && estabilidad --nada" || estado=$?
[ "$estado" -eq 2 ] || falla "un error de uso en la consola dejó el estado $estado (se esperaba 2)"
estado=0
corre_win "$salidas/consola-informe.out" "$salidas/consola-informe.err" \
  cmd /c "cd /d $ruta_zip_win && estabilidad --informe $ejemplo_win" || estado=$?
tr -d '\r' <"$salidas/consola-informe.out" | cmp -s - "$salidas/ejemplo.linux.txt" \
  || falla "el informe por estabilidad.com difiere del de Linux (estado $estado)"

# ------------------------------------------------------- the audit trail
echo "== El registro de auditoría bajo Wine"
# The desktop program above opened and saved a study: its trail names the
# Windows user and computer (as cmd knows them), every event chains to the one
# before, and --auditoria checks the study against it.
traza_win="$estudio_win.auditoria"
corre_win "$salidas/usuario.out" "$salidas/usuario.err" cmd /c echo %USERNAME% || true
corre_win "$salidas/equipo.out" "$salidas/equipo.err" cmd /c echo %COMPUTERNAME% || true
usuario_win="$(tr -d '\r\n' <"$salidas/usuario.out")"
equipo_win="$(tr -d '\r\n' <"$salidas/equipo.out")"
if [ ! -s "$traza_win" ]; then
  falla "el estudio guardado bajo Wine no tiene registro de auditoría"
else
  python3 - "$traza_win" "$usuario_win" "$equipo_win" >"$salidas/traza.txt" 2>&1 <<'PY' \
    || { cat "$salidas/traza.txt"; falla "el registro de auditoría escrito bajo Wine"; }
import json, sys
ruta, usuario, equipo = sys.argv[1:4]
eventos = [json.loads(l) for l in open(ruta, encoding="utf-8")]
acciones = [e["accion"] for e in eventos]
assert usuario and equipo, "cmd no dio usuario (%r) o equipo (%r)" % (usuario, equipo)
assert any(a.startswith("abierto") for a in acciones) and "guardado" in acciones, acciones
for e in eventos:
    assert e["usuario"] == usuario, "usuario %r, Windows dice %r" % (e["usuario"], usuario)
    assert e["equipo"].lower() == equipo.lower(), "equipo %r, Windows dice %r" % (e["equipo"], equipo)
    assert e["local"][-6] in "+-" and e["utc"].endswith("Z"), (e["utc"], e["local"])
    assert len(e["programa_sha256"]) == 64, e["programa_sha256"]
print(len(eventos), "eventos de", usuario, "en", equipo)
PY
  estado=0
  corre_win "$salidas/auditoria.out" "$salidas/auditoria.err" "$programa" --auditoria "$ruta_win" || estado=$?
  [ "$estado" -eq 0 ] || falla "--auditoria bajo Wine: estado $estado ($(head -c 300 "$salidas/auditoria.err"))"
  tr -d '\r' <"$salidas/auditoria.out" | grep -F >/dev/null "$usuario_win" \
    || falla "--auditoria bajo Wine no nombra al usuario $usuario_win"
  # A study changed behind the program's back no longer matches its trail.
  cp "$estudio_win" "$salidas/estudio-intacto.w06"
  printf 'x' >>"$estudio_win"
  estado=0
  corre_win "$salidas/auditoria-cambiado.out" "$salidas/auditoria-cambiado.err" "$programa" --auditoria "$ruta_win" \
    || estado=$?
  [ "$estado" -eq 1 ] || falla "--auditoria bajo Wine sobre un estudio cambiado: estado $estado (se esperaba 1)"
  cp "$salidas/estudio-intacto.w06" "$estudio_win"
fi

# ------------------------------------------------------- the qualification
echo "== La calificación de la instalación bajo Wine"
# On the unpacked zip, as a lab would run it after installing: everything
# passes and nothing is written into the program's folder.
antes_calificacion="$(cd "$carpeta_zip" && find . -type f -printf '%p %s %T@\n' | LC_ALL=C sort)"
estado=0
corre_win "$salidas/calificacion.out" "$salidas/calificacion.err" \
  cmd /c "cd /d $ruta_zip_win && estabilidad --calificacion --pdf Z:${salidas//\//\\}\\calificacion.pdf" \
  || estado=$?
tr -d '\r' <"$salidas/calificacion.out" >"$salidas/calificacion.txt"
if [ "$estado" -ne 0 ] || ! grep -x >/dev/null 'DICTAMEN: PASA' "$salidas/calificacion.txt"; then
  grep -E '^(FALLA|Error|Faltan|Modificados|Sobran|IQ|OQ)' "$salidas/calificacion.txt" | head -n 20 || true
  falla "--calificacion en el zip: estado $estado ($(head -c 300 "$salidas/calificacion.err"))"
fi
grep -x >/dev/null 'Sobran: ninguno' "$salidas/calificacion.txt" || falla "--calificacion: sobran archivos en el zip"
# The programs' and the manifest's SHA-256 that the report prints are the
# ones published beside the zip.
publicadas="$raiz/dist/estabilidad-windows-x64.huellas.sha256"
[ "$(wc -l <"$publicadas")" -eq 3 ] || falla "$publicadas no tiene las tres huellas"
while read -r huella nombre; do
  grep -x >/dev/null "SHA-256 de $nombre: $huella" "$salidas/calificacion.txt" \
    || falla "--calificacion: la huella de $nombre no es la publicada"
done <"$publicadas"
pdftotext "$salidas/calificacion.pdf" - 2>/dev/null | grep >/dev/null 'DICTAMEN: PASA' \
  || falla "--calificacion: el PDF no dice DICTAMEN: PASA"
[ "$(cd "$carpeta_zip" && find . -type f -printf '%p %s %T@\n' | LC_ALL=C sort)" = "$antes_calificacion" ] \
  || falla "--calificacion escribió en la carpeta del programa"

# ---------------------------------------------------------- the installer
echo "== El instalador: instalación silenciosa, asociación y desinstalación"
instalador="$(find "$raiz/dist" -maxdepth 1 -name 'estabilidad-*-instalador.exe' | head -n 1)"
c_drive="$WINEPREFIX/drive_c"
usuario_wine="$(ls "$c_drive/users" | grep -vx Public | head -n 1)"
dir_usuario="$c_drive/users/$usuario_wine/AppData/Local/Programs/Estabilidad"
dir_todos="$c_drive/Program Files/Estabilidad"
clave_desinstalar='Software\Microsoft\Windows\CurrentVersion\Uninstall\Estabilidad'
hay_clave() { "$WINE" reg query "$1" "${@:2}" >/dev/null 2>&1; }
valor_clave() { "$WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }
# A silent uninstaller copies itself elsewhere and returns at once: wait
# until the folder holds no program.
sin_programa() { [ ! -e "$1/estabilidad.exe" ] && [ ! -e "$1/desinstalar.exe" ]; }
if [ -z "$instalador" ]; then
  falla "no se construyó el instalador"
else
  # For this user only.
  corre_win "$salidas/inst-usuario.out" "$salidas/inst-usuario.err" "$instalador" /S /USUARIO \
    || falla "la instalación silenciosa para el usuario terminó con estado $?"
  for f in estabilidad.exe estabilidad.com desinstalar.exe ayuda/contenido.html platforms/qwindows.dll \
           manifiesto.sha256; do
    [ -f "$dir_usuario/$f" ] || falla "instalación para el usuario: falta $f"
  done
  # The installed folder qualifies too, the uninstaller named apart.
  estado=0
  corre_win "$salidas/calificacion-inst.out" "$salidas/calificacion-inst.err" \
    "$dir_usuario/estabilidad.exe" --calificacion || estado=$?
  tr -d '\r' <"$salidas/calificacion-inst.out" >"$salidas/calificacion-inst.txt"
  [ "$estado" -eq 0 ] && grep -x >/dev/null 'DICTAMEN: PASA' "$salidas/calificacion-inst.txt" \
    || falla "--calificacion en la instalación: estado $estado ($(grep -E '^(Error|Faltan|Modificados|Sobran)' "$salidas/calificacion-inst.txt" | tr '\n' ' '))"
  grep -x >/dev/null 'Escritos por el instalador: desinstalar.exe' "$salidas/calificacion-inst.txt" \
    || falla "--calificacion en la instalación no nombra el desinstalador"
  [ "$(valor_clave "HKCU\\$clave_desinstalar" DisplayVersion)" = "$(sed -n 's/^project(estabilidad VERSION \([0-9.]*\).*/\1/p' "$raiz/CMakeLists.txt")" ] \
    || falla "Aplicaciones y características: sin la versión"
  [ -n "$(valor_clave "HKCU\\$clave_desinstalar" Publisher)" ] || falla "Aplicaciones y características: sin editor"
  [ -n "$(valor_clave "HKCU\\$clave_desinstalar" EstimatedSize)" ] || falla "Aplicaciones y características: sin tamaño"
  [ "$(valor_clave 'HKCU\Software\Classes\.w06' '(Default)')" = Estabilidad.Estudio ] \
    || [ "$(valor_clave 'HKCU\Software\Classes\.w06' '')" = Estabilidad.Estudio ] \
    || hay_clave 'HKCU\Software\Classes\.w06' /ve \
    || falla "la asociación de .w06 (usuario) no está"
  hay_clave 'HKCU\Software\Classes\Estabilidad.Estudio\shell\open\command' \
    || falla "la orden de abrir de los estudios (usuario) no está"
  find "$c_drive/users/$usuario_wine" -name 'Estabilidad analítica.lnk' | grep >/dev/null . \
    || falla "no está el acceso del menú Inicio (usuario)"
  # What is the user's stays: a study saved in the program's folder.
  cp "$raiz/examples/ejemplo.w06" "$dir_usuario/mio.w06"
  corre_win "$salidas/desinst-usuario.out" "$salidas/desinst-usuario.err" "$dir_usuario/desinstalar.exe" /S \
    || falla "la desinstalación silenciosa (usuario) terminó con estado $?"
  espera 300 sin_programa "$dir_usuario" || falla "la desinstalación (usuario) dejó el programa"
  [ -f "$dir_usuario/mio.w06" ] || falla "la desinstalación (usuario) borró un estudio del usuario"
  [ "$(find "$dir_usuario" -type f | wc -l)" -eq 1 ] \
    || falla "la desinstalación (usuario) dejó archivos: $(find "$dir_usuario" -type f | head -n 5 | tr '\n' ' ')"
  hay_clave "HKCU\\$clave_desinstalar" && falla "la desinstalación (usuario) dejó su entrada"
  hay_clave 'HKCU\Software\Classes\Estabilidad.Estudio' && falla "la desinstalación (usuario) dejó la asociación"

  # For every user of the PC; Wine's start reads the machine's associations.
  corre_win "$salidas/inst-todos.out" "$salidas/inst-todos.err" "$instalador" /S /TODOS \
    || falla "la instalación silenciosa para todos terminó con estado $?"
  [ -f "$dir_todos/estabilidad.exe" ] || falla "instalación para todos: falta estabilidad.exe"
  hay_clave "HKLM\\$clave_desinstalar" || falla "instalación para todos: sin entrada en Aplicaciones"
  hay_clave 'HKLM\Software\Classes\Estabilidad.Estudio\shell\open\command' \
    || falla "la asociación de .w06 (todos) no está"
  # A double click on a study whose path has blanks and accents opens it.
  carpeta_doble="$trabajo/Estudios del área"
  mkdir -p "$carpeta_doble"
  estudio_doble="$carpeta_doble/Valoración inicial.w06"
  cp "$raiz/examples/ejemplo.w06" "$estudio_doble"
  touch -d '2001-01-01 00:00' "$estudio_doble"
  "$WINE" start /unix "$estudio_doble" >"$salidas/asociacion.out" 2>&1 &
  if ! espera 900 hay_ventana; then
    captura asociacion-sin-ventana
    falla "abrir un estudio por la asociación no mostró el programa"
  else
    w=$(ventana_principal)
    # The splash window closes 3 s after the main window first becomes
    # active; keys typed before then may not reach the study window.
    sleep 4
    espera 100 activa_w || xdotool windowactivate --sync "$w" 2>/dev/null || true
    captura asociacion
    for k in shift+Tab Right Tab ctrl+g; do tecla "$k"; done
    if espera 150 test "$estudio_doble" -nt "$raiz/examples/ejemplo.w06"; then
      cmp -s "$estudio_doble" "$raiz/examples/ejemplo.w06" || falla "asociación: Guardar no escribió los mismos bytes"
    else
      captura asociacion-sin-guardar
      falla "el programa abierto por la asociación no tenía el estudio"
    fi
    tecla alt+a
    tecla s
    espera 300 sin_ventana || falla "Salir no cerró el programa abierto por la asociación"
  fi
  cp "$raiz/examples/ejemplo.w06" "$dir_todos/mio.w06"
  corre_win "$salidas/desinst-todos.out" "$salidas/desinst-todos.err" "$dir_todos/desinstalar.exe" /S \
    || falla "la desinstalación silenciosa (todos) terminó con estado $?"
  espera 300 sin_programa "$dir_todos" || falla "la desinstalación (todos) dejó el programa"
  [ -f "$dir_todos/mio.w06" ] || falla "la desinstalación (todos) borró un estudio del usuario"
  [ "$(find "$dir_todos" -type f | wc -l)" -eq 1 ] || falla "la desinstalación (todos) dejó archivos"
  hay_clave "HKLM\\$clave_desinstalar" && falla "la desinstalación (todos) dejó su entrada"
  hay_clave 'HKLM\Software\Classes\Estabilidad.Estudio' && falla "la desinstalación (todos) dejó la asociación"
  find "$c_drive" -name 'Estabilidad analítica.lnk' | grep >/dev/null . && falla "la desinstalación dejó el acceso del menú"
fi

echo "== Etapa de Windows: $((SECONDS - inicio)) s, $fallos fallo(s)"
[ "$fallos" -eq 0 ]
