#pragma once
// estabilidad --repositorio crear|actualizar|comprobar "CONEXIÓN": the lab's
// IT creates the record server's schema, brings it up to this program's, or
// checks it.
#include <iosfwd>
#include <string>

// Connects with the libpq connection string `conexion` (never written
// anywhere: it may hold a password) and does `accion`. Writes what it did or
// found on `salida`, and why it could not on `errores`. Returns kSalidaBien
// when done (for «comprobar»: nothing wrong found), kSalidaError when the
// server refused or something is wrong, kSalidaRechazo when it cannot
// connect.
int EjecutaRepositorio(const std::string& accion, const std::string& conexion, std::ostream& salida,
                       std::ostream& errores);
