#include "studyfile/DiscoEstudio.h"

#include "base/ArchivosPlataforma.h"
#include "base/GuardadoSeguro.h"
#include "base/Sha256.h"
#include "capture/ErrorArchivo.h"
#include "studyfile/ArchivoEstudio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <string>

namespace {

// The system's text for the device's last error.
[[noreturn]] void FallaDisco(const QFileDevice& archivo) {
    QString texto = archivo.errorString();
    if (texto.isEmpty() || archivo.error() == QFileDevice::NoError)
        texto = QStringLiteral("I/O error %1").arg(static_cast<int>(archivo.error()));
    throw ErrorArchivo(texto.toStdString());
}

}  // namespace

Estudio LeeEstudioDeDisco(const QString& ruta, QByteArray* leidos) {
    // A named pipe with no writer would keep the window waiting for ever, a
    // device would give bytes without end: only a plain file (or a folder,
    // which the opening refuses with the system's word) is opened.
    std::error_code error;
    const std::filesystem::file_type tipo = std::filesystem::status(QFileInfo(ruta).filesystemFilePath(), error).type();
    if (tipo != std::filesystem::file_type::directory)
        if (const char* es = ClaseNoRegular(tipo)) throw ErrorArchivo(std::string(es) + ", no un archivo");
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) FallaDisco(archivo);
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) FallaDisco(archivo);
    archivo.close();
    if (leidos) *leidos = bytes;
    Estudio estudio = LeeArchivoEstudio(std::string_view(bytes.constData(), bytes.size()));
    estudio.NombreArchivo = QFileInfo(ruta).absoluteFilePath().toStdString();
    return estudio;
}

void GuardaEstudioEnDisco(const Estudio& estudio, const QString& ruta) {
    GuardaBytesEnDisco(EscribeArchivoEstudio(estudio), ruta);
}

std::filesystem::path CarpetaRespaldos(const QString& ruta) {
    SistemaArchivos& sistema = SistemaArchivosDelSistema();
    if (!sistema.SoloAnade(CarpetaDe(sistema.Destino(QFileInfo(ruta).filesystemAbsoluteFilePath())))) return {};
    const QString carpeta =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("respaldos"));
    // Where it cannot be made the old bytes are kept in memory only.
    if (!QDir().mkpath(carpeta)) return {};
    return QFileInfo(carpeta).filesystemAbsoluteFilePath();
}

void GuardaBytesEnDisco(const std::string& bytes, const QString& ruta) {
    const ResultadoGuardado resultado = GuardaArchivo(
        SistemaArchivosDelSistema(), QFileInfo(ruta).filesystemFilePath(), bytes, CarpetaRespaldos(ruta));
    if (!resultado.bien) throw ErrorArchivo(resultado.error);
}

std::string Sha256DelEstudio(const Estudio& estudio) {
    try {
        return Sha256Hex(EscribeArchivoEstudio(estudio));
    } catch (const ErrorEstabilidad&) {
        return {};
    }
}
