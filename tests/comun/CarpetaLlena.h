#pragma once
// A folder with no room left for a test: a small tmpfs mounted on it (so only
// as root, on Linux), filled up once the test has put its files there, and
// unmounted when the object goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

class CarpetaLlena {
public:
    explicit CarpetaLlena(const QString& carpeta) : carpeta_(carpeta) {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            falta_ = QStringLiteral("montar una carpeta llena pide root");
            return;
        }
        if (!QDir().mkpath(carpeta_) ||
            QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                        QStringLiteral("-o"), QStringLiteral("size=256k"),
                                                        QStringLiteral("tmpfs"), carpeta_}) != 0) {
            falta_ = QStringLiteral("no se pudo montar un tmpfs");
            return;
        }
        montada_ = true;
#else
        falta_ = QStringLiteral("una carpeta llena se monta solo en Linux");
#endif
    }
    ~CarpetaLlena() {
        if (montada_) QProcess::execute(QStringLiteral("umount"), {carpeta_});
    }
    CarpetaLlena(const CarpetaLlena&) = delete;
    CarpetaLlena& operator=(const CarpetaLlena&) = delete;

    // Why there is no such folder here; empty when it is mounted.
    const QString& Falta() const { return falta_; }

    // Takes what room is left with a file of its own ("relleno").
    bool Llena() const {
        QFile relleno(carpeta_ + QStringLiteral("/") + QLatin1String(kRelleno));
        if (!relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray bloque(512, 'x');
        while (relleno.write(bloque) > 0) {
        }
        return true;
    }

    // The files in the folder, but the filler.
    QStringList Archivos() const {
        QStringList nombres = QDir(carpeta_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                       QDir::Name);
        nombres.removeAll(QLatin1String(kRelleno));
        return nombres;
    }

private:
    static constexpr const char* kRelleno = "relleno";
    QString carpeta_;
    QString falta_;
    bool montada_ = false;
};
