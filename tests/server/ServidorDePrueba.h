#pragma once
// A database of its own on the throw-away test server (ESTAB_SERVIDOR_PRUEBA:
// the connection string of its superuser), made for one test and dropped
// after it, with the connection strings of roles made for it.
#include "base/ConexionServidor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

class ServidorDePrueba {
public:
    // The superuser's connection string; nothing when no test server is given.
    static std::optional<std::string> Administrador() {
        const char* c = std::getenv("ESTAB_SERVIDOR_PRUEBA");
        if (c == nullptr || *c == '\0') return std::nullopt;
        return std::string(c);
    }

    // A new database for `prueba`, named after it and this process (short:
    // its roles' names add to it, and the server keeps 63 bytes of a name).
    explicit ServidorDePrueba(const std::string& prueba)
        : base_("estab_" + std::to_string(::getpid()) + "_" + Resumen(prueba)) {
        auto c = ConectaServidor(*Administrador());
        if (!c) throw std::runtime_error(c.Error());
        admin_ = std::move(*c);
        Ejecuta(*admin_, "SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', $1::text)", base_);
        Ejecuta(*admin_, "SELECT format('CREATE DATABASE %I', $1::text)", base_);
    }

    ~ServidorDePrueba() {
        Ejecuta(*admin_, "SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', $1::text)", base_);
        for (const std::string& rol : roles_) Ejecuta(*admin_, "SELECT format('DROP ROLE IF EXISTS %I', $1::text)", rol);
    }

    // The connection string of the database as `usuario` (its owner: the superuser).
    std::string Conexion(const std::string& usuario = {}) const {
        std::string c = *Administrador() + " dbname=" + base_;
        if (!usuario.empty()) c += " user=" + usuario;
        return c;
    }

    std::unique_ptr<ConexionServidor> Conecta(const std::string& usuario = {}) const {
        auto c = ConectaServidor(Conexion(usuario));
        if (!c) throw std::runtime_error(c.Error());
        return std::move(*c);
    }

    // A login role of this test, member of `grupo`; its name.
    std::string Rol(const std::string& nombre, const std::string& grupo) {
        const std::string rol = base_ + "_" + nombre;
        Ejecuta(*admin_, "SELECT format('CREATE ROLE %I LOGIN IN ROLE %I', $1::text, $2::text)", rol, grupo);
        roles_.push_back(rol);
        return rol;
    }

private:
    static std::string Resumen(const std::string& texto) {
        char cifras[17];
        std::snprintf(cifras, sizeof cifras, "%016zx", std::hash<std::string>{}(texto));
        return cifras;
    }

    // Runs the statement that `formato` makes (an identifier quoted by the server).
    template <typename... Textos>
    static void Ejecuta(ConexionServidor& c, const char* formato, const Textos&... textos) {
        const auto sql = c.Consulta(formato, {std::optional<std::string>(textos)...});
        if (!sql) throw std::runtime_error(sql.Error());
        const auto r = c.Consulta(*sql->filas.at(0).at(0));
        if (!r) throw std::runtime_error(r.Error());
    }

    std::string base_;
    std::unique_ptr<ConexionServidor> admin_;
    std::vector<std::string> roles_;
};

// Skips the test when no test server is given.
#define ESTAB_REQUIERE_SERVIDOR()                                                                   \
    do {                                                                                            \
        if (!ServidorDePrueba::Administrador()) GTEST_SKIP() << "sin servidor de prueba (ESTAB_SERVIDOR_PRUEBA)"; \
    } while (false)
