#include "server/RepositorioServidor.h"

#include "server/GuionesEsquema.h"

#include <string>

namespace {

// The history tables' rights: nobody but their owner writes them, and the
// program's roles only read them.
constexpr const char* kDerechos = R"sql(
SELECT format('el rol %s puede hacer %s en la tabla %s', r.rol, p.derecho, t.relname)
FROM pg_class t
JOIN pg_namespace n ON n.oid = t.relnamespace AND n.nspname = 'estabilidad'
CROSS JOIN (VALUES ('estabilidad_analistas'), ('estabilidad_calidad')) AS r(rol)
CROSS JOIN (VALUES ('INSERT'), ('UPDATE'), ('DELETE'), ('TRUNCATE')) AS p(derecho)
WHERE t.relkind = 'r' AND has_table_privilege(r.rol, t.oid, p.derecho)
UNION ALL
SELECT format('todos (PUBLIC) pueden hacer %s en la tabla %s', a.privilege_type, t.relname)
FROM pg_class t
JOIN pg_namespace n ON n.oid = t.relnamespace AND n.nspname = 'estabilidad'
CROSS JOIN LATERAL aclexplode(t.relacl) a
WHERE t.relkind = 'r' AND a.grantee = 0 AND a.privilege_type <> 'SELECT'
ORDER BY 1)sql";

// The triggers that refuse every change and every emptying, in force.
constexpr const char* kDisparadores = R"sql(
SELECT format('la tabla %s no tiene en vigor el disparador %s', t.relname, d.nombre)
FROM pg_class t
JOIN pg_namespace n ON n.oid = t.relnamespace AND n.nspname = 'estabilidad'
CROSS JOIN (VALUES ('no_cambia'), ('no_vacia')) AS d(nombre)
WHERE t.relkind = 'r' AND NOT EXISTS (
    SELECT 1 FROM pg_trigger g WHERE g.tgrelid = t.oid AND g.tgname = d.nombre AND g.tgenabled IN ('O', 'A'))
ORDER BY 1)sql";

// The two functions that append: run with their owner's rights, on a fixed
// search path, and nobody but the analysts may call them.
constexpr const char* kFunciones = R"sql(
SELECT format('la función estabilidad.%s %s', f.nombre,
              CASE WHEN p.oid IS NULL THEN 'no está'
                   WHEN NOT p.prosecdef THEN 'no corre con los derechos de su dueño'
                   WHEN p.proconfig IS NULL OR NOT 'search_path=pg_catalog, pg_temp' = ANY (p.proconfig)
                       THEN 'no fija su search_path'
                   ELSE 'la puede llamar cualquiera (PUBLIC)' END)
FROM (VALUES ('registra_evento'), ('guarda_version')) AS f(nombre)
LEFT JOIN pg_proc p ON p.proname = f.nombre
    AND p.pronamespace = (SELECT oid FROM pg_namespace WHERE nspname = 'estabilidad')
WHERE p.oid IS NULL OR NOT p.prosecdef OR p.proconfig IS NULL
   OR NOT 'search_path=pg_catalog, pg_temp' = ANY (p.proconfig)
   OR EXISTS (SELECT 1 FROM aclexplode(coalesce(p.proacl, acldefault('f', p.proowner))) a
              WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE')
ORDER BY 1)sql";

// Every study's events numbered from 1 without a gap, each chained to the
// one before and holding what was recorded.
constexpr const char* kCadena = R"sql(
SELECT format('estudio «%s», evento %s: %s', s.nombre, x.secuencia, x.problema)
FROM (SELECT e.estudio, e.secuencia,
             CASE WHEN e.secuencia <> row_number() OVER w THEN 'falta un evento antes de este'
                  WHEN e.anterior <> coalesce(lag(e.huella) OVER w, '') THEN 'no encadena con el evento anterior'
                  WHEN e.huella <> estabilidad.huella_evento(e) THEN 'su contenido no es el que se registró'
             END AS problema
      FROM estabilidad.eventos e
      WINDOW w AS (PARTITION BY e.estudio ORDER BY e.secuencia)) x
JOIN estabilidad.estudios s ON s.id = x.estudio
WHERE x.problema IS NOT NULL
ORDER BY s.nombre, x.secuencia)sql";

// Every study named on the server has its trail (its events are never all gone).
constexpr const char* kSinEventos = R"sql(
SELECT format('estudio «%s»: no tiene ningún evento', s.nombre)
FROM estabilidad.estudios s
WHERE NOT EXISTS (SELECT 1 FROM estabilidad.eventos e WHERE e.estudio = s.id)
ORDER BY s.nombre)sql";

// Every study's versions numbered from 1 without a gap, their bytes those
// saved, each with its "guardado" event.
constexpr const char* kVersiones = R"sql(
SELECT format('estudio «%s», versión %s: %s', s.nombre, x.numero, x.problema)
FROM (SELECT v.estudio, v.numero,
             CASE WHEN v.numero <> row_number() OVER w THEN 'falta una versión antes de esta'
                  WHEN v.sha256 <> encode(sha256(v.bytes), 'hex') THEN 'sus bytes no son los que se guardaron'
                  WHEN NOT EXISTS (SELECT 1 FROM estabilidad.eventos e
                                   WHERE e.estudio = v.estudio AND e.version = v.numero
                                     AND e.accion = 'guardado' AND e.estudio_sha256 = v.sha256)
                      THEN 'no tiene su evento de guardado'
             END AS problema
      FROM estabilidad.versiones v
      WINDOW w AS (PARTITION BY v.estudio ORDER BY v.numero)) x
JOIN estabilidad.estudios s ON s.id = x.estudio
WHERE x.problema IS NOT NULL
ORDER BY s.nombre, x.numero)sql";

// The checks of the server: queries whose rows are findings, one text each.
constexpr const char* kComprobaciones[] = {kDerechos, kDisparadores, kFunciones, kCadena, kSinEventos,
                                           kVersiones};

// Runs the scripts after version `desde`, recording each, inside one
// transaction; undone whole when one fails.
Resultado<int> AplicaDesde(ConexionServidor& conexion, int desde) {
    if (Resultado<> r = conexion.EjecutaGuion("BEGIN"); !r) return Falla(r.Error());
    int version = desde;
    for (const GuionEsquema& g : GuionesEsquema()) {
        if (g.version <= desde) continue;
        Resultado<> aplicado = conexion.EjecutaGuion(g.sql);
        if (aplicado)
            aplicado = [&]() -> Resultado<> {
                const auto r = conexion.Consulta("INSERT INTO estabilidad.esquema (version) VALUES ($1::integer)",
                                                 {std::to_string(g.version)});
                if (!r) return Falla(r.Error());
                return {};
            }();
        if (!aplicado) {
            (void)conexion.EjecutaGuion("ROLLBACK");
            return Falla(std::string(g.nombre) + ": " + aplicado.Error());
        }
        version = g.version;
    }
    if (Resultado<> r = conexion.EjecutaGuion("COMMIT"); !r) return Falla(r.Error());
    return version;
}

Resultado<long long> Cuenta(ConexionServidor& conexion, const char* tabla) {
    const auto r = conexion.Consulta(std::string("SELECT count(*) FROM estabilidad.") + tabla);
    if (!r) return Falla(r.Error());
    return std::stoll(r->filas.at(0).at(0).value_or("0"));
}

}  // namespace

int VersionEsquemaDelPrograma() {
    int version = 0;
    for (const GuionEsquema& g : GuionesEsquema()) version = g.version;
    return version;
}

Resultado<int> VersionEsquemaEnServidor(ConexionServidor& conexion) {
    const auto hay = conexion.Consulta("SELECT to_regclass('estabilidad.esquema') IS NOT NULL");
    if (!hay) return Falla(hay.Error());
    if (hay->filas.at(0).at(0) != std::optional<std::string>("t")) return 0;
    const auto r = conexion.Consulta("SELECT coalesce(max(version), 0) FROM estabilidad.esquema");
    if (!r) return Falla(r.Error());
    return std::stoi(r->filas.at(0).at(0).value_or("0"));
}

Resultado<int> CreaRepositorio(ConexionServidor& conexion) {
    const Resultado<int> actual = VersionEsquemaEnServidor(conexion);
    if (!actual) return actual;
    if (*actual != 0)
        return Falla("el servidor ya tiene el esquema de estabilidad (versión " + std::to_string(*actual) +
                     "); use «actualizar» o «comprobar»");
    return AplicaDesde(conexion, 0);
}

Resultado<int> ActualizaRepositorio(ConexionServidor& conexion) {
    const Resultado<int> actual = VersionEsquemaEnServidor(conexion);
    if (!actual) return actual;
    if (*actual == 0) return Falla("el servidor no tiene el esquema de estabilidad; use «crear»");
    if (*actual > VersionEsquemaDelPrograma())
        return Falla("el esquema del servidor (versión " + std::to_string(*actual) +
                     ") es más nuevo que el de este programa (versión " +
                     std::to_string(VersionEsquemaDelPrograma()) + ")");
    if (*actual == VersionEsquemaDelPrograma()) return actual;
    return AplicaDesde(conexion, *actual);
}

Resultado<ComprobacionRepositorio> CompruebaRepositorio(ConexionServidor& conexion) {
    ComprobacionRepositorio c;
    const Resultado<int> version = VersionEsquemaEnServidor(conexion);
    if (!version) return Falla(version.Error());
    c.version = *version;
    if (c.version == 0) {
        c.problemas.push_back("el servidor no tiene el esquema de estabilidad");
        return c;
    }
    if (c.version != VersionEsquemaDelPrograma())
        c.problemas.push_back("el esquema del servidor está en la versión " + std::to_string(c.version) +
                              " y el de este programa en la " + std::to_string(VersionEsquemaDelPrograma()));
    for (const char* comprobacion : kComprobaciones) {
        const auto filas = conexion.Consulta(comprobacion);
        if (!filas) return Falla(filas.Error());
        for (const auto& fila : filas->filas) c.problemas.push_back(fila.at(0).value_or(""));
    }
    const Resultado<long long> estudios = Cuenta(conexion, "estudios");
    const Resultado<long long> versiones = Cuenta(conexion, "versiones");
    const Resultado<long long> eventos = Cuenta(conexion, "eventos");
    if (!estudios || !versiones || !eventos)
        return Falla(!estudios ? estudios.Error() : !versiones ? versiones.Error() : eventos.Error());
    c.estudios = *estudios;
    c.versiones = *versiones;
    c.eventos = *eventos;
    return c;
}
