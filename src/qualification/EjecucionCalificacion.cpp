#include "qualification/EjecucionCalificacion.h"

#include "audit/LecturaArchivoRegistro.h"
#include "audit/RegistroAuditoria.h"
#include "base/ArchivosPlataforma.h"
#include "base/BibliotecasSistema.h"
#include "base/BorradorPdf.h"
#include "base/IdentidadSistema.h"
#include "base/Sha256.h"
#include "base/Version.h"
#include "capture/ErrorEstabilidad.h"
#include "printing/LienzoQt.h"
#include "printing/PapelPredeterminado.h"
#include "qualification/HuellasEntrega.h"
#include "qualification/RevisionFuente.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QSysInfo>
#include <QtGlobal>


DatosEquipo DatosDelEquipo() {
    DatosEquipo e;
    e.sistema = QSysInfo::prettyProductName().toStdString() + " (" + QSysInfo::kernelType().toStdString() + " " +
                QSysInfo::kernelVersion().toStdString() + ", " + QSysInfo::currentCpuArchitecture().toStdString() +
                ")";
    e.qt = qVersion();
    e.equipo = QSysInfo::machineHostName().toStdString();
    // The account the program runs as, as the audit trail names it: not the
    // environment, which anyone can set.
    const std::string usuario = IdentidadDelSistema().usuario;
    e.usuario = usuario.empty() ? "desconocido" : usuario;
    e.version = std::string(kTextoVersion) + " (" + kNumeroVersion + ")";
    e.revision = kRevisionFuente;
    return e;
}

EntornoPrograma EntornoDelPrograma() {
    EntornoPrograma e = EntornoDeCompilacion();
    e.qtCompilado = QT_VERSION_STR;
    const BibliotecasSistema sistema = BibliotecasDelSistema();
    e.bibliotecaC = sistema.bibliotecaC;
    AnotaBibliotecasCargadas(e, sistema.cargadas, Utf8DesdeRuta(CarpetaDelPrograma()));
    return e;
}

std::filesystem::path CarpetaDelPrograma() {
    return RutaDesdeUtf8(QCoreApplication::applicationDirPath().toStdString());
}

std::string FallaRegistroDelPrograma() {
    const Resultado<std::optional<LecturaRegistro>> lectura =
        LeeArchivoRegistro(RutaDesdeUtf8(RutaRegistroDelPrograma()), Sha256Hex, false);
    if (!lectura) return "no coincide en el evento 0: " + lectura.Error();
    if (!*lectura) return {};
    const VeredictoAuditoria v = VerificaRegistroDelPrograma(**lectura);
    return v.coincide ? std::string() : "no coincide en el evento " + std::to_string(v.evento) + ": " + v.motivo;
}

Calificacion EjecutaCalificacion(const std::function<void(int, int)>& avance) {
    Calificacion c;
    c.equipo = DatosDelEquipo();
    c.entorno = EntornoDelPrograma();
    c.fechaHora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t")).toStdString();
    const int total = PasosOperacionales() + 1;
    c.instalacion = CalificacionInstalacion(CarpetaDelPrograma(), Sha256DeArchivo, HuellasDeLaEntrega());
    if (avance) avance(1, total);
    c.operacion = CalificacionOperacional(ProgramaInstalado(), [&](int hechos, int) {
        if (avance) avance(hechos + 1, total);
    });
    c.registroPrograma = FallaRegistroDelPrograma();
    return c;
}

void ImprimeCalificacion(QPrinter& impresora, const Calificacion& calificacion) {
    LienzoQt lienzo(impresora);
    ImprimeInformeCalificacion(lienzo, calificacion);
    if (impresora.printerState() == QPrinter::Error) throw ErrorEstabilidad("error de la impresora");
}

Resultado<> EscribePdfCalificacion(const Calificacion& calificacion, const std::filesystem::path& destino) {
    QPrinter impresora(QPrinter::HighResolution);
    BorradorPdf borrador(impresora, destino);
    if (!borrador.Listo()) return Falla(borrador.Mensaje());
    try {
        impresora.setCreator(QStringLiteral("estabilidad"));
        impresora.setDocName(QString::fromUtf8(kTituloCalificacion));
        impresora.setPageLayout(QPageLayout(PapelPredeterminado(), QPageLayout::Portrait,
                                            QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        ImprimeCalificacion(impresora, calificacion);
    } catch (const ErrorEstabilidad& e) {
        return Falla(e.what());
    }
    if (!borrador.Termina()) return Falla(borrador.Mensaje());
    return Exito();
}
