#pragma once
// Started with no XDG_RUNTIME_DIR (a command-line run from a service or a
// plain shell), the toolkit makes a folder "runtime-<user>" in the temporary
// folder for itself. A command-line run removes it again at its end when the
// run made it and left it empty, so that nothing of the run stays there.
#include <QString>

class CarpetaEjecucionQt {
public:
    // Before the application object is made.
    CarpetaEjecucionQt();
    // After it is gone.
    ~CarpetaEjecucionQt();
    CarpetaEjecucionQt(const CarpetaEjecucionQt&) = delete;
    CarpetaEjecucionQt& operator=(const CarpetaEjecucionQt&) = delete;

    // The folder the toolkit would make; empty when the run does not make it.
    const QString& Carpeta() const { return carpeta_; }

private:
    QString carpeta_;
};
