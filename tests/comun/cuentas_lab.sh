# Sourced by the tests that act as two accounts of one lab group (as root).
#   cuentas_lab PREFIJO
# skips the test (exit 0, saying why) when not root or a command is missing;
# otherwise makes $tmp (0755, removed at exit), the group $grupo and the
# accounts $ana and $beto (group nogroup, members of $grupo, no home), sets
# $gid and $nogid, removes all of it at exit, and defines falla (counting in
# $fallos).
cuentas_lab() {
    local prefijo=$1
    if [ "$(id -u)" != 0 ]; then echo "SALTADA: hace falta root para crear las cuentas"; exit 0; fi
    local orden
    for orden in useradd userdel groupadd groupdel setpriv; do
        command -v "$orden" >/dev/null || { echo "SALTADA: falta $orden"; exit 0; }
    done
    tmp=$(mktemp -d)
    chmod 755 "$tmp"
    grupo=estab-$prefijo$$
    ana=estab-${prefijo}ana$$
    beto=estab-${prefijo}beto$$
    trap 'userdel "$ana" 2>/dev/null; userdel "$beto" 2>/dev/null; groupdel "$grupo" 2>/dev/null; rm -rf "$tmp"' EXIT
    fallos=0
    groupadd "$grupo" || { echo "FALLO: groupadd"; exit 1; }
    local u
    for u in "$ana" "$beto"; do
        useradd -M -N -g nogroup -G "$grupo" -s /usr/sbin/nologin "$u" || { echo "FALLO: useradd $u"; exit 1; }
    done
    gid=$(getent group "$grupo" | cut -d: -f3)
    nogid=$(getent group nogroup | cut -d: -f3)
}
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
