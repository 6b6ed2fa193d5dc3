#include "app/LecturaConfiguracion.h"

#include "analysis/AnalisisAmpliado.h"
#include "base/VerificadorClave.h"
#include "capture/Cp1252.h"
#include "printing/MarcoPagina.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryFile>
#include <QVariant>

namespace {

bool TieneAyuda(const QString& carpeta) {
    return !carpeta.isEmpty() && QFileInfo(QDir(carpeta).filePath("contenido.html")).isFile();
}

// An unquoted value with commas comes back from an INI file as a list.
QString Texto(const QVariant& v) {
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(", ");
    return v.toString();
}

void Lee(QSettings& s, const char* clave, QString& destino) {
    if (s.contains(clave)) destino = Texto(s.value(clave));
}

// "2.5" or an unquoted "2,5" (which comes back as a list); a value that is not
// a margin above 0 keeps the default.
void LeeMargenAceptacion(QSettings& s, double& destino) {
    s.beginGroup(QStringLiteral("Analisis"));
    if (s.contains("MargenAceptacion")) {
        const QVariant v = s.value("MargenAceptacion");
        const QString texto =
            v.typeId() == QMetaType::QStringList ? v.toStringList().join(",") : v.toString();
        double margen = 0;
        if (LeeMargen(texto.toStdString(), margen) == LecturaMargen::Valido) destino = margen;
    }
    s.endGroup();
}

bool EsUtf8(const QByteArray& bytes) {
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = decodificador.decode(bytes);  // (decoded on conversion)
    return !decodificador.hasError();
}

// The settings file as QSettings reads it (UTF-8). One saved in Windows-1252
// (what older Notepad writes) is read through a UTF-8 copy of it; the copy
// is held in `copia` while the settings are read.
QString ArchivoUtf8(const QString& archivoIni, QTemporaryFile& copia) {
    QFile archivo(archivoIni);
    if (!archivo.open(QIODevice::ReadOnly)) return archivoIni;
    const QByteArray bytes = archivo.readAll();
    if (EsUtf8(bytes)) return archivoIni;
    const std::string utf8 = Cp1252AUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!copia.open() || copia.write(utf8.data(), static_cast<qint64>(utf8.size())) != static_cast<qint64>(utf8.size()))
        return archivoIni;
    copia.close();
    return copia.fileName();
}

// "0" turns the audit trail off; any other value, or none, leaves it on (the
// trail is only off when asked for plainly).
void LeeAuditoriaActiva(QSettings& s, bool& destino) {
    s.beginGroup(QStringLiteral("Auditoria"));
    if (s.contains("Activa")) destino = Texto(s.value("Activa")).trimmed() != QStringLiteral("0");
    s.endGroup();
}

// The header's first line: its blanks and line breaks run together; a blank
// value keeps the default.
void LeeEncabezado(QSettings& s, QString& destino) {
    s.beginGroup(QStringLiteral("Impresion"));
    QString texto;
    Lee(s, "Encabezado", texto);
    s.endGroup();
    texto = texto.simplified();
    if (!texto.isEmpty()) destino = texto;
}

}  // namespace

Configuracion ConfiguracionPredeterminada() {
    Configuracion c;
    c.carpetaAyuda = CarpetaAyudaPredeterminada();
    c.creditos = QStringLiteral("Desarrollo: Sistemas de Calidad");
    c.organizacion = QStringLiteral("Laboratorio farmacéutico");
    c.registro = QStringLiteral("Sin registro");
    c.autor = QStringLiteral("Control de Calidad");
    c.programador = QStringLiteral("Desarrollo de sistemas");
    c.encabezado = QString::fromUtf8(kEncabezadoPredeterminado);
    c.servicioPam = QString::fromUtf8(kServicioPamPredeterminado);
    return c;
}

QString CarpetaAyudaPredeterminada() {
    const QString fuente = QString::fromUtf8(ESTAB_CARPETA_AYUDA);
    if (TieneAyuda(fuente)) return QDir::cleanPath(fuente);
    if (QCoreApplication::instance()) {
        const QDir programa(QCoreApplication::applicationDirPath());
        for (const QString& relativa :
             {QStringLiteral("ayuda"), QStringLiteral("../share/estabilidad/ayuda")}) {
            const QString carpeta = QDir::cleanPath(programa.filePath(relativa));
            if (TieneAyuda(carpeta)) return carpeta;
        }
    }
    return QDir::cleanPath(fuente.isEmpty() ? QStringLiteral("ayuda") : fuente);
}

Configuracion LeeConfiguracion(const QString& archivoIni) {
    Configuracion c = ConfiguracionPredeterminada();
    const QFileInfo info(archivoIni);
    if (archivoIni.isEmpty() || !info.exists() || !info.isFile() || !info.isReadable()) return c;

    QTemporaryFile copia;
    QSettings s(ArchivoUtf8(archivoIni, copia), QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return c;

    Configuracion leida = c;
    s.beginGroup(QStringLiteral("Ayuda"));
    QString carpeta;
    Lee(s, "Carpeta", carpeta);
    s.endGroup();
    carpeta = carpeta.trimmed();
    if (!carpeta.isEmpty())
        leida.carpetaAyuda = QDir::cleanPath(info.absoluteDir().absoluteFilePath(carpeta));

    s.beginGroup(QStringLiteral("Presentacion"));
    Lee(s, "Creditos", leida.creditos);
    Lee(s, "Organizacion", leida.organizacion);
    Lee(s, "Registro", leida.registro);
    Lee(s, "Autor", leida.autor);
    Lee(s, "Programador", leida.programador);
    s.endGroup();

    LeeMargenAceptacion(s, leida.margenAceptacion);
    LeeAuditoriaActiva(s, leida.auditoriaActiva);
    LeeEncabezado(s, leida.encabezado);

    // An empty service name keeps the default: PAM would refuse it.
    s.beginGroup(QStringLiteral("Firmas"));
    QString servicio;
    Lee(s, "ServicioPam", servicio);
    s.endGroup();
    if (!servicio.trimmed().isEmpty()) leida.servicioPam = servicio.trimmed();

    if (s.status() != QSettings::NoError) return c;
    return leida;
}

QString ArchivoConfiguracionUsuario() {
    const QString variable = qEnvironmentVariable("ESTAB_CONFIGURACION");
    if (!variable.isEmpty()) return variable;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) return {};
    return QDir(base).filePath(QStringLiteral("estabilidad/estabilidad.ini"));
}

Configuracion LeeConfiguracionUsuario() { return LeeConfiguracion(ArchivoConfiguracionUsuario()); }
