#include "studyfile/RecuperacionEstudio.h"

#include "base/AccionesAuditoria.h"
#include "capture/Auditoria.h"
#include "base/Cuadros.h"
#include "base/GuardadoSeguro.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "studyfile/ComandosFirma.h"
#include "studyfile/CopiaRecuperacion.h"
#include "capture/DialogosArchivo.h"
#include "capture/ErrorEstabilidad.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/HuellaDisco.h"
#include "base/Sha256.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Bloqueo(const QString& archivo) { return archivo + QStringLiteral(".bloqueo"); }

// A lock that only a dead process's leftover counts as stale, however old.
std::unique_ptr<QLockFile> NuevoBloqueo(const QString& archivo) {
    auto bloqueo = std::make_unique<QLockFile>(Bloqueo(archivo));
    bloqueo->setStaleLockTime(0);
    return bloqueo;
}

QByteArray Lee(const QString& ruta, bool& leido) {
    QFile archivo(ruta);
    leido = archivo.open(QIODevice::ReadOnly);
    return leido ? archivo.readAll() : QByteArray();
}

// The file a copy was taken from, as it is now. A save's changes are counted
// from it (not from nothing); when it already holds the copy's study (this
// program's own save was cut short after the write) the window takes it as
// the file it last wrote, so that saving asks nothing about a change on disk.
void BaseDeLaCopia(Servicios& servicios, VentanaEstudio& ventana, const CopiaRecuperacion& copia) {
    const QString ruta = QString::fromStdString(copia.estudio.NombreArchivo);
    try {
        QByteArray bytes;
        const Estudio enDisco = LeeEstudioDeDisco(ruta, &bytes);
        if (servicios.auditoria) servicios.auditoria->Reemplaza(copia.estudio.NombreArchivo, &enDisco);
        if (Sha256Hex(std::string_view(bytes.constData(), bytes.size())) == Sha256DelEstudio(copia.estudio))
            ventana.PonHuella(HuellaDeDisco(ruta));
    } catch (const ErrorEstabilidad&) {
        // No file to count from: the save lists every value, as a new study's.
    }
}

}  // namespace

RecuperacionEstudio::RecuperacionEstudio(Principal& principal, QString carpeta, QObject* padre)
    : QObject(padre), principal_(principal), carpeta_(std::move(carpeta)) {
    archivo_ = QDir(carpeta_).filePath(QStringLiteral("estudio-%1-%2%3")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(QDateTime::currentMSecsSinceEpoch())
                                           .arg(QString::fromLatin1(kExtension)));
    temporizador_.setSingleShot(true);
    temporizador_.setInterval(kIntervaloMs);
    connect(&temporizador_, &QTimer::timeout, this, &RecuperacionEstudio::Actualiza);
}

RecuperacionEstudio::~RecuperacionEstudio() = default;

QString RecuperacionEstudio::CarpetaPredeterminada() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recuperacion"));
}

void RecuperacionEstudio::EstudioCambia() {
    const VentanaEstudio* ventana = principal_.VentanaEstudioActual();
    if (ventana == nullptr || !ventana->estudio().Modificado) {
        temporizador_.stop();
        Borra();
        return;
    }
    // Not restarted by every key: a copy at most an interval after any change.
    if (!temporizador_.isActive()) temporizador_.start();
}

void RecuperacionEstudio::Actualiza() {
    temporizador_.stop();
    const VentanaEstudio* ventana = principal_.VentanaEstudioActual();
    if (ventana != nullptr && ventana->estudio().Modificado)
        Escribe();
    else
        Borra();
}

void RecuperacionEstudio::Escribe() {
    if (!bloqueo_) {
        if (!QDir().mkpath(carpeta_)) return;
        bloqueo_ = NuevoBloqueo(archivo_);
        if (!bloqueo_->tryLock(0)) {
            bloqueo_.reset();
            return;
        }
    }
    const VentanaEstudio* ventana = principal_.VentanaEstudioActual();
    CopiaRecuperacion copia{ventana->estudio(),
                            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString(),
                            ventana->Huella()};
    // Whole or not at all: a copy cut by a crash would be worse than the one
    // before it. A copy that cannot be written is not reported.
    (void)EscribeArchivoEntero(QFileInfo(archivo_).filesystemFilePath(), EscribeCopiaRecuperacion(copia));
}

void RecuperacionEstudio::Borra() {
    if (!bloqueo_) return;
    QFile::remove(archivo_);
    bloqueo_.reset();  // unlocks and removes the lock file
}

void RecuperacionEstudio::OfreceCopias() {
    if (principal_.VentanaEstudioActual() != nullptr) return;
    const QDir carpeta(carpeta_);
    const QStringList copias = carpeta.entryList({QStringLiteral("*") + QString::fromLatin1(kExtension)},
                                                 QDir::Files, QDir::Time | QDir::Reversed);
    Cuadros& cuadros = *principal_.servicios().cuadros;
    for (const QString& nombre : copias) {
        const QString ruta = carpeta.filePath(nombre);
        if (ruta == archivo_) continue;
        // A copy whose run is still going (another instance) is not offered.
        const std::unique_ptr<QLockFile> bloqueo = NuevoBloqueo(ruta);
        if (!bloqueo->tryLock(0)) continue;
        bool leido = false;
        const QByteArray bytes = Lee(ruta, leido);
        if (!leido) continue;
        const auto copia = LeeCopiaRecuperacion(std::string_view(bytes.constData(), bytes.size()));
        if (!copia) {
            const QString aparte = ruta + QStringLiteral(".danada");
            QFile::remove(aparte);
            QFile::rename(ruta, aparte);
            cuadros.Error("La copia de recuperación '" + ruta.toStdString() +
                          "' está dañada y no se puede recuperar; se dejó aparte como '" + aparte.toStdString() +
                          "'.");
            continue;
        }
        const Respuesta respuesta = cuadros.Pregunta(PreguntaRecuperar(*copia), false);
        if (respuesta == Respuesta::Si && !Recupera(*copia)) continue;
        QFile::remove(ruta);
        if (respuesta == Respuesta::Si) return;
    }
}

bool RecuperacionEstudio::Recupera(const CopiaRecuperacion& copia) {
    VentanaEstudio* ventana = principal_.CreaVentanaEstudio(copia.estudio);
    if (ventana == nullptr) return false;
    ventana->PonHuella(copia.huella);
    ventana->estudio().Modificado = true;
    if (copia.estudio.NombreArchivo != kNombreNuevo) {
        principal_.servicios().dialogosArchivo->PonNombreGuardar(
            QString::fromStdString(copia.estudio.NombreArchivo));
        BaseDeLaCopia(principal_.servicios(), *ventana, copia);
    }
    principal_.AplicaEvento(EventoComandos::Abrir);
    principal_.PonEstado(QStringLiteral("Modificado"));
    // The study's own trail (a study never saved has none) tells that what
    // the window holds came from a copy, not from the file.
    RegistraAccion(principal_.servicios(), copia.estudio.NombreArchivo, kAccionRecuperado,
                   {{"copia de", copia.guardada}});
    MuestraFirmas(principal_);
    // This run keeps the copy from now on.
    Actualiza();
    return true;
}
