#include "app/CarpetaEjecucionQt.h"

#include "base/ConsolaPrograma.h"
#include "base/IdentidadSistema.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

CarpetaEjecucionQt::CarpetaEjecucionQt() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || PlataformaSinPantalla() == nullptr) return;
    const QString carpeta =
        QDir::tempPath() + QStringLiteral("/runtime-") + QString::fromStdString(IdentidadDelSistema().usuario);
    if (!QFileInfo::exists(carpeta)) carpeta_ = carpeta;
}

CarpetaEjecucionQt::~CarpetaEjecucionQt() {
    // rmdir removes only an empty folder.
    if (!carpeta_.isEmpty()) QDir().rmdir(carpeta_);
}
