#include "audit/BloqueoArchivo.h"

#include "base/ArchivosPlataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace {

// A save holds the lock for the time it takes to write a study and one line;
// a lock this old from another host is what a dead process left.
constexpr int kBloqueoAbandonadoMs = 60000;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string PorQue(QLockFile& bloqueo, const QString& ruta) {
    const std::string nombre = QDir::toNativeSeparators(ruta).toStdString();
    qint64 pid = 0;
    QString equipo;
    QString programa;
    if (bloqueo.getLockInfo(&pid, &equipo, &programa))
        return "'" + nombre + "' lo está escribiendo otro programa (" + programa.toStdString() +
               ", proceso " + std::to_string(pid) + " en el equipo " + equipo.toStdString() +
               "); inténtelo de nuevo en un momento";
    return "'" + nombre + "' lo está escribiendo otro programa; inténtelo de nuevo en un momento";
}

}  // namespace

QString BloqueoArchivo::RutaBloqueo(const QString& ruta) {
    const QFileInfo destino(Q(Utf8DesdeRuta(DestinoDeEnlaces(QFileInfo(ruta).filesystemAbsoluteFilePath()))));
    return destino.dir().filePath(QStringLiteral(".") + destino.fileName() + QStringLiteral(".bloqueo"));
}

Resultado<BloqueoArchivo> BloqueoArchivo::Toma(const QString& ruta, std::chrono::milliseconds espera) {
    const QString archivo = RutaBloqueo(ruta);
    auto bloqueo = std::make_unique<QLockFile>(archivo);
    bloqueo->setStaleLockTime(kBloqueoAbandonadoMs);
    if (!bloqueo->tryLock(static_cast<int>(espera.count()))) {
        // A folder that takes no lock file (missing, read-only) takes no
        // study either: the write itself then says why it failed.
        if (bloqueo->error() != QLockFile::LockFailedError) return BloqueoArchivo(nullptr);
        return Falla(PorQue(*bloqueo, ruta));
    }
    ComparteAcceso(QFileInfo(archivo).filesystemFilePath(), QFileInfo(ruta).filesystemFilePath());
    return BloqueoArchivo(std::move(bloqueo));
}

BloqueoArchivo::BloqueoArchivo(std::unique_ptr<QLockFile> bloqueo) : bloqueo_(std::move(bloqueo)) {}
BloqueoArchivo::BloqueoArchivo(BloqueoArchivo&&) noexcept = default;
BloqueoArchivo& BloqueoArchivo::operator=(BloqueoArchivo&&) noexcept = default;
BloqueoArchivo::~BloqueoArchivo() = default;
