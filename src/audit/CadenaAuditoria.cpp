/*
 * Builds the lines of an audit trail and reads them back, checking that the events are numbered in
 * order and that each carries the SHA-256 of the line before it. To append, NuevoEvento fills an
 * event, LineaParaAnadir gives it its place after a FinCadena, and FinTrasAnadir yields the end
 * for the next append. To read, LeeRegistro cuts blocks into lines for Lector, which gathers a
 * LecturaRegistro; Verifica compares that with the study's hash and TextoVeredicto words the
 * result. Both sides must hash the same bytes: the line without its '\n'.
 */
#include "audit/CadenaAuditoria.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// yyyy-mm-ddThh:mm:ss.mmm of the milliseconds since 1970 (proleptic Gregorian).
std::string FechaHora(std::int64_t milisegundos) {
    using namespace std::chrono;
    const sys_time<std::chrono::milliseconds> instante{std::chrono::milliseconds(milisegundos)};
    // floor, unlike a plain cast, rounds down before 1970 too, so the time of day is never
    // negative: -1 ms gives 1969-12-31T23:59:59.999.
    const sys_days dia = floor<days>(instante);
    const year_month_day fecha{dia};
    const hh_mm_ss hora{instante - dia};
    char texto[40];
    std::snprintf(texto, sizeof texto, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(fecha.year()),
                  static_cast<unsigned>(fecha.month()), static_cast<unsigned>(fecha.day()),
                  static_cast<int>(hora.hours().count()), static_cast<int>(hora.minutes().count()),
                  static_cast<int>(hora.seconds().count()), static_cast<int>(hora.subseconds().count()));
    return texto;
}

}  // namespace

std::string HoraUtc(const Momento& momento) { return FechaHora(momento.milisegundosUtc) + "Z"; }

std::string HoraLocal(const Momento& momento) {
    const long d = momento.desplazamientoSegundos;
    // Offsets lie within a day; anything else is taken as none.
    const int absoluto = d > -86400 && d < 86400 ? static_cast<int>(d < 0 ? -d : d) : 0;
    char zona[32];
    // The sign is written apart from the digits, which come from the absolute value: -12600
    // seconds gives 12600 / 3600 = 3 and 210 % 60 = 30, so "-03:30".
    std::snprintf(zona, sizeof zona, "%c%02d:%02d", d < 0 ? '-' : '+', absoluto / 3600, absoluto / 60 % 60);
    return FechaHora(momento.milisegundosUtc + static_cast<std::int64_t>(d) * 1000) + zona;
}

// Leaves the sequence number and the previous hash unset; LineaParaAnadir fills them once the end
// of the trail is known.
EventoAuditoria NuevoEvento(const ContextoAuditoria& contexto, const Momento& momento, std::string accion) {
    EventoAuditoria e;
    e.utc = HoraUtc(momento);
    e.local = HoraLocal(momento);
    e.usuario = contexto.usuario;
    e.nombreUsuario = contexto.nombreUsuario;
    e.equipo = contexto.equipo;
    e.version = contexto.version;
    e.programaSha256 = contexto.programaSha256;
    e.accion = std::move(accion);
    return e;
}

std::string LineaParaAnadir(EventoAuditoria evento, const FinCadena& fin) {
    evento.secuencia = fin.lineas + 1;
    evento.anteriorSha256 = fin.ultimoHash;
    // When the trail's last line has no line end, one goes first; otherwise the event would be
    // joined to that line and neither could be read.
    std::string linea = fin.terminaEnSalto ? std::string() : std::string("\n");
    linea += JsonEvento(evento);
    linea += '\n';
    return linea;
}

FinCadena FinTrasAnadir(const FinCadena& fin, std::string_view linea, const FuncionSha256& sha256) {
    std::string_view propia = linea;
    // Takes off the line end that LineaParaAnadir put first under this same condition, then the
    // final one, so the hash covers the bytes that Lector hashes when it reads the line back.
    if (!fin.terminaEnSalto && !propia.empty() && propia.front() == '\n') propia.remove_prefix(1);
    if (!propia.empty() && propia.back() == '\n') propia.remove_suffix(1);
    return {fin.lineas + 1, sha256(propia), true};
}

namespace {

constexpr std::string_view kMarcaBom = "\xEF\xBB\xBF";

// Checks the lines one by one as they come.
class Lector {
public:
    // Both functions are held by reference, so they must outlive the Lector.
    Lector(const FuncionSha256& sha256, const FiltroEventos& guarda) : sha256_(sha256), guarda_(guarda) {}

    void Linea(std::string_view linea) {
        const std::int64_t numero = ++r_.fin.lineas;
        // What another program leaves when it rewrites the file is named as
        // such; the event is still read for the reader to see.
        std::string_view propia = linea;
        if (numero == 1 && propia.starts_with(kMarcaBom)) {
            Falla(numero, "el registro empieza con una marca BOM de UTF-8 (lo guardó otro programa)");
            propia.remove_prefix(kMarcaBom.size());
        }
        if (propia.ends_with('\r')) {
            Falla(numero, "el registro tiene finales de línea CRLF (lo convirtió otro programa)");
            propia.remove_suffix(1);
        }
        Resultado<EventoAuditoria> evento = LeeEvento(propia);
        if (!evento)
            Falla(numero,
                  "la línea " + std::to_string(numero) + " no es un evento válido (" + evento.Error() + ")");
        else
            Revisa(*evento, numero);
        // Hashes the line as it came, with any BOM or '\r', not the trimmed `propia`. It must
        // follow Revisa, which still needs the hash of the previous line.
        r_.fin.ultimoHash = sha256_(linea);
        // The event is moved out here, so this has to be the last use of it. An event that fails
        // the chain check is still offered to the filter.
        if (evento && guarda_(*evento)) r_.eventos.push_back(std::move(*evento));
    }

    void LineaDemasiadoLarga() {
        const std::int64_t numero = ++r_.fin.lineas;
        Falla(numero, "la línea " + std::to_string(numero) + " pasa de " + std::to_string(kLargoMaximoLinea) +
                          " bytes");
        // The text of this line was not kept, so there is no hash to hand to the next one.
        r_.fin.ultimoHash.clear();
    }

    LecturaRegistro Termina(bool terminaEnSalto) {
        r_.fin.terminaEnSalto = terminaEnSalto;
        if (r_.fin.lineas == 0) Falla(0, "el registro está vacío");
        else if (!terminaEnSalto)
            Falla(r_.fin.lineas, "la línea " + std::to_string(r_.fin.lineas) + " está cortada");
        // Moves the result out, so the Lector must not be used after this call.
        return std::move(r_);
    }

private:
    // Checks the number first and reports one of the two faults at most. The event is counted even
    // when a check fails, so the save fields are filled for a broken trail as well; Verifica looks
    // at integro before it uses them.
    void Revisa(const EventoAuditoria& e, std::int64_t numero) {
        if (e.secuencia != numero)
            Falla(numero, "la línea " + std::to_string(numero) + " tiene el evento " + std::to_string(e.secuencia));
        else if (e.anteriorSha256 != r_.fin.ultimoHash)
            Falla(numero, "el evento " + std::to_string(numero) + " no encadena con el anterior");
        CuentaEvento(r_, e, numero);
    }

    // Keeps the first failure and ignores later ones, as one altered line usually breaks the links
    // after it too.
    void Falla(std::int64_t numero, std::string texto) {
        if (!r_.integro) return;
        r_.integro = false;
        r_.lineaFalla = numero;
        r_.falla = std::move(texto);
    }

    const FuncionSha256& sha256_;
    const FiltroEventos& guarda_;
    LecturaRegistro r_;
};

}  // namespace

FiltroEventos TodosONinguno(bool todos) {
    return [todos](const EventoAuditoria&) { return todos; };
}

LecturaRegistro LeeRegistro(const FuenteBytes& fuente, const FuncionSha256& sha256, bool guardaEventos) {
    // The temporary filter lives until the call returns, which is as long as the Lector inside
    // needs it.
    return LeeRegistro(fuente, sha256, TodosONinguno(guardaEventos));
}

LecturaRegistro LeeRegistro(const FuenteBytes& fuente, const FuncionSha256& sha256, const FiltroEventos& guarda) {
    Lector lector(sha256, guarda);
    std::vector<char> bloque(1 << 16);
    std::string linea;
    bool larga = false;  // the current line went past the limit and is being skipped
    bool hayBytes = false;
    char ultimo = '\n';
    for (std::size_t n; (n = fuente(bloque.data(), bloque.size())) > 0;) {
        hayBytes = true;
        ultimo = bloque[n - 1];
        std::string_view resto(bloque.data(), n);
        while (!resto.empty()) {
            const std::size_t salto = resto.find('\n');
            const std::string_view trozo = resto.substr(0, salto);
            if (!larga) {
                // Tested before appending, so `linea` never holds more than the limit, however
                // long the line in the source is. The rest of a long line is skipped up to its
                // '\n', and reading goes on with the next.
                if (linea.size() + trozo.size() > kLargoMaximoLinea) {
                    larga = true;
                    linea.clear();
                    linea.shrink_to_fit();
                } else {
                    linea.append(trozo);
                }
            }
            // The block ended inside a line: what was gathered stays in `linea` and the next block
            // continues it.
            if (salto == std::string_view::npos) break;
            if (larga) lector.LineaDemasiadoLarga();
            else lector.Linea(linea);
            linea.clear();
            larga = false;
            resto.remove_prefix(salto + 1);
        }
    }
    // A source with no bytes counts as ending well, so Termina reports an empty trail and not a
    // cut line.
    const bool terminaEnSalto = !hayBytes || ultimo == '\n';
    // The cut last line is still checked and counted, and before Termina: if it is not a valid
    // event, that is the failure reported, not the cut.
    if (!terminaEnSalto) {
        if (larga) lector.LineaDemasiadoLarga();
        else lector.Linea(linea);
    }
    return lector.Termina(terminaEnSalto);
}

LecturaRegistro LeeRegistro(std::string_view bytes, const FuncionSha256& sha256, bool guardaEventos) {
    return LeeRegistro(
        [&bytes](char* destino, std::size_t capacidad) {
            // Each call copies the next piece and drops it from the view; once the view is empty,
            // n is 0, which ends the reading.
            const std::size_t n = std::min(capacidad, bytes.size());
            bytes.copy(destino, n);
            bytes.remove_prefix(n);
            return n;
        },
        sha256, guardaEventos);
}

// Keeps the first outside change but the latest save. Saves with hashes A and then B leave B in
// estudioSha256 and A in estudioSha256Previo; after a single save the previous hash is empty.
void CuentaEvento(LecturaRegistro& lectura, const EventoAuditoria& evento, std::int64_t numero) {
    if (evento.accion == kAccionCambiosFuera && lectura.eventoFuera == 0) lectura.eventoFuera = numero;
    if (!AccionFijaEstudio(evento.accion)) return;
    lectura.estudioSha256Previo = lectura.eventoFija > 0 ? lectura.estudioSha256 : std::string();
    lectura.eventoFija = numero;
    lectura.accionFija = evento.accion;
    lectura.estudioSha256 = evento.estudioSha256;
}

// Tells a save that was recorded but did not reach the study: the trail's last line records hash
// B, the save before it recorded A, and the file still has A.
bool GuardadoSinCompletar(const LecturaRegistro& lectura, std::string_view estudioSha256) {
    const std::string_view accion = lectura.accionFija;
    const bool guardado = accion == kAccionCreado || accion == kAccionGuardado || accion == kAccionGuardadoComo;
    // Only as the trail's last line: a save that other events followed was
    // done, and a file put back to the version before it was changed outside.
    return guardado && lectura.eventoFija == lectura.fin.lineas && lectura.estudioSha256 != estudioSha256 &&
           lectura.estudioSha256Previo == estudioSha256;
}

// The order of the tests decides which reason is given. A broken chain comes first, because
// nothing read from it can be relied on; an outside change comes before an incomplete save, so it
// is reported even when both hold.
VeredictoAuditoria Verifica(const LecturaRegistro& lectura, std::string_view estudioSha256) {
    if (!lectura.integro) return {false, lectura.lineaFalla, lectura.falla};
    if (lectura.eventoFija == 0)
        return {false, lectura.fin.lineas, "el registro no tiene ningún guardado del estudio"};
    const bool sinCompletar = GuardadoSinCompletar(lectura, estudioSha256);
    // An incomplete save also differs from the last recorded hash, so it is excepted here and gets
    // its own text below.
    if (!sinCompletar && lectura.estudioSha256 != estudioSha256)
        return {false, lectura.eventoFija,
                "el estudio no es el del último guardado registrado (evento " + std::to_string(lectura.eventoFija) +
                    ")"};
    if (lectura.eventoFuera > 0)
        return {false, lectura.eventoFuera,
                "el estudio se cambió fuera del programa; un guardado posterior registró esos cambios en el evento " +
                    std::to_string(lectura.eventoFuera),
                true};
    if (sinCompletar)
        return {true, lectura.eventoFija,
                "el guardado del evento " + std::to_string(lectura.eventoFija) +
                    " no se completó y el estudio es la versión anterior a él",
                true};
    return {true, lectura.eventoFija, {}, true};
}

// Checks the chain alone, as there is no study to compare; a match carries the number of the last
// line.
VeredictoAuditoria VerificaRegistroDelPrograma(const LecturaRegistro& lectura) {
    if (!lectura.integro) return {false, lectura.lineaFalla, lectura.falla};
    return {true, lectura.fin.lineas, {}, true};
}

std::string MensajeNoCoincide(std::string_view archivo, std::string_view motivo) {
    return "El registro de auditoría de '" + std::string(archivo) + "' no coincide: " + std::string(motivo);
}

std::string TextoVeredicto(const VeredictoAuditoria& v) {
    // A match can carry a reason too, as with the save that was not completed, so this test must
    // come before the plain match.
    if (v.coincide && !v.motivo.empty()) return "Verificación: el registro está íntegro; " + v.motivo + ".";
    if (v.coincide)
        return "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento " +
               std::to_string(v.evento) + ").";
    return "Verificación: no coincide en el evento " + std::to_string(v.evento) + ": " + v.motivo + ".";
}

std::string TextoVeredictoPrograma(const VeredictoAuditoria& v) {
    if (v.coincide)
        return "Verificación: el registro del programa está íntegro (evento " + std::to_string(v.evento) + ").";
    // A match has already returned, so only the wording for a failure is used from TextoVeredicto.
    return TextoVeredicto(v);
}
