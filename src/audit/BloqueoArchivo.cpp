#include "audit/BloqueoArchivo.h"

#include "base/ArchivosPlataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <thread>
#include <utility>

namespace {

// A save holds the lock for the time it takes to write a study and one line;
// a lock this old from another host is what a dead process left.
constexpr int kBloqueoAbandonadoMs = 60000;

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string Ocupado(const QString& ruta) {
    return "'" + QDir::toNativeSeparators(ruta).toStdString() +
           "' lo está escribiendo otro programa; inténtelo de nuevo en un momento";
}

std::string PorQue(QLockFile& bloqueo, const QString& ruta) {
    const std::string nombre = QDir::toNativeSeparators(ruta).toStdString();
    qint64 pid = 0;
    QString equipo;
    QString programa;
    if (bloqueo.getLockInfo(&pid, &equipo, &programa))
        return "'" + nombre + "' lo está escribiendo otro programa (" + programa.toStdString() +
               ", proceso " + std::to_string(pid) + " en el equipo " + equipo.toStdString() +
               "); inténtelo de nuevo en un momento";
    return Ocupado(ruta);
}

}  // namespace

QString BloqueoArchivo::RutaBloqueo(const QString& ruta) {
    const QFileInfo destino(Q(Utf8DesdeRuta(DestinoDeEnlaces(QFileInfo(ruta).filesystemAbsoluteFilePath()))));
    return destino.dir().filePath(QStringLiteral(".") + destino.fileName() + QStringLiteral(".bloqueo"));
}

Resultado<BloqueoArchivo> BloqueoArchivo::TomaDelSistema(const QString& ruta, const QString& archivo,
                                                         std::chrono::milliseconds espera) {
    const auto hasta = std::chrono::steady_clock::now() + espera;
    const std::filesystem::path nombre = QFileInfo(archivo).filesystemFilePath();
    for (;;) {
        bool ocupado = false;
        const std::intptr_t bloqueo = TomaBloqueoSistema(nombre, ocupado);
        if (bloqueo >= 0) {
            ComparteAcceso(nombre, QFileInfo(ruta).filesystemFilePath());
            return BloqueoArchivo(nullptr, bloqueo);
        }
        // No lock file there: as with QLockFile, the write says why.
        if (!ocupado) return BloqueoArchivo(nullptr);
        if (std::chrono::steady_clock::now() >= hasta) return Falla(Ocupado(ruta));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Resultado<BloqueoArchivo> BloqueoArchivo::Toma(const QString& ruta, std::chrono::milliseconds espera) {
    const QString archivo = RutaBloqueo(ruta);
    // A folder that lets nothing be removed would keep a QLockFile's file,
    // and with it the lock, for good: the system's lock on a file that stays.
    if (CarpetaSoloAnade(QFileInfo(archivo).absoluteDir().filesystemAbsolutePath()))
        return TomaDelSistema(ruta, archivo, espera);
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

BloqueoArchivo::BloqueoArchivo(std::unique_ptr<QLockFile> bloqueo, std::intptr_t delSistema)
    : bloqueo_(std::move(bloqueo)), delSistema_(delSistema) {}

BloqueoArchivo::BloqueoArchivo(BloqueoArchivo&& otro) noexcept
    : bloqueo_(std::move(otro.bloqueo_)), delSistema_(std::exchange(otro.delSistema_, -1)) {}

BloqueoArchivo& BloqueoArchivo::operator=(BloqueoArchivo&& otro) noexcept {
    if (this != &otro) {
        SueltaBloqueoSistema(delSistema_);
        bloqueo_ = std::move(otro.bloqueo_);
        delSistema_ = std::exchange(otro.delSistema_, -1);
    }
    return *this;
}

BloqueoArchivo::~BloqueoArchivo() { SueltaBloqueoSistema(delSistema_); }
