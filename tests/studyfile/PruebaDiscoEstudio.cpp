// Study files on disk: whole reads, and saves that never lose the old file.
#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/DiscoEstudio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ArchivosDePrueba.h"

#include <csignal>
#include <sys/resource.h>

namespace {

// Fills conditions 0 to k and replicates 1 to n, so (k + 1) * n cells. Cell (2,3) holds "2,3":
// every value names its own place, and a swapped row or column breaks the comparison after
// reading. The accents in Metodo test the text encoding too.
TEstudio EstudioLleno(int k, int n) {
    TEstudio e;
    e.Metodo = "Método ñ";
    e.Analista = "Analista";
    e.Fecha = "01/02/2003";
    e.Condiciones = std::to_string(k);
    e.Replicas = std::to_string(n);
    e.AceptaReplicaciones();
    for (int c = 0; c <= k; ++c)
        for (int r = 1; r <= n; ++r) e.PonDato(c, r, std::to_string(c) + "," + std::to_string(r));
    return e;
}


}  // namespace

// Each test works in a temporary folder of its own, so the checks on the folder's whole listing
// see only what that test put there.
class PruebaDiscoEstudio : public QObject {
    Q_OBJECT

private slots:
    void idaYVuelta_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lineas");
        // Condition 0 counts as well: 4 * 3 = 12 cells here and 11 * 10 = 110 in the next row.
        // `lineas` is the count for the whole file, so it is larger.
        QTest::newRow("3 x 3") << 3 << 3 << 24;
        QTest::newRow("10 x 10") << 10 << 10 << 136;
    }
    void idaYVuelta() {
        QFETCH(int, k);
        QFETCH(int, n);
        QFETCH(int, lineas);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        const TEstudio e = EstudioLleno(k, n);
        GuardaEstudioEnDisco(e, ruta);
        const QByteArray bytes = Contenido(ruta);
        QCOMPARE(bytes.count("\r\n"), lineas);
        QVERIFY(bytes.endsWith("\r\n"));
        TEstudio leido = LeeEstudioDeDisco(ruta);
        QCOMPARE(QString::fromStdString(leido.NombreArchivo), QFileInfo(ruta).absoluteFilePath());
        // Reading sets NombreArchivo to the absolute path, which the study in memory never had; it
        // is put back so that == compares the rest.
        leido.NombreArchivo = e.NombreArchivo;
        QVERIFY(leido == e);
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"estudio.w06"});
    }

    void guardarReemplaza() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        // The old content is much longer than the new study, so a save that wrote over it without
        // cutting it off would leave x's at the end.
        Escribe(ruta, QByteArray(5000, 'x'));
        GuardaEstudioEnDisco(EstudioLleno(2, 2), ruta);
        QCOMPARE(Contenido(ruta), QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2))));
    }

    // A write that fails half-way (the file-size limit stands in for a full
    // disk, and stops root as well) leaves the old file whole.
    void guardarFallidoConservaElAnterior() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        const QByteArray anterior("viejo\r\ncontenido\r\n");
        Escribe(ruta, anterior);
        std::string mensaje;
        {
            // The 10 x 10 study has 136 line ends, 272 bytes for those alone, so it cannot fit
            // under 40. The inner block ends the limit's life before the checks read the files.
            LimiteTamano limite(40);
            try {
                GuardaEstudioEnDisco(EstudioLleno(10, 10), ruta);
            } catch (const ErrorArchivo& e) {
                mensaje = e.what();
            }
        }
        // This is the system's own text for the error, so the check depends on its wording. With
        // no exception `mensaje` stays empty and the check fails.
        QCOMPARE(QString::fromStdString(mensaje), QStringLiteral("File too large"));
        QCOMPARE(Contenido(ruta), anterior);
        // The half-written file must be gone as well, not only the old one kept.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"estudio.w06"});
    }

    void guardarEnCarpetaQueNoSirve_data() {
        QTest::addColumn<QString>("relativa");
        // Three ways for the target to be impossible: its parent is a file, its parent is missing,
        // or the target itself is a folder.
        QTest::newRow("carpeta que es un archivo") << "archivo.txt/estudio.w06";
        QTest::newRow("carpeta que no existe") << "no/existe/estudio.w06";
        QTest::newRow("nombre de una carpeta") << "carpeta";
    }
    void guardarEnCarpetaQueNoSirve() {
        QFETCH(QString, relativa);
        QTemporaryDir dir;
        Escribe(dir.filePath("archivo.txt"), "intacto");
        QVERIFY(QDir(dir.path()).mkdir("carpeta"));
        bool fallo = false;
        try {
            GuardaEstudioEnDisco(EstudioLleno(2, 2), dir.filePath(relativa));
        } catch (const ErrorArchivo& e) {
            fallo = true;
            QVERIFY(std::string(e.what()).size() > 0);
        }
        QVERIFY(fallo);
        // The failed save must not have replaced or removed what stood in its way.
        QCOMPARE(Contenido(dir.filePath("archivo.txt")), QByteArray("intacto"));
        QVERIFY(QFileInfo(dir.filePath("carpeta")).isDir());
    }

    // A value the file cannot hold stops the save before anything is written.
    void guardarTextoQueNoCabe() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        Escribe(ruta, "viejo\r\n");
        TEstudio e = EstudioLleno(2, 2);
        // The rest of the study is valid, so this one character is the only cause of the failure.
        e.Metodo = "Método \u4e2d";
        QVERIFY_THROWS_EXCEPTION(ErrorArchivo, GuardaEstudioEnDisco(e, ruta));
        QCOMPARE(Contenido(ruta), QByteArray("viejo\r\n"));
    }

    void leerFallido_data() {
        QTest::addColumn<QString>("relativa");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensaje");
        // Empty bytes mean that the file is not created at all, see leerFallido.
        QTest::newRow("no existe") << "falta.w06" << QByteArray() << "No such file or directory";
        // The counts come after method, analyst and date, so "dos" on the fourth line is the first
        // value read as a number.
        QTest::newRow("conteo no entero")
            << "malo.w06" << QByteArray("m\r\na\r\nf\r\ndos\r\n3\r\n") << "'dos' is not a valid integer value";
        // A bare LF does not end a line here: the whole text counts as the first line, and the
        // count looked for later is empty, hence the '' in the message.
        QTest::newRow("solo LF")
            << "lf.w06" << QByteArray("m\na\nf\n2\n2\n") << "'' is not a valid integer value";
    }
    void leerFallido() {
        QFETCH(QString, relativa);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        if (!bytes.isEmpty()) Escribe(dir.filePath(relativa), bytes);
        try {
            LeeEstudioDeDisco(dir.filePath(relativa));
            // QFAIL marks a read that threw nothing; without it such a row would pass with no
            // check made.
            QFAIL("se leyó");
        } catch (const ErrorEstabilidad& e) {
            QCOMPARE(QString::fromStdString(e.what()), mensaje);
        }
    }

    void leerCarpeta() {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(ErrorArchivo, LeeEstudioDeDisco(dir.path()));
    }
};

QTEST_MAIN(PruebaDiscoEstudio)
#include "PruebaDiscoEstudio.moc"
