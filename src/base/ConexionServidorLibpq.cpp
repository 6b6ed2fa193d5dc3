/*
 * Talks to PostgreSQL through libpq's blocking calls. ConectaServidor opens and checks the
 * connection, then hands it to a ConexionLibpq, which owns it until destroyed. Each statement's
 * result goes through Fallido, which clears or records the SQLSTATE in codigo_ and decides whether
 * the call fails; on success Consulta copies the rows out with Filas. CodigoUltimoError must
 * therefore be read before the next statement runs.
 */
#include "base/ConexionServidor.h"

#include <libpq-fe.h>

#include <string>

namespace {

// libpq wants PQfinish even for a connection that failed to open; this deleter covers the early
// returns in ConectaServidor too.
struct CierraConexion {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct LiberaResultado {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Conexion = std::unique_ptr<PGconn, CierraConexion>;
using ResultadoPg = std::unique_ptr<PGresult, LiberaResultado>;

// libpq's messages end with a line break.
std::string SinSalto(const char* texto) {
    std::string t = texto != nullptr ? texto : "";
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
}

class ConexionLibpq final : public ConexionServidor {
public:
    explicit ConexionLibpq(Conexion conexion) : conexion_(std::move(conexion)) {}

    Resultado<FilasServidor> Consulta(std::string_view sql, const Parametros& parametros) override {
        std::vector<const char*> valores;
        valores.reserve(parametros.size());
        // The pointers borrow the caller's strings, which outlast the call. A null pointer is sent
        // as SQL NULL, while an empty string stays an empty string.
        for (const std::optional<std::string>& p : parametros) valores.push_back(p ? p->c_str() : nullptr);
        // libpq needs a terminated string, which a string_view may not be.
        const std::string texto(sql);
        // The null types let the server infer each parameter's type, and the final 0 asks for
        // results as text.
        ResultadoPg r(PQexecParams(conexion_.get(), texto.c_str(), static_cast<int>(valores.size()), nullptr,
                                   valores.data(), nullptr, nullptr, 0));
        if (const std::optional<std::string> error = Fallido(r.get())) return Falla(*error);
        // Filas copies everything, as the values inside r vanish when r is cleared on return.
        return Filas(r.get());
    }

    Resultado<> EjecutaGuion(std::string_view sql) override {
        const std::string texto(sql);
        // Unlike PQexecParams, PQexec accepts several statements separated by semicolons.
        ResultadoPg r(PQexec(conexion_.get(), texto.c_str()));
        if (const std::optional<std::string> error = Fallido(r.get())) return Falla(*error);
        return {};
    }

    std::string CodigoUltimoError() const override { return codigo_; }

    std::string Descripcion() const override {
        PGconn* c = conexion_.get();
        const std::string host = PQhost(c) != nullptr ? PQhost(c) : "";
        return std::string(PQuser(c)) + "@" + host + ":" + PQport(c) + "/" + PQdb(c);
    }

private:
    // The server's message when `r` is a failure (and its SQLSTATE kept).
    std::optional<std::string> Fallido(PGresult* r) {
        codigo_.clear();
        // libpq returns no result at all when memory runs out or the statement could not be sent;
        // that counts as a failure.
        const ExecStatusType estado = r != nullptr ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK) return std::nullopt;
        // An error raised by libpq itself, such as a lost connection, has no SQLSTATE, so the code
        // can be empty after a failure as well.
        const char* codigo = r != nullptr ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        codigo_ = codigo != nullptr ? codigo : "";
        const char* primario = r != nullptr ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        return primario != nullptr ? SinSalto(primario) : SinSalto(PQerrorMessage(conexion_.get()));
    }

    static FilasServidor Filas(PGresult* r) {
        FilasServidor f;
        const int columnas = PQnfields(r);
        for (int c = 0; c < columnas; ++c) f.columnas.emplace_back(PQfname(r, c));
        const int filas = PQntuples(r);
        f.filas.reserve(static_cast<std::size_t>(filas));
        for (int i = 0; i < filas; ++i) {
            std::vector<std::optional<std::string>> fila;
            fila.reserve(static_cast<std::size_t>(columnas));
            // PQgetvalue gives an empty string for NULL too, so PQgetisnull has to tell the two
            // apart.
            for (int c = 0; c < columnas; ++c)
                fila.push_back(PQgetisnull(r, i, c) ? std::nullopt
                                                    : std::optional<std::string>(std::string(
                                                          PQgetvalue(r, i, c),
                                                          static_cast<std::size_t>(PQgetlength(r, i, c)))));
            f.filas.push_back(std::move(fila));
        }
        return f;
    }

    Conexion conexion_;
    std::string codigo_;
};

}  // namespace

Resultado<std::unique_ptr<ConexionServidor>> ConectaServidor(const std::string& conexion) {
    Conexion c(PQconnectdb(conexion.c_str()));
    // A refused connection still gives an object, whose status and message are checked next; null
    // means there was no memory for it.
    if (!c) return Falla("no hay memoria para la conexión");
    if (PQstatus(c.get()) != CONNECTION_OK) return Falla(SinSalto(PQerrorMessage(c.get())));
    // The server's notices ("... does not exist, skipping") are not for the user.
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    // The server's messages in one encoding whatever the client's locale.
    if (PQsetClientEncoding(c.get(), "UTF8") != 0) return Falla(SinSalto(PQerrorMessage(c.get())));
    return std::unique_ptr<ConexionServidor>(std::make_unique<ConexionLibpq>(std::move(c)));
}
