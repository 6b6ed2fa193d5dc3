// The SHA-256 of a file's content, read from the disk: the one the audit
// trail, the installation check and the changed-on-disk check all use.
#include "base/ArchivosPlataforma.h"
#include "base/Sha256.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <string>

class PruebaSha256 : public QObject {
    Q_OBJECT

private slots:
    // Known answers, a file larger than one read, and a name with accents.
    void contenidoDeArchivos() {
        const QByteArray grande(3 * 1024 * 1024 + 7, 'x');
        struct Caso {
            const char* nombre;
            QByteArray bytes;
            std::string sha256;
        };
        const Caso casos[] = {
            {"abc.w06", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
            {"vacío ñ.w06", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
            {"grande.w06", grande, Sha256Hex(std::string_view(grande.constData(), grande.size()))},
        };
        QTemporaryDir dir;
        for (const Caso& c : casos) {
            const QString ruta = dir.filePath(QString::fromUtf8(c.nombre));
            QFile archivo(ruta);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            QCOMPARE(archivo.write(c.bytes), c.bytes.size());
            archivo.close();
            const std::optional<std::string> sha256 = Sha256DeArchivo(RutaDesdeUtf8(ruta.toStdString()));
            QVERIFY2(sha256.has_value(), c.nombre);
            QCOMPARE(*sha256, c.sha256);
        }
    }

    // A file that is not there, or a folder, has no SHA-256.
    void sinArchivoNoHayHuella() {
        QTemporaryDir dir;
        QVERIFY(!Sha256DeArchivo(RutaDesdeUtf8(dir.filePath("no existe.w06").toStdString())).has_value());
        QVERIFY(!Sha256DeArchivo(RutaDesdeUtf8(dir.path().toStdString())).has_value());
    }
};

QTEST_MAIN(PruebaSha256)
#include "Sha256QtTest.moc"
