#include "studyfile/DiscoEstudio.h"

#include "capture/Errores.h"
#include "studyfile/ArchivoEstudio.h"

#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

// The system's text for the device's last error. A QSaveFile that is not
// committed discards its temporary file when it goes.
[[noreturn]] void FallaDisco(const QFileDevice& archivo) {
    QString texto = archivo.errorString();
    if (texto.isEmpty() || archivo.error() == QFileDevice::NoError)
        texto = QStringLiteral("I/O error %1").arg(static_cast<int>(archivo.error()));
    throw ErrorArchivo(texto.toStdString());
}

}  // namespace

TEstudio LeeEstudioDeDisco(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) FallaDisco(archivo);
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) FallaDisco(archivo);
    archivo.close();
    TEstudio estudio = LeeArchivoEstudio(std::string_view(bytes.constData(), bytes.size()));
    estudio.NombreArchivo = QFileInfo(ruta).absoluteFilePath().toStdString();
    return estudio;
}

void GuardaEstudioEnDisco(const TEstudio& estudio, const QString& ruta) {
    const std::string bytes = EscribeArchivoEstudio(estudio);
    QSaveFile archivo(ruta);
    // Unbuffered, so that every failed write is seen here: a write that fails
    // only when a buffer is flushed at commit() would go unnoticed and the
    // short file would replace the old one.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) FallaDisco(archivo);
    const char* resto = bytes.data();
    qint64 faltan = static_cast<qint64>(bytes.size());
    while (faltan > 0) {
        // A short write is retried once more, which then reports the cause.
        const qint64 escritos = archivo.write(resto, faltan);
        if (escritos <= 0) FallaDisco(archivo);
        resto += escritos;
        faltan -= escritos;
    }
    if (!archivo.commit()) FallaDisco(archivo);
}

CursorEspera::CursorEspera() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
CursorEspera::~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
