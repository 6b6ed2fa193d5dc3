#include "audit/RegistroAuditoria.h"

#include "audit/BloqueoArchivo.h"
#include "audit/CabezaRegistro.h"
#include "audit/CambiosEstudio.h"
#include "audit/DialogoMotivo.h"
#include "audit/LecturaArchivoRegistro.h"
#include "audit/NombresCeldas.h"
#include "audit/VersionRegistrada.h"
#include "audit/ReglasFirma.h"
#include "base/ArchivosPlataforma.h"
#include "base/Cuadros.h"
#include "base/GuardadoSeguro.h"
#include "base/IdentidadSistema.h"
#include "base/Sha256.h"
#include "base/Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

std::string RutaAuditoria(const std::string& ruta) { return ruta + kExtensionAuditoria; }

Momento Ahora() {
    using namespace std::chrono;
    const std::int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return {ms, DesplazamientoLocal(ms / 1000)};
}

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Where the chain of the trail file at `rutaRegistro` ends (where a new one
// starts when it is missing or cannot be read: the append then says why).
FinCadena FinDeArchivo(const std::string& rutaRegistro) {
    const Resultado<std::optional<LecturaRegistro>> lectura =
        LeeArchivoRegistro(RutaDesdeUtf8(rutaRegistro), Sha256Hex, false);
    return lectura && *lectura ? (*lectura)->fin : FinCadena{};
}

// Keeps `fin` as the head of the trail at `rutaRegistro` in the file of
// heads, every other trail's head kept. Best effort: the event is already on
// the disk, and a head that could not be kept only protects less.
void AnotaCabeza(const std::string& rutaRegistro, const FinCadena& fin) {
    const QString cabezas = Q(RutaCabezasDelPrograma());
    if (!QDir().mkpath(QFileInfo(cabezas).absolutePath())) return;
    const Resultado<BloqueoArchivo> bloqueo = BloqueoArchivo::Toma(cabezas);
    if (!bloqueo) return;
    const std::string texto = LeeArchivoCabezas(cabezas.toStdString());
    const CabezaRegistro cabeza{ClaveRegistro(rutaRegistro), fin.lineas, fin.ultimoHash};
    (void)EscribeArchivoEntero(RutaDesdeUtf8(cabezas.toStdString()), TextoConCabeza(texto, cabeza));
}

// What differs from the trail's last recorded version to `enDisco`: the
// changes when the trail holds a whole version, else nothing.
std::vector<CambioCampo> CambiosHallados(const LecturaRegistro& lectura, const Estudio* enDisco) {
    const std::optional<ValoresEstudio> registrada = VersionRegistrada(lectura.eventos);
    return registrada && enDisco ? CambiosNoRegistrados(*registrada, *enDisco) : std::vector<CambioCampo>{};
}

// The changes made outside the program as the reason box shows them.
std::vector<CambioCampo> ComoCambiosFuera(const std::vector<CambioCampo>& fuera, const Estudio& estudio) {
    if (fuera.empty()) return {{"Fuera del programa", "el último guardado registrado", "otro contenido"}};
    std::vector<CambioCampo> nombrados = CambiosConNombres(fuera, TitulosDe(estudio));
    for (CambioCampo& c : nombrados) c.campo = "Fuera del programa: " + c.campo;
    return nombrados;
}

bool EsFirma(const EventoAuditoria& evento) { return evento.accion == kAccionFirmado; }

// `lectura`, whole, after `evento` was appended to it: its verdict and
// signatures as a new reading would give them.
void ConEventoAnadido(LecturaRegistro& lectura, const EventoAuditoria& evento) {
    CuentaEvento(lectura, evento, evento.secuencia);
    if (EsFirma(evento)) lectura.eventos.push_back(evento);
}

}  // namespace

Resultado<std::optional<LecturaRegistro>> LeeRegistroDe(const std::string& ruta, bool guardaEventos) {
    return LeeArchivoRegistro(RutaDesdeUtf8(RutaAuditoria(ruta)), Sha256Hex, guardaEventos);
}

ContextoAuditoria ContextoDelPrograma() {
    const IdentidadSistema id = IdentidadDelSistema();
    ContextoAuditoria c{id.usuario, id.nombreCompleto, id.equipo, kTextoVersion, {}};
    if (QCoreApplication::instance())
        c.programaSha256 =
            Sha256DeArchivo(RutaDesdeUtf8(QCoreApplication::applicationFilePath().toStdString())).value_or("");
    return c;
}

RegistroAuditoria::RegistroAuditoria(bool activa, Cuadros& cuadros, DialogoMotivo& motivo,
                                     std::function<QWidget*()> padre)
    : activa_(activa), cuadros_(cuadros), motivo_(motivo), padre_(std::move(padre)) {}

EventoAuditoria RegistroAuditoria::Nuevo(const char* accion) {
    if (!contexto_) contexto_ = ContextoDelPrograma();
    return NuevoEvento(*contexto_, Ahora(), accion);
}

bool RegistroAuditoria::SigueIgual(const std::string& rutaRegistro) const {
    const QFileInfo info(Q(rutaRegistro));
    return rutaRegistro == rutaFin_ && info.exists() && info.size() == tamanoFin_ &&
           info.lastModified() == modificadoFin_;
}

void RegistroAuditoria::Recuerda(const std::string& rutaRegistro, LecturaRegistro lectura, bool completa,
                                 const QFileInfo& info) {
    rutaFin_ = rutaRegistro;
    tamanoFin_ = info.size();
    modificadoFin_ = info.lastModified();
    conocida_ = std::move(lectura);
    completa_ = completa;
}

const LecturaRegistro* RegistroAuditoria::Conocida(const std::string& ruta) const {
    return completa_ && SigueIgual(RutaAuditoria(ruta)) ? &conocida_ : nullptr;
}

std::optional<LecturaRegistro> RegistroAuditoria::LecturaConocida(const std::string& ruta) const {
    const LecturaRegistro* conocida = Conocida(ruta);
    if (!conocida) return std::nullopt;
    return *conocida;
}

std::optional<std::string> RegistroAuditoria::LineaFirmasConocida(const std::string& ruta,
                                                                  const std::string& estudioSha256) const {
    const LecturaRegistro* lectura = Conocida(ruta);
    if (!lectura) return std::nullopt;
    return LineaEstadoFirmas(FirmasDe(lectura->eventos), {Verifica(*lectura, estudioSha256).firmasVerificables, estudioSha256});
}

FinCadena RegistroAuditoria::FinDe(const std::string& rutaRegistro) {
    const QFileInfo info(Q(rutaRegistro));
    if (!info.exists()) return {};
    if (SigueIgual(rutaRegistro)) return conocida_.fin;
    return FinDeArchivo(rutaRegistro);
}

std::string RutaRegistroDelPrograma() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(carpeta).filePath(QStringLiteral("estabilidad")).toStdString() + kExtensionAuditoria;
}

std::string RutaCabezasDelPrograma() {
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(carpeta).filePath(QString::fromLatin1(kArchivoCabezas)).toStdString();
}

Resultado<> RegistraEnElPrograma(const char* accion, const Auditoria::Detalles& detalles) {
    const std::string ruta = RutaRegistroDelPrograma();
    if (!QDir().mkpath(QFileInfo(Q(ruta)).absolutePath()))
        return Falla("no se puede crear la carpeta " + QFileInfo(Q(ruta)).absolutePath().toStdString());
    EventoAuditoria evento = NuevoEvento(ContextoDelPrograma(), Ahora(), accion);
    evento.detalles = detalles;
    const FinCadena fin = QFileInfo::exists(Q(ruta)) ? FinDeArchivo(ruta) : FinCadena{};
    return AnadeAArchivo(RutaDesdeUtf8(ruta), LineaParaAnadir(std::move(evento), fin));
}

Resultado<> RegistroAuditoria::Anade(const std::string& ruta, EventoAuditoria evento) {
    const std::string rutaRegistro = RutaAuditoria(ruta);
    // From the end of the chain read to the line appended, no other program
    // appends: two events chained to the same one would break the chain.
    const Resultado<BloqueoArchivo> bloqueo = BloqueoArchivo::Toma(Q(rutaRegistro));
    if (!bloqueo) return Falla(bloqueo.Error());
    const FinCadena fin = FinDe(rutaRegistro);
    // A trail known up to here stays known with this event after it: its
    // first fault, if any, stays where it was unless it is the end itself (an
    // empty trail, a cut last line), which a new line changes.
    const bool sigue = completa_ && SigueIgual(rutaRegistro) &&
                       (conocida_.integro || (conocida_.fin.lineas > 0 && conocida_.fin.terminaEnSalto));
    const EventoAuditoria anadido = [&] {
        EventoAuditoria e = evento;
        e.secuencia = fin.lineas + 1;
        e.anteriorSha256 = fin.ultimoHash;
        return e;
    }();
    const std::string linea = LineaParaAnadir(std::move(evento), fin);
    // A new trail takes the study's group and access: whoever may write the
    // study may append to its trail.
    Resultado<> escrito = AnadeAArchivo(RutaDesdeUtf8(rutaRegistro), linea, RutaDesdeUtf8(ruta));
    if (!escrito) {
        tamanoFin_ = -1;
        return escrito;
    }
    LecturaRegistro lectura = sigue ? std::move(conocida_) : LecturaRegistro{};
    lectura.fin = FinTrasAnadir(fin, linea, Sha256Hex);
    if (sigue) ConEventoAnadido(lectura, anadido);
    AnotaCabeza(rutaRegistro, lectura.fin);  // under the trail's lock: heads follow the appends in order
    Recuerda(rutaRegistro, std::move(lectura), sigue, QFileInfo(Q(rutaRegistro)));
    return Exito();
}

void RegistroAuditoria::Abierto(const std::string& ruta, std::string_view bytes, const Estudio& estudio) {
    base_ = estudio;
    rutaBase_ = ruta;
    fueraHallados_.reset();
    if (!activa_) return;
    const std::string rutaRegistro = RutaAuditoria(ruta);
    const QFileInfo antes(Q(rutaRegistro));
    const Resultado<std::optional<LecturaRegistro>> lectura =
        LeeArchivoRegistro(RutaDesdeUtf8(rutaRegistro), Sha256Hex, FiltroEventos(EsFirma));
    // What was read stays known while the file is the one read: the event
    // below is appended to it, and the signatures shown from it.
    const QFileInfo despues(Q(rutaRegistro));
    if (lectura && *lectura && antes.exists() && despues.size() == antes.size() &&
        despues.lastModified() == antes.lastModified())
        Recuerda(rutaRegistro, **lectura, true, despues);
    EventoAuditoria evento = Nuevo(kAccionAbierto);
    evento.estudioSha256 = Sha256Hex(bytes);
    const std::optional<VeredictoAuditoria> cabeza =
        RevisaCabezaEnArchivos(RutaCabezasDelPrograma(), RutaAuditoria(ruta), Sha256Hex);
    if (lectura && !*lectura && !cabeza) {
        evento.accion = kAccionAbiertoSinRegistro;
    } else {
        const VeredictoAuditoria v =
            lectura && *lectura ? ConCabeza(Verifica(**lectura, evento.estudioSha256), cabeza)
                                : lectura ? *cabeza : VeredictoAuditoria{false, 0, lectura.Error()};
        if (!v.coincide) {
            // The path as the platform writes it (backslashes on Windows).
            cuadros_.Aviso(MensajeNoCoincide(QDir::toNativeSeparators(Q(ruta)).toStdString(), v.motivo));
            evento.accion = kAccionNoCoincide;
            evento.detalles = {{"evento", std::to_string(v.evento)}, {"motivo", v.motivo}};
            ApuntaCambiosFuera(ruta, evento.estudioSha256, estudio);
        } else if (lectura && *lectura && GuardadoSinCompletar(**lectura, evento.estudioSha256)) {
            // The program stopped between a save's event and its write: the
            // trail says so before it tells of this opening.
            (void)AnotaNoCompletado(ruta, (*lectura)->eventoFija, evento.estudioSha256);
        }
    }
    if (const Resultado<> anadido = Anade(ruta, std::move(evento)); !anadido)
        cuadros_.Aviso("El registro de auditoría no se pudo escribir: " + anadido.Error() + ".");
}

bool RegistroAuditoria::AntesDeGuardar(const Estudio& estudio, const std::string& ruta) {
    if (!activa_) return true;
    const bool nuevo = estudio.NombreArchivo == kNombreNuevo;
    accion_ = nuevo ? kAccionCreado : estudio.NombreArchivo == ruta ? kAccionGuardado : kAccionGuardadoComo;
    const bool conBase = !nuevo && base_ && rutaBase_ == estudio.NombreArchivo;
    cambios_ = CambiosEntre(conBase ? *base_ : EstudioVacio(), estudio);
    motivoCambio_.clear();
    const bool conFuera = conBase && fueraHallados_;
    if (!nuevo && (!cambios_.empty() || conFuera)) {
        std::vector<CambioCampo> mostrados = CambiosConNombres(cambios_, TitulosDe(estudio));
        if (conFuera)
            for (CambioCampo& c : ComoCambiosFuera(*fueraHallados_, estudio)) mostrados.push_back(std::move(c));
        const std::optional<std::string> motivo = motivo_.Pide(padre_ ? padre_() : nullptr, mostrados);
        if (!motivo) return false;
        motivoCambio_ = *motivo;
    }
    // The trail must take the event before the study is written. A trail
    // made by this check goes again: the save may still fail, and an empty
    // trail would read as a broken one.
    const std::filesystem::path registro = RutaDesdeUtf8(RutaAuditoria(ruta));
    std::error_code codigo;
    const bool existia = std::filesystem::exists(registro, codigo);
    const Resultado<> escribible = AnadeAArchivo(registro, {});
    // Another program may have written its first event meanwhile.
    if (escribible && !existia && std::filesystem::file_size(registro, codigo) == 0)
        std::filesystem::remove(registro, codigo);
    if (!escribible) {
        cuadros_.Error("El registro de auditoría no se puede escribir: " + escribible.Error() +
                       ". El estudio no se guardó.");
        GuardadoFallido(estudio.NombreArchivo, kAccionGuardadoFallido,
                        "el registro de " + ruta + ": " + escribible.Error());
        return false;
    }
    return true;
}

void RegistroAuditoria::ApuntaCambiosFuera(const std::string& ruta, const std::string& sha256,
                                           const Estudio& estudio) {
    const Resultado<std::optional<LecturaRegistro>> lectura = LeeRegistroDe(ruta, true);
    if (!lectura || !*lectura || (*lectura)->eventoFija == 0 || (*lectura)->estudioSha256 == sha256) return;
    fueraHallados_ = CambiosHallados(**lectura, &estudio);
}

Resultado<> RegistroAuditoria::Encontrado(const std::string& ruta, const ArchivoEncontrado& enDisco) {
    if (!activa_) return Exito();
    const std::string encontrado = enDisco.sha256.value_or("");
    // The trail as this object last read or wrote it tells, unread again,
    // that the study found is its last recorded version (a save's usual case).
    if (const LecturaRegistro* conocida = Conocida(ruta);
        conocida && (conocida->eventoFija == 0 || conocida->estudioSha256 == encontrado))
        return Exito();
    const Resultado<std::optional<LecturaRegistro>> lectura = LeeRegistroDe(ruta, true);
    if (!lectura || !*lectura) return Exito();  // no trail yet, or one the append will name
    const LecturaRegistro& registro = **lectura;
    if (registro.eventoFija == 0 || registro.estudioSha256 == encontrado) return Exito();
    if (GuardadoSinCompletar(registro, encontrado)) return AnotaNoCompletado(ruta, registro.eventoFija, encontrado);
    EventoAuditoria evento = Nuevo(kAccionCambiosFuera);
    evento.detalles = {{"registrado", registro.estudioSha256 + " (evento " + std::to_string(registro.eventoFija) + ")"},
                       {"encontrado", enDisco.sha256 ? encontrado : "ningún archivo"}};
    const bool completa = VersionRegistrada(registro.eventos).has_value();
    if (!completa || !enDisco.estudio)
        evento.detalles.push_back(
            {"cambios", !completa ? "no se pueden listar: el registro no guarda una versión completa del estudio"
                                  : "no se pueden listar: el archivo encontrado no es un estudio"});
    evento.cambios = CambiosHallados(registro, enDisco.estudio ? &*enDisco.estudio : nullptr);
    evento.motivo = motivoCambio_;
    evento.estudioSha256 = encontrado;
    return Anade(ruta, std::move(evento));
}

void RegistroAuditoria::Reemplaza(const std::string& ruta, const Estudio* enDisco) {
    base_ = enDisco ? *enDisco : EstudioVacio();
    base_->NombreArchivo = ruta;
    rutaBase_ = ruta;
    fueraHallados_.reset();
    if (!activa_ || !enDisco) return;
    const Resultado<std::optional<LecturaRegistro>> lectura = LeeRegistroDe(ruta, true);
    if (!lectura || !*lectura || !VersionRegistrada((*lectura)->eventos)) return;
    std::vector<CambioCampo> fuera = CambiosHallados(**lectura, enDisco);
    if (!fuera.empty()) fueraHallados_ = std::move(fuera);
}

Resultado<> RegistroAuditoria::Guardado(const Estudio& estudio, const std::string& ruta,
                                        std::string_view bytes) {
    if (activa_) {
        EventoAuditoria evento = Nuevo(accion_);
        if (accion_ == std::string_view(kAccionGuardadoComo)) {
            const FinCadena origen = FinDe(RutaAuditoria(estudio.NombreArchivo));
            evento.detalles = {{"origen", estudio.NombreArchivo},
                               {"registro de origen", origen.lineas > 0 ? origen.ultimoHash : "sin registro"}};
        }
        evento.cambios = cambios_;
        evento.motivo = motivoCambio_;
        evento.estudioSha256 = Sha256Hex(bytes);
        if (Resultado<> anadido = Anade(ruta, std::move(evento)); !anadido) return anadido;
    }
    antesDelGuardado_ = {base_, rutaBase_, fueraHallados_, conocida_.fin.lineas};
    base_ = estudio;
    base_->NombreArchivo = ruta;
    base_->Modificado = false;
    rutaBase_ = ruta;
    fueraHallados_.reset();
    return Exito();
}

void RegistroAuditoria::NoEscrito(const std::string& ruta, const ArchivoEncontrado& enDisco) {
    base_ = antesDelGuardado_.base;
    rutaBase_ = antesDelGuardado_.rutaBase;
    fueraHallados_ = antesDelGuardado_.fueraHallados;
    if (!activa_) return;
    // When this fails too, the next opening or save finds the file still the
    // version before and records it then.
    (void)AnotaNoCompletado(ruta, antesDelGuardado_.evento, enDisco.sha256.value_or(""));
}

Resultado<> RegistroAuditoria::AnotaNoCompletado(const std::string& ruta, std::int64_t evento,
                                                 const std::string& sha256) {
    EventoAuditoria e = Nuevo(kAccionGuardadoNoCompletado);
    e.detalles = {{"evento", std::to_string(evento)}};
    e.estudioSha256 = sha256;
    return Anade(ruta, std::move(e));
}

void RegistroAuditoria::GuardadoFallido(const std::string& ruta, const char* accion, const std::string& porque) {
    if (!activa_ || ruta == kNombreNuevo) return;
    EventoAuditoria evento = Nuevo(accion);
    evento.detalles = {{"causa", porque}};
    (void)Anade(ruta, std::move(evento));  // nothing more can be done when this fails too
}

Resultado<> RegistroAuditoria::Registra(const std::string& ruta, const char* accion,
                                        const Detalles& detalles) {
    if (!activa_ || ruta == kNombreNuevo) return Exito();
    EventoAuditoria evento = Nuevo(accion);
    evento.detalles = detalles;
    return Anade(ruta, std::move(evento));
}

Resultado<> RegistroAuditoria::RegistraFirma(const std::string& ruta, const char* accion,
                                             const Detalles& detalles, const std::string& estudioSha256) {
    if (!activa_) return Falla("el registro de auditoría está desactivado");
    if (ruta == kNombreNuevo) return Falla("el estudio aún no se ha guardado");
    EventoAuditoria evento = Nuevo(accion);
    evento.detalles = detalles;
    evento.estudioSha256 = estudioSha256;
    return Anade(ruta, std::move(evento));
}
