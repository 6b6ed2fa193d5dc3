// What the trail object keeps of a trail it read at the opening and appended
// to since (so that the opening reads it once): the same verdict, end and
// signatures as reading the file again, whole or broken; nothing once the
// file changed under it.
#include "app/CuadrosFalsos.h"
#include "audit/LecturaArchivoRegistro.h"
#include "audit/RegistroAuditoria.h"
#include "base/ArchivosPlataforma.h"
#include "base/Sha256.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "DialogoMotivoFalso.h"

namespace {

// The "roto" row searches the finished trail for LAB-QC-07, so the name has to stay the same in
// both places.
const ContextoAuditoria kContexto{"jlopez", "José López", "LAB-QC-07", "CORVEL v. w 3.1", std::string(64, 'e')};

// WriteOnly replaces the file and Append adds to it. QIODevice::Text is not passed, so line
// endings reach the disk unchanged, which the "crlf" row and the hashes rely on. A failed QVERIFY
// or QCOMPARE returns from this helper alone: the test is marked failed but its caller goes on.
void Escribe(const std::string& ruta, const std::string& bytes, QIODevice::OpenMode modo = QIODevice::WriteOnly) {
    QFile f(QString::fromStdString(ruta));
    QVERIFY(f.open(modo));
    QCOMPARE(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

// Five events: the creation of the study with these bytes, an opening, a
// signature, a print and a save.
std::string Registro(const std::string& estudioSha256) {
    std::string texto;
    FinCadena fin;
    const char* acciones[] = {kAccionCreado, kAccionAbierto, kAccionFirmado, kAccionImpreso, kAccionGuardado};
    for (int i = 0; i < 5; ++i) {
        EventoAuditoria e = NuevoEvento(kContexto, {1765000000000 + i * 1000LL, 3600}, acciones[i]);
        if (i == 0 || i == 2 || i == 4) e.estudioSha256 = estudioSha256;
        if (i == 2) e.detalles = {{"significado", "Revisado por"}, {"comentario", ""}};
        // Each line is built on the end left by the one before, and fin then moves past it.
        // Without carrying fin from turn to turn the lines would not form one chain.
        const std::string linea = LineaParaAnadir(std::move(e), fin);
        fin = FinTrasAnadir(fin, linea, Sha256Hex);
        texto += linea;
    }
    return texto;
}

bool EsFirma(const EventoAuditoria& e) { return e.accion == kAccionFirmado; }

// Returns without a failure when nothing is known, so this alone does not prove that a trail was
// kept. The test checks has_value() separately for that.
void ComparaConReleida(const RegistroAuditoria& registro, const std::string& ruta) {
    const std::optional<LecturaRegistro> conocida = registro.LecturaConocida(ruta);
    if (!conocida) return;  // read again from the disk: nothing to compare
    const Resultado<std::optional<LecturaRegistro>> releida =
        LeeArchivoRegistro(RutaDesdeUtf8(RutaAuditoria(ruta)), Sha256Hex, FiltroEventos(EsFirma));
    QVERIFY(releida && *releida);
    const LecturaRegistro& r = **releida;
    QCOMPARE(conocida->eventos, r.eventos);
    QCOMPARE(conocida->fin.lineas, r.fin.lineas);
    QCOMPARE(conocida->fin.ultimoHash, r.fin.ultimoHash);
    QCOMPARE(conocida->fin.terminaEnSalto, r.fin.terminaEnSalto);
    QCOMPARE(conocida->integro, r.integro);
    QCOMPARE(conocida->lineaFalla, r.lineaFalla);
    QCOMPARE(conocida->falla, r.falla);
    QCOMPARE(conocida->eventoFija, r.eventoFija);
    QCOMPARE(conocida->estudioSha256, r.estudioSha256);
}

}  // namespace

class PruebaRegistroConocido : public QObject {
    Q_OBJECT

private slots:
    // Sends QStandardPaths to its test locations, so a run does not touch the user's real settings
    // or data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A broken trail is expected to stay known, with its failed verdict; an empty one, or one
    // without its last byte, is not.
    void loConocidoEsLoQueDaReleerElArchivo_data() {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("conocido");  // whether it is kept after the opening's event
        QTest::newRow("entero") << QStringLiteral("entero") << true;
        QTest::newRow("roto") << QStringLiteral("roto") << true;
        QTest::newRow("cortado") << QStringLiteral("cortado") << false;
        QTest::newRow("vacío") << QStringLiteral("vacío") << false;
        QTest::newRow("crlf") << QStringLiteral("crlf") << true;
    }
    void loConocidoEsLoQueDaReleerElArchivo() {
        QFETCH(QString, estado);
        QFETCH(bool, conocido);
        QTemporaryDir carpeta;
        const std::string ruta = carpeta.filePath(QStringLiteral("estudio.w06")).toStdString();
        Estudio estudio = EstudioEjemplo();
        estudio.NombreArchivo = ruta;
        const std::string bytes = EscribeArchivoEstudio(estudio);
        Escribe(ruta, bytes);
        std::string registro = Registro(Sha256Hex(bytes));
        // Nine characters replace nine, so the line keeps its length and only its content stops
        // agreeing with the chain. If the name were not in the text, replace would throw
        // std::out_of_range.
        if (estado == "roto") registro.replace(registro.find("LAB-QC-07"), 9, "LAB-QC-08");
        if (estado == "cortado") registro.pop_back();
        if (estado == "vacío") registro.clear();
        // Inserting at i pushes the newline to i + 1, so the search resumes at i + 2: "a\nb\n"
        // becomes "a\r\nb\n" and the next newline is found at 4. Resuming at i + 1 would find the
        // same newline for ever.
        if (estado == "crlf")
            for (std::size_t i = registro.find('\n'); i != std::string::npos; i = registro.find('\n', i + 2))
                registro.insert(i, "\r");
        Escribe(RutaAuditoria(ruta), registro);

        CuadrosFalsos cuadros;
        DialogoMotivoFalso motivo;
        RegistroAuditoria auditoria(true, cuadros, motivo, {});
        auditoria.Abierto(ruta, bytes, estudio);
        QCOMPARE(auditoria.LecturaConocida(ruta).has_value(), conocido);
        ComparaConReleida(auditoria, ruta);
        QVERIFY(auditoria.Registra(ruta, kAccionImpreso, {{"página", "Resultados"}}));
        ComparaConReleida(auditoria, ruta);
        QVERIFY(auditoria.RegistraFirma(ruta, kAccionFirmado, {{"significado", "Aprobado por"}}, Sha256Hex(bytes)));
        ComparaConReleida(auditoria, ruta);
        // The object's own two appends must not count as a foreign change: what was known after
        // the opening is still known here.
        QCOMPARE(auditoria.LecturaConocida(ruta).has_value(), conocido);
        const std::string linea = auditoria.LineaFirmasConocida(ruta, Sha256Hex(bytes)).value_or("");
        if (conocido) QVERIFY(!linea.empty());

        // Another program appends: what was known is no longer used.
        Escribe(RutaAuditoria(ruta), "x\n", QIODevice::Append);
        QVERIFY(!auditoria.LecturaConocida(ruta));
        QVERIFY(!auditoria.LineaFirmasConocida(ruta, Sha256Hex(bytes)));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(PruebaRegistroConocido)
#include "RegistroConocidoQtTest.moc"
