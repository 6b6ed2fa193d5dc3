#!/usr/bin/env bash
# Builds the program for Windows (x86-64) from Debian 12 with MinGW-w64 and
# assembles dist/estabilidad-windows-x64.zip and the installer
# dist/estabilidad-<version>-instalador.exe, with
# dist/estabilidad-windows-x64.huellas.sha256 (the programs' and the
# manifest's SHA-256, to publish with them).
#
#   scripts/windows.sh            Qt (once), program, tests, the zip and the installer
#   scripts/windows.sh qt         only Qt for Windows (into the cache)
#   scripts/windows.sh programa   Qt (once), program and tests, no zip
#   scripts/windows.sh paquetes   only the packages the others need
#
# Qt for Windows is built once from Debian's own source of qtbase into a cache
# folder outside the clone, keyed by the Qt version:
#   ${ESTAB_CACHE:-$HOME/.cache/estabilidad}/qt-<version>-mingw
# A finished build is marked by the file "terminado", written last; a folder
# without it is an unfinished build and is resumed (Ninja keeps what is done).
#
# Environment: ESTAB_CACHE (cache root), ESTAB_WIN_BUILD (program build folder,
# default build-windows), ESTAB_JOBS (parallel jobs, default all cores),
# ESTAB_QT_OPTIMIZACION (Qt's optimisation level, default -O2).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cd "$raiz"

QT_VERSION=6.4.2
TRIPLETE=x86_64-w64-mingw32
cache_raiz="${ESTAB_CACHE:-$HOME/.cache/estabilidad}"
# Qt's optimisation (ESTAB_QT_OPTIMIZACION, default -O2). Another level is
# built into a cache folder of its own, e.g. qt-6.4.2-mingw-O1.
qt_optimizacion="${ESTAB_QT_OPTIMIZACION:--O2}"
case "$qt_optimizacion" in
  -O0|-O1|-O2|-Os) ;;
  *) echo "ESTAB_QT_OPTIMIZACION: use -O0, -O1, -O2 o -Os" >&2; exit 2 ;;
esac
qt_cache="$cache_raiz/qt-$QT_VERSION-mingw"
[ "$qt_optimizacion" = -O2 ] || qt_cache="$qt_cache$qt_optimizacion"
qt_prefijo="$qt_cache/prefijo"
qt_sello="$qt_cache/terminado"
obra="${ESTAB_WIN_BUILD:-$raiz/build-windows}"
trabajos="${ESTAB_JOBS:-$(nproc)}"
modo="${1:-todo}"

aviso() { printf '[windows] %s\n' "$*" >&2; }

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi

# ---------------------------------------------------------------- packages
paquetes_windows=(g++-mingw-w64-x86-64-posix wine64 dpkg-dev ninja-build python3 nsis icoutils
                  cmake googletest libboost-math-dev nlohmann-json3-dev qt6-base-dev qt6-base-dev-tools
                  qt6-translations-l10n poppler-utils xvfb xauth openbox x11-utils
                  xdotool unzip)
instala_paquetes() {
  local faltan=() p
  for p in "${paquetes_windows[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
  done
  if [ ${#faltan[@]} -gt 0 ]; then
    aviso "instalando: ${faltan[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${faltan[@]}"
  fi
}

# ------------------------------------------------------- toolchain file
# Written into the cache (Qt's own toolchain file refers to it by path).
escribe_toolchain() {
  mkdir -p "$qt_cache"
  local destino="$qt_cache/mingw-w64.cmake" tmp
  tmp="$(mktemp "$qt_cache/.toolchain.XXXXXX")"
  cat > "$tmp" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $TRIPLETE-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLETE-g++-posix)
set(CMAKE_RC_COMPILER $TRIPLETE-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLETE)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
  if [ -f "$destino" ] && cmp -s "$tmp" "$destino"; then rm -f "$tmp"; else mv -f "$tmp" "$destino"; fi
  TOOLCHAIN="$destino"
}

# ------------------------------------------------------------ Qt source
# apt-get source needs a deb-src entry; it goes into a sources list of our own,
# with its own lists folder, so the machine's apt configuration is untouched.
fuente_qt() {
  local fuentes="$qt_cache/fuente"
  local dir
  dir="$(find "$fuentes" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" 2>/dev/null | head -n1 || true)"
  if [ -n "$dir" ] && [ -f "$fuentes/completa" ]; then QT_FUENTE="$dir"; return; fi
  rm -rf "$fuentes"
  mkdir -p "$fuentes/apt/lists/partial" "$fuentes/apt/archives/partial"
  local suite
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat > "$fuentes/apt/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $suite-security main
EOF
  local opciones=(-o "Dir::Etc::SourceList=$fuentes/apt/sources.list"
                  -o "Dir::Etc::SourceParts=/nonexistent"
                  -o "Dir::State::Lists=$fuentes/apt/lists"
                  -o "Dir::Cache::Archives=$fuentes/apt/archives"
                  -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
                  -o "APT::Sandbox::User=root")
  # The same Debian revision as the host Qt whose moc, rcc and uic are used.
  local revision
  revision="$(dpkg-query -W -f='${source:Version}' qt6-base-dev)"
  case "$revision" in
    "$QT_VERSION"*) ;;
    *) aviso "qt6-base-dev es $revision; hace falta Qt $QT_VERSION"; exit 1 ;;
  esac
  aviso "descargando la fuente de qt6-base $revision"
  apt-get "${opciones[@]}" update -qq
  (cd "$fuentes" && apt-get "${opciones[@]}" source -qq "qt6-base=$revision")
  dir="$(find "$fuentes" -maxdepth 1 -type d -name "qt6-base-$QT_VERSION*" | head -n1)"
  [ -n "$dir" ] && [ -f "$dir/CMakeLists.txt" ] || { aviso "no se pudo desempaquetar qt6-base"; exit 1; }
  touch "$fuentes/completa"
  QT_FUENTE="$dir"
}

# Two fixes to Debian's qtbase 6.4.2 for this configuration, both idempotent:
# - Direct2D off (its platform plugin is not built): QtGui builds and uses its
#   DirectWrite font engine and font database only when both DirectWrite and
#   Direct2D are on, but QtPrintSupport and the Windows platform plugin ask
#   for DirectWrite alone, and then fail to link. They are made to ask what
#   QtGui asks, so the program draws with QtGui's GDI font engine throughout.
# - OpenGL off: the Windows platform plugin's window code still asks for the
#   dynamic OpenGL loader (on by default on Windows) without asking for OpenGL.
parchea_qt() {
  /usr/bin/python3 - "$QT_FUENTE" <<'PY'
import re, sys
raiz = sys.argv[1]
arreglos = [
    ("src/printsupport/platform/windows/qprintengine_win.cpp",
     r"^#if QT_CONFIG\((directwrite3?)\)$", r"#if QT_CONFIG(\1) && QT_CONFIG(direct2d)", "QT_CONFIG(direct2d)"),
    ("src/plugins/platforms/windows/qwindowsintegration.cpp",
     r"^#if QT_CONFIG\((directwrite3?)\)$", r"#if QT_CONFIG(\1) && QT_CONFIG(direct2d)", "QT_CONFIG(direct2d)"),
    ("src/plugins/platforms/windows/qwindowswindow.cpp",
     r"^#if QT_CONFIG\(dynamicgl\)$", r"#if QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)",
     "QT_CONFIG(dynamicgl) && QT_CONFIG(opengl)"),
]
for ruta, patron, reemplazo, senal in arreglos:
    ruta = raiz + "/" + ruta
    texto = open(ruta, encoding="utf-8").read()
    nuevo = re.sub(patron, reemplazo, texto, flags=re.M)
    if senal not in nuevo:
        sys.exit("qtbase: no se encontró lo que hay que arreglar en " + ruta)
    if nuevo != texto:
        open(ruta, "w", encoding="utf-8").write(nuevo)
PY
}

# Copies Ninja's output to a log and, once a minute, says how far the build
# is ("[hechos/total]") and about how long is left at the pace so far.
avance_ninja() {
  local registro="$1" que="$2" linea hechos=0 total=0 inicio=$SECONDS ultimo=$SECONDS
  : >"$registro"
  while IFS= read -r linea; do
    printf '%s\n' "$linea" >>"$registro"
    if [[ "$linea" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      hechos=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    fi
    if (( SECONDS - ultimo >= 60 && hechos > 0 && total > 0 )); then
      ultimo=$SECONDS
      local pasado=$(( SECONDS - inicio ))
      local resta=$(( pasado * (total - hechos) / hechos ))
      aviso "$que: $hechos de $total pasos ($(( 100 * hechos / total )) %), $(( pasado / 60 )) min; quedan unos $(( (resta + 59) / 60 )) min"
    fi
  done
}

# ------------------------------------------------------------ Qt build
construye_qt() {
  if [ -f "$qt_sello" ] && [ -f "$qt_prefijo/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    escribe_toolchain
    aviso "Qt $QT_VERSION para Windows ya está en $qt_prefijo"
    return
  fi
  rm -f "$qt_sello"
  escribe_toolchain
  fuente_qt
  parchea_qt
  local obra_qt="$qt_cache/obra" inicio=$SECONDS
  # (no compiler cache: Qt is built once per machine, and a launcher that
  # appears between two runs would make a resumed build start over)
  local lanzador=(-DQT_USE_CCACHE=OFF)
  aviso "configurando Qt $QT_VERSION para Windows (solo la primera vez en esta máquina)"
  cmake -G Ninja -S "$QT_FUENTE" -B "$obra_qt" \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefijo" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$qt_optimizacion -DNDEBUG -Wa,-mbig-obj" \
    -DCMAKE_CXX_FLAGS_RELEASE="$qt_optimizacion -DNDEBUG -Wa,-mbig-obj" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_jpeg=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_freetype=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_testlib=OFF -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
    "${lanzador[@]}" >"$qt_cache/configure.log" 2>&1 \
    || { tail -n 40 "$qt_cache/configure.log" >&2; aviso "falló la configuración de Qt"; exit 1; }
  aviso "compilando Qt (registro en $qt_cache/compilacion.log): se hace una sola vez por máquina"
  aviso "y tarda de 25 a 60 minutos con 2 núcleos; cada minuto se muestra el avance"
  local estado=0
  cmake --build "$obra_qt" --parallel "$trabajos" 2>&1 | avance_ninja "$qt_cache/compilacion.log" "Qt" \
    || estado=$?
  [ "$estado" -eq 0 ] \
    || { tail -n 40 "$qt_cache/compilacion.log" >&2; aviso "falló la compilación de Qt"; exit 1; }
  rm -rf "$qt_prefijo"
  cmake --install "$obra_qt" >"$qt_cache/instalacion.log" 2>&1 \
    || { tail -n 40 "$qt_cache/instalacion.log" >&2; aviso "falló la instalación de Qt"; exit 1; }
  [ -f "$qt_prefijo/lib/cmake/Qt6/qt.toolchain.cmake" ] || { aviso "la instalación de Qt está incompleta"; exit 1; }
  # The stamp goes last: only a complete install has it.
  echo "Qt $QT_VERSION MinGW-w64, $(( SECONDS - inicio )) s, $(date -u +%FT%TZ)" > "$qt_sello.tmp"
  mv -f "$qt_sello.tmp" "$qt_sello"
  # The build folder is not needed any more.
  rm -rf "$obra_qt"
  aviso "Qt para Windows listo en $(( SECONDS - inicio )) s"
}

# ------------------------------------------------------ GoogleTest build
# Debian's googletest source (/usr/src/googletest), built once per version.
construye_gtest() {
  local version
  version="$(dpkg-query -W -f='${Version}' googletest | sed 's/[^A-Za-z0-9.+~-]/_/g')"
  GTEST_PREFIJO="$cache_raiz/googletest-$version-mingw/prefijo"
  local sello="$cache_raiz/googletest-$version-mingw/terminado"
  local obra_gt="$cache_raiz/googletest-$version-mingw/obra"
  if [ -f "$sello" ] && [ -f "$GTEST_PREFIJO/lib/cmake/GTest/GTestConfig.cmake" ]; then return; fi
  rm -rf "$obra_gt" "$GTEST_PREFIJO"
  mkdir -p "$(dirname "$obra_gt")"
  aviso "compilando GoogleTest $version para Windows"
  cmake -G Ninja -S /usr/src/googletest -B "$obra_gt" \
    -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$GTEST_PREFIJO" -DBUILD_GMOCK=OFF -DBUILD_SHARED_LIBS=OFF \
    >"$obra_gt.log" 2>&1 || { tail -n 30 "$obra_gt.log" >&2; exit 1; }
  cmake --build "$obra_gt" --parallel "$trabajos" >>"$obra_gt.log" 2>&1 \
    && cmake --install "$obra_gt" >>"$obra_gt.log" 2>&1 \
    || { tail -n 30 "$obra_gt.log" >&2; exit 1; }
  echo "GoogleTest $version MinGW-w64" > "$sello.tmp" && mv -f "$sello.tmp" "$sello"
  rm -rf "$obra_gt"
}

# ---------------------------------------------------------- the program
construye_programa() {
  local inicio=$SECONDS
  aviso "compilando el programa y sus pruebas para Windows en $obra"
  local lanzador=(-DQT_USE_CCACHE=OFF)
  if command -v ccache >/dev/null; then
    lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$raiz}"
    export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
  fi
  # Boost.Math and nlohmann-json are header-only: Debian's headers serve the
  # Windows build too. They are offered alone (not /usr/include, whose C
  # library headers are Linux's).
  local cabeceras="$obra/cabeceras"
  mkdir -p "$cabeceras"
  ln -sfn /usr/include/boost "$cabeceras/boost"
  ln -sfn /usr/include/nlohmann "$cabeceras/nlohmann"
  cmake -G Ninja -S "$raiz" -B "$obra" \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefijo/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_CXX_FLAGS="-isystem $cabeceras" \
    -DCMAKE_BUILD_TYPE=Release -DESTAB_WERROR=ON -DESTAB_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DGTest_DIR="$GTEST_PREFIJO/lib/cmake/GTest" -DESTAB_CARPETA_ENTREGA= \
    "${lanzador[@]}" >"$obra.configura.log" 2>&1 \
    || { tail -n 40 "$obra.configura.log" >&2; aviso "falló la configuración del programa"; exit 1; }
  cmake --build "$obra" --parallel "$trabajos" --target estabilidad estabilidad_consola pruebas_reglas escribe_exportado \
    || { aviso "falló la compilación del programa"; exit 1; }
  aviso "programa compilado en $(( SECONDS - inicio )) s"
}

# The DLLs a Windows executable or DLL imports.
importa() { "$TRIPLETE-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p'; }

# ------------------------------------------------------------- the zip
arma_zip() {
  local dist="$raiz/dist" nombre=estabilidad-windows-x64
  local dir="$dist/$nombre"
  rm -rf "$dir" "$dist/$nombre.zip" "$dist/$nombre.huellas.sha256"
  mkdir -p "$dir/platforms" "$dir/styles" "$dir/translations" "$dir/ayuda"
  cp "$obra/src/app/estabilidad.exe" "$dir/"
  # The console's twin (a console picks .com before .exe for "estabilidad").
  cp "$obra/src/app/estabilidad-consola.exe" "$dir/estabilidad.com"
  local m
  for m in Core Gui Widgets PrintSupport; do cp "$qt_prefijo/bin/Qt6$m.dll" "$dir/"; done
  cp "$qt_prefijo/plugins/platforms/qwindows.dll" "$dir/platforms/"
  cp "$qt_prefijo"/plugins/styles/*.dll "$dir/styles/" 2>/dev/null || true
  # Image formats beyond PNG (built into QtGui) are left out of Qt: the
  # program shows no other kind of image.
  if compgen -G "$qt_prefijo/plugins/imageformats/*.dll" >/dev/null; then
    mkdir -p "$dir/imageformats"
    cp "$qt_prefijo"/plugins/imageformats/*.dll "$dir/imageformats/"
  fi
  # The compiler's run-time libraries, which Qt's DLLs and the program share.
  local gcc_dir
  gcc_dir="$(dirname "$("$TRIPLETE-g++-posix" -print-libgcc-file-name)")"
  cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" "$dir/"
  cp "/usr/$TRIPLETE/lib/libwinpthread-1.dll" "$dir/"
  # Qt's own texts in Spanish (the same files on every system).
  cp /usr/share/qt6/translations/qtbase_es.qm /usr/share/qt6/translations/qt_es.qm "$dir/translations/"
  cp -r "$raiz"/ayuda/. "$dir/ayuda/"
  cp "$raiz/examples/ejemplo.w06" "$dir/"
  # Plugins, translations and the rest are found next to the program.
  printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$dir/qt.conf"
  # UTF-8 with a byte-order mark and CR LF, which every Notepad reads right.
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$raiz/scripts/LEAME-windows.txt"; } > "$dir/LÉAME.txt"
  # What ships carries no debugging data (the run-time DLLs' alone is ~20 MB).
  local binario
  while IFS= read -r -d '' binario; do
    "$TRIPLETE-strip" --strip-unneeded "$binario"
  done < <(find "$dir" \( -name '*.exe' -o -name '*.dll' -o -name '*.com' \) -print0)

  # Every DLL that the program and its plugins import is in the folder or is
  # part of Windows. One that Qt or MinGW-w64 provides and is not in the folder
  # stops the script; an unknown one is reported.
  local faltan=() f d
  while IFS= read -r f; do
    while IFS= read -r d; do
      [ -f "$dir/$d" ] && continue
      if [ -f "$qt_prefijo/bin/$d" ] || [ -f "$gcc_dir/$d" ] || [ -f "/usr/$TRIPLETE/lib/$d" ] \
         || [ -f "/usr/$TRIPLETE/bin/$d" ]; then
        faltan+=("$(basename "$f"): $d")
        continue
      fi
      case "${d,,}" in
        kernel32.dll|user32.dll|gdi32.dll|shell32.dll|ole32.dll|oleaut32.dll|advapi32.dll|\
        comdlg32.dll|winspool.drv|ws2_32.dll|msvcrt.dll|uxtheme.dll|dwmapi.dll|imm32.dll|\
        winmm.dll|version.dll|netapi32.dll|userenv.dll|mpr.dll|shlwapi.dll|setupapi.dll|\
        d3d9.dll|d3d11.dll|d3d12.dll|dxgi.dll|dwrite.dll|d2d1.dll|opengl32.dll|wtsapi32.dll|\
        authz.dll|comctl32.dll|secur32.dll|crypt32.dll|bcrypt.dll|ntdll.dll|rpcrt4.dll|\
        msimg32.dll|shcore.dll|usp10.dll|api-ms-win-*) ;;
        *) aviso "el programa usa $d ($(basename "$f")), que se supone parte de Windows" ;;
      esac
    done < <(importa "$f")
  done < <(find "$dir" -name '*.exe' -o -name '*.dll' -o -name '*.com')
  if [ ${#faltan[@]} -gt 0 ]; then
    printf '[windows] falta una DLL: %s\n' "${faltan[@]}" >&2
    exit 1
  fi
  # The programs carry the SHA-256 of every other file as shipped (DLLs,
  # plugins, pages; scripts/huellas.py): now that the folder holds them all,
  # the programs are linked again with those values and put in its place.
  aviso "enlazando de nuevo el programa con las huellas de la carpeta entregada"
  cmake -S "$raiz" -B "$obra" -DESTAB_CARPETA_ENTREGA="$dir" >>"$obra.configura.log" 2>&1 \
    || { tail -n 40 "$obra.configura.log" >&2; aviso "falló la configuración con las huellas"; exit 1; }
  cmake --build "$obra" --parallel "$trabajos" --target estabilidad estabilidad_consola \
    || { aviso "falló el programa con las huellas"; exit 1; }
  cp "$obra/src/app/estabilidad.exe" "$dir/"
  cp "$obra/src/app/estabilidad-consola.exe" "$dir/estabilidad.com"
  "$TRIPLETE-strip" --strip-unneeded "$dir/estabilidad.exe" "$dir/estabilidad.com"
  # The manifest that `estabilidad --calificacion` checks the installed folder
  # against: made last, over the folder exactly as it is zipped (and installed).
  /usr/bin/python3 "$raiz/scripts/manifiesto.py" "$dir" >/dev/null \
    || { aviso "falló el manifiesto"; exit 1; }
  # Published beside the zip and the installer: the programs' and the
  # manifest's SHA-256, which the report prints and the reviewer compares.
  /usr/bin/python3 "$raiz/scripts/huellas.py" publica "$dir" "$dist/$nombre.huellas.sha256" \
    estabilidad.exe estabilidad.com || { aviso "fallaron las huellas publicadas"; exit 1; }
  # The files at the zip's top level: Windows' "Extraer todo" already makes a
  # folder named after the zip. Python's zipfile marks a name that is not
  # ASCII (LÉAME.txt) as UTF-8, so that Windows shows it right; Info-ZIP's
  # zip 3.0 does not.
  /usr/bin/python3 - "$dir" "$dist/$nombre.zip" <<'PY'
import os, sys, zipfile
origen, destino = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(destino, "w", zipfile.ZIP_DEFLATED) as z:
    for carpeta, subcarpetas, archivos in os.walk(origen):
        subcarpetas.sort()
        for nombre in sorted(archivos):
            ruta = os.path.join(carpeta, nombre)
            z.write(ruta, os.path.relpath(ruta, origen))
PY
  aviso "listo: dist/$nombre.zip ($(du -h "$dist/$nombre.zip" | cut -f1))"
}

# -------------------------------------------------------- the installer
# The same files as the zip, installed by an NSIS installer (makensis) that
# registers the program with Windows: scripts/instalador.nsi.
arma_instalador() {
  local dist="$raiz/dist" dir="$raiz/dist/estabilidad-windows-x64"
  local version
  version="$(sed -n 's/^project(estabilidad VERSION \([0-9.]*\).*/\1/p' "$raiz/CMakeLists.txt")"
  local salida="$dist/estabilidad-$version-instalador.exe"
  local listas="$obra/instalador"
  mkdir -p "$listas"
  # One File line per file to install; one Delete per file and one RMDir per
  # folder (deepest first) to remove exactly those.
  local rel sub
  {
    printf '\xef\xbb\xbf'
    while IFS= read -r rel; do
      sub="$(dirname "$rel")"
      if [ "$sub" = . ]; then echo 'SetOutPath "$INSTDIR"'; else echo "SetOutPath \"\$INSTDIR\\${sub//\//\\}\""; fi
      echo "File \"$dir/$rel\""
    done < <(cd "$dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
  } > "$listas/instalar.nsh"
  {
    printf '\xef\xbb\xbf'
    while IFS= read -r rel; do
      echo "Delete \"\$INSTDIR\\${rel//\//\\}\""
    done < <(cd "$dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    while IFS= read -r rel; do
      echo "RMDir \"\$INSTDIR\\${rel//\//\\}\""
    done < <(cd "$dir" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
  } > "$listas/quitar.nsh"
  rm -f "$salida"
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSALIDA="$salida" \
    -DARCHIVOS="$listas/instalar.nsh" -DQUITAR="$listas/quitar.nsh" \
    -DICONO="$raiz/src/app/windows/estabilidad.ico" \
    "$raiz/scripts/instalador.nsi" >"$listas/makensis.log" 2>&1 \
    || { tail -n 30 "$listas/makensis.log" >&2; aviso "falló el instalador"; exit 1; }
  aviso "listo: dist/$(basename "$salida") ($(du -h "$salida" | cut -f1))"
}

instala_paquetes
[ "$modo" = paquetes ] && exit 0
# One build at a time in the cache (it is shared by every clone of the user):
# a second run waits here for the first.
mkdir -p "$cache_raiz"
exec 8>"$cache_raiz/.cerrojo"
if ! flock -n 8; then
  aviso "otra compilación usa $cache_raiz; esperando a que termine"
  flock 8
fi
construye_qt
[ "$modo" = qt ] && exit 0
construye_gtest
flock -u 8
construye_programa
[ "$modo" = programa ] && exit 0
arma_zip
arma_instalador
