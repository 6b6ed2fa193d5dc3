#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: made in a new folder, run by
# an unprivileged account (postgres, when this runs as root), reachable only
# through a Unix socket in a folder of its own (no TCP), on a free port.
#
#   scripts/servidor-prueba.sh inicia CARPETA    makes and starts it; prints the
#                                                libpq connection string of its
#                                                superuser (database postgres)
#   scripts/servidor-prueba.sh detiene CARPETA   stops it and removes CARPETA
set -euo pipefail
orden=${1:-}
carpeta=${2:-}
[ -n "$orden" ] && [ -n "$carpeta" ] || { echo "Uso: $0 inicia|detiene CARPETA" >&2; exit 2; }

binarios=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$binarios/initdb" ] || { echo "Falta PostgreSQL (initdb) en /usr/lib/postgresql" >&2; exit 2; }

# Runs as the cluster's account: postgres when root (PostgreSQL refuses root).
como() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$orden" in
  inicia)
    mkdir -p "$carpeta"
    chmod 755 "$carpeta"
    rm -rf "${carpeta:?}/datos" "$carpeta/socket"
    mkdir -m 700 "$carpeta/datos" "$carpeta/socket"
    if [ "$(id -u)" = 0 ]; then
      chown postgres: "$carpeta/datos" "$carpeta/socket"
      como test -x "$carpeta/datos" || { echo "postgres no llega a $carpeta (una carpeta de arriba es privada)" >&2; exit 1; }
    fi
    puerto=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    como "$binarios/initdb" -D "$carpeta/datos" -U estab_admin -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
      >"$carpeta/initdb.log" 2>&1 || { cat "$carpeta/initdb.log" >&2; exit 1; }
    como "$binarios/pg_ctl" -D "$carpeta/datos" -w -t 60 -l "$carpeta/datos/servidor.log" \
      -o "-c listen_addresses='' -c unix_socket_directories='$carpeta/socket' -p $puerto -c fsync=off" start \
      >"$carpeta/pg_ctl.log" 2>&1 || { cat "$carpeta/pg_ctl.log" "$carpeta/datos/servidor.log" >&2; exit 1; }
    echo "host=$carpeta/socket port=$puerto user=estab_admin dbname=postgres"
    ;;
  detiene)
    if [ -f "$carpeta/datos/postmaster.pid" ]; then
      como "$binarios/pg_ctl" -D "$carpeta/datos" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$carpeta"
    ;;
  *)
    echo "Uso: $0 inicia|detiene CARPETA" >&2
    exit 2
    ;;
esac
