#include "studyfile/DiscoEstudio.h"

#include "base/Plataforma.h"
#include "capture/Errores.h"
#include "studyfile/ArchivoEstudio.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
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

Estudio LeeEstudioDeDisco(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) FallaDisco(archivo);
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) FallaDisco(archivo);
    archivo.close();
    Estudio estudio = LeeArchivoEstudio(std::string_view(bytes.constData(), bytes.size()));
    estudio.NombreArchivo = QFileInfo(ruta).absoluteFilePath().toStdString();
    return estudio;
}

namespace {

// Writes every byte; false when a write fails. The device is unbuffered, so
// that each failed write is seen here and not at a later flush.
bool EscribeTodo(QFileDevice& archivo, const char* datos, qint64 faltan) {
    while (faltan > 0) {
        // A short write is retried once more, which then reports the cause.
        const qint64 escritos = archivo.write(datos, faltan);
        if (escritos <= 0) return false;
        datos += escritos;
        faltan -= escritos;
    }
    return true;
}

// Through a temporary file in the same folder that replaces the old one only
// when it is complete (it takes the old file's mode). False when the folder
// does not take the temporary file.
bool GuardaRenombrando(const std::string& bytes, const QString& ruta) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (QFileInfo(ruta).isFile()) return false;
        FallaDisco(archivo);
    }
    if (!EscribeTodo(archivo, bytes.data(), static_cast<qint64>(bytes.size()))) FallaDisco(archivo);
    if (!archivo.commit()) FallaDisco(archivo);
    return true;
}

// Over the file itself, which so keeps its owner, group, mode and every name.
// The old bytes stay in memory and are written back when the write fails.
void GuardaEnSitio(const std::string& bytes, const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) FallaDisco(archivo);
    const QByteArray anterior = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) FallaDisco(archivo);
    const qint64 tamano = static_cast<qint64>(bytes.size());
    if (archivo.seek(0) && EscribeTodo(archivo, bytes.data(), tamano) && archivo.resize(tamano)) return;
    QString texto = archivo.errorString();
    if (texto.isEmpty()) texto = QStringLiteral("I/O error %1").arg(static_cast<int>(archivo.error()));
    archivo.unsetError();
    const bool restaurado = archivo.seek(0) && EscribeTodo(archivo, anterior.constData(), anterior.size()) &&
                            archivo.resize(anterior.size());
    if (!restaurado) texto += QStringLiteral("; el archivo no se pudo devolver a su contenido anterior");
    throw ErrorArchivo(texto.toStdString());
}

}  // namespace

void GuardaEstudioEnDisco(const Estudio& estudio, const QString& ruta) {
    const std::string bytes = EscribeArchivoEstudio(estudio);
    // A rename would give the file the saver's owner and group, or cut it
    // from its other names: then, and where the folder takes no new file,
    // the file is written in place.
    if (RenombrarConservaArchivo(QFileInfo(ruta).filesystemFilePath()) && GuardaRenombrando(bytes, ruta))
        return;
    GuardaEnSitio(bytes, ruta);
}

CursorEspera::CursorEspera() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
CursorEspera::~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
