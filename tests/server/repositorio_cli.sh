#!/usr/bin/env bash
# estabilidad --repositorio on the throw-away test server: the usage errors,
# a server that cannot be reached (exit 2, the password never written), and
# crear / crear again / actualizar / comprobar on a new database, then the
# check after an administrator's tampering (exit 1, naming it).
# Usage: repositorio_cli.sh ESTABILIDAD   (ESTAB_SERVIDOR_PRUEBA: the test server)
set -uo pipefail
programa=$1
fallos=0
falla() { echo "FALLO: $*"; fallos=$((fallos + 1)); }
tmp=$(mktemp -d)
base=estab_cli_$$
limpia() {
    if [ -n "${ESTAB_SERVIDOR_PRUEBA:-}" ]; then
        psql "$ESTAB_SERVIDOR_PRUEBA" -qAtc "DROP DATABASE IF EXISTS $base WITH (FORCE)" >/dev/null 2>&1
    fi
    rm -rf "$tmp"
}
trap limpia EXIT

# corre ESTADO_ESPERADO ARGUMENTOS...: runs the program, output in $tmp/out and $tmp/err.
corre() {
    local esperado=$1
    shift
    "$programa" "$@" >"$tmp/out" 2>"$tmp/err"
    local estado=$?
    [ "$estado" = "$esperado" ] || falla "estabilidad $* terminó con $estado, no $esperado: $(cat "$tmp/out" "$tmp/err")"
}
dice() {  # dice ARCHIVO TEXTO
    grep -qxF -- "$2" "$tmp/$1" || falla "no dice «$2»: $(cat "$tmp/$1")"
}

# Usage, no server needed.
corre 2 --repositorio
dice err "Falta la acción después de --repositorio (crear, actualizar o comprobar)."
corre 2 --repositorio borrar "dbname=x"
dice err "Acción desconocida: 'borrar' (use crear, actualizar o comprobar)."
corre 2 --repositorio crear
dice err "Falta la conexión al servidor después de --repositorio crear."
corre 2 --informe x.w06 --repositorio crear "dbname=x"
dice err "Use --repositorio solo, con su acción y la conexión."

if [ -z "${ESTAB_SERVIDOR_PRUEBA:-}" ]; then
    [ "$fallos" -eq 0 ] || exit 1
    echo "SALTADA: sin servidor de prueba (ESTAB_SERVIDOR_PRUEBA)"
    exit 77
fi

# A server that is not there: exit 2, and the password in the connection string nowhere.
corre 2 --repositorio comprobar "host=$tmp port=1 dbname=x user=nadie password=Secreto123"
grep -q "^No se pudo conectar con el servidor: " "$tmp/err" || falla "sin el aviso de conexión: $(cat "$tmp/err")"
! grep -q Secreto123 "$tmp/out" "$tmp/err" || falla "la contraseña salió en la salida"

psql "$ESTAB_SERVIDOR_PRUEBA" -qAtc "CREATE DATABASE $base" || { echo "FALLO: no se creó la base de prueba"; exit 1; }
conexion="$ESTAB_SERVIDOR_PRUEBA dbname=$base"
descripcion=$(psql "$conexion" -qAtc "SELECT current_user || '@' || current_setting('unix_socket_directories') || ':' || current_setting('port') || '/' || current_database()")

corre 1 --repositorio comprobar "$conexion"
dice out "  el servidor no tiene el esquema de estabilidad"
corre 1 --repositorio actualizar "$conexion"
dice err "No se actualizó el esquema: el servidor no tiene el esquema de estabilidad; use «crear»."
corre 0 --repositorio crear "$conexion"
dice out "Esquema de estabilidad creado en $descripcion: versión 1."
corre 1 --repositorio crear "$conexion"
dice err "No se creó el esquema: el servidor ya tiene el esquema de estabilidad (versión 1); use «actualizar» o «comprobar»."
corre 0 --repositorio actualizar "$conexion"
dice out "El esquema de $descripcion ya está en la versión 1."
psql "$conexion" -qAtc "SELECT estabilidad.registra_evento('lab/e1.w06', 'abierto', 'pc', '{}', '[]', '', '')" >/dev/null ||
    falla "no se registró el evento"
corre 0 --repositorio comprobar "$conexion"
dice out "Servidor: $descripcion"
dice out "Esquema: versión 1 (la de este programa: 1)."
dice out "Estudios: 1; versiones: 0; eventos: 1."
dice out "Comprobación: bien."

psql "$conexion" -qAt -c "ALTER TABLE estabilidad.eventos DISABLE TRIGGER no_cambia" \
    -c "UPDATE estabilidad.eventos SET usuario = 'jefa_calidad'" >/dev/null || falla "la manipulación no se hizo"
corre 1 --repositorio comprobar "$conexion"
dice out "Comprobación: 2 problemas:"
dice out "  la tabla eventos no tiene en vigor el disparador no_cambia"
dice out "  estudio «lab/e1.w06», evento 1: su contenido no es el que se registró"

[ "$fallos" -eq 0 ] || { echo "$fallos comprobaciones fallaron"; exit 1; }
echo "bien"
