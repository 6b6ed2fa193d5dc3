# Sourced by the tests on a folder that takes new files but lets none be
# removed or renamed (chattr +a; as root).
#   carpeta_solo_anade [SUBCARPETA...]
# skips the test (exit 77, saying why) when not root, without chattr, or on a
# file system without it; otherwise makes $tmp (removed at exit) with the
# append-only folder $lab and the given subfolders of $tmp, undoes chattr
# (+a on $lab, +i on what it holds) before removing it, and defines falla
# (counting in $fallos).
carpeta_solo_anade() {
    if [ "$(id -u)" != 0 ]; then echo "SALTADA: hace falta root para chattr"; exit 77; fi
    command -v chattr >/dev/null || { echo "SALTADA: falta chattr"; exit 77; }
    tmp=$(mktemp -d)
    lab=$tmp/lab
    mkdir "$lab"
    local sub
    for sub in "$@"; do mkdir "$tmp/$sub"; done
    trap 'chattr -i "$lab"/* 2>/dev/null; chattr -a "$lab" 2>/dev/null; rm -rf "$tmp"' EXIT
    chattr +a "$lab" 2>/dev/null || { echo "SALTADA: el sistema de archivos de $tmp no admite chattr +a"; exit 77; }
    fallos=0
}
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
