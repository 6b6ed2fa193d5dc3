#pragma once
// What the lab's IT does with the record server: create its schema, bring it
// up to this program's version, and check that its history is whole and
// that no role of the program can rewrite it.
#include "base/ConexionServidor.h"
#include "base/Resultado.h"

#include <string>
#include <vector>

// The schema version this program brings (its last script).
int VersionEsquemaDelPrograma();

// The schema version on the server: 0 when it has none.
Resultado<int> VersionEsquemaEnServidor(ConexionServidor& conexion);

// Creates the schema and the program's roles: every script, and the record
// of each version applied, in one transaction. Refused when the server
// already has the schema. The version made.
Resultado<int> CreaRepositorio(ConexionServidor& conexion);

// Applies, in one transaction, the scripts the server lacks. Refused when it
// has no schema, or a newer one than this program's. The version it is in.
Resultado<int> ActualizaRepositorio(ConexionServidor& conexion);

struct ComprobacionRepositorio {
    int version = 0;
    long long estudios = 0, versiones = 0, eventos = 0;
    std::vector<std::string> problemas;  // in Spanish, one per finding; none: all well
};

// Checks the schema's version, that the program's roles (and everybody)
// can only read and append through its functions, that the triggers that
// refuse changes are in force, and that every study's chain of events and
// every version's bytes are whole. Fails only when the server cannot be
// asked.
Resultado<ComprobacionRepositorio> CompruebaRepositorio(ConexionServidor& conexion);
