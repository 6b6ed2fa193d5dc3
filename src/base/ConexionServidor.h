#pragma once
// A connection to the lab's record server (PostgreSQL), behind one small
// interface: ConexionServidorLibpq.cpp gives the real one through libpq, and
// ConexionServidorSinCliente.cpp stands for it in a build without libpq.
// Values always travel apart from the statement's text, as its parameters
// ($1, $2, ...): nothing a user typed ever becomes part of an SQL statement.
#include "base/Resultado.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rows of a statement's result, every value as the server writes it as
// text (nothing for NULL).
struct FilasServidor {
    std::vector<std::string> columnas;
    std::vector<std::vector<std::optional<std::string>>> filas;
};

// A refusal by the server: its message and SQLSTATE code ("40001": the
// study's version moved on; "42501": a right the role does not have).
struct ErrorServidor {
    std::string mensaje;
    std::string codigo;
};

class ConexionServidor {
public:
    using Parametros = std::vector<std::optional<std::string>>;

    virtual ~ConexionServidor() = default;

    // Runs one statement with its parameters; the failure's text is the
    // server's message, and `CodigoUltimoError` its SQLSTATE.
    virtual Resultado<FilasServidor> Consulta(std::string_view sql, const Parametros& parametros = {}) = 0;

    // Runs a script of several statements without parameters (only the
    // program's own scripts: the schema of the server).
    virtual Resultado<> EjecutaGuion(std::string_view sql) = 0;

    // The SQLSTATE of the last failed statement ("" after a success).
    virtual std::string CodigoUltimoError() const = 0;

    // "usuario@servidor:puerto/base" as the server took the connection.
    virtual std::string Descripcion() const = 0;
};

// Connects with a libpq connection string ("host=... dbname=... sslmode=...";
// the credentials as libpq takes them). The failure says why, in the
// server's or the library's words.
Resultado<std::unique_ptr<ConexionServidor>> ConectaServidor(const std::string& conexion);
