#pragma once
// Files on disk for the study-file tests.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>

#include <sys/resource.h>
#include <csignal>

inline QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se puede leer>");
}

inline void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Limits the size of the files this process may write, as a full disk would
// (it stops root as well, which folder permissions do not).
class LimiteTamano {
public:
    explicit LimiteTamano(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = antes_;
        nuevo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteTamano() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteTamano(const LimiteTamano&) = delete;
    LimiteTamano& operator=(const LimiteTamano&) = delete;

private:
    rlimit antes_{};
    void (*senal_)(int) = nullptr;
};
