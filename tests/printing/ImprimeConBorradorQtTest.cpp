// A page printed by a window to a PDF file: whole in the file, or the file as
// it was, no draft left behind, and the error box's text of what failed.
#include "capture/ErrorAritmetico.h"
#include "printing/ImprimeConBorrador.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

namespace {

QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One line of text on the printer's page.
Resultado<> UnaLinea(QPrinter& impresora) {
    QPainter pintor;
    if (!pintor.begin(&impresora)) return Falla("sin página");
    pintor.drawText(100, 100, QStringLiteral("Estabilidad"));
    pintor.end();
    return Exito();
}

}  // namespace

class PruebaImprimeConBorrador : public QObject {
    Q_OBJECT

private slots:
    void elArchivoEnteroOComoEstabaYElTextoDeLaFalla() {
        struct Caso {
            const char* nombre;
            const char* archivo;  // within the test's folder, where "a.pdf" holds "anterior"
            std::function<Resultado<>(QPrinter&)> dibuja;
            std::string error;  // empty: the PDF is written
        };
        QTemporaryDir dir;
        const std::string noExiste = dir.filePath("no-existe/x.pdf").toStdString();
        const Caso casos[] = {
            {"escrito", "a.pdf", UnaLinea, ""},
            {"falla al dibujar", "a.pdf", [](QPrinter&) -> Resultado<> { return Falla("la hoja no cabe"); },
             "la hoja no cabe"},
            {"error que detiene el comando",
             "a.pdf", [](QPrinter&) -> Resultado<> { throw ErrorAritmetico(kDivisionPorCero); },
             kDivisionPorCero},
            {"carpeta que no existe", "no-existe/x.pdf",
             [](QPrinter&) -> Resultado<> { return Falla("no debió dibujarse"); },
             "No se pudo escribir el archivo '" + noExiste + "': "},
        };
        for (const Caso& c : casos) {
            const QString existente = dir.filePath("a.pdf");
            {
                QFile anterior(existente);
                QVERIFY(anterior.open(QIODevice::WriteOnly));
                anterior.write("anterior");
            }
            const QString ruta = dir.filePath(c.archivo);
            QPrinter impresora(QPrinter::HighResolution);
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(ruta);
            const Resultado<> r = ImprimeConBorrador(impresora, [&] { return c.dibuja(impresora); });
            if (c.error.empty()) {
                QVERIFY2(r.Bien(), (c.nombre + (": " + r.Error())).c_str());
                QVERIFY2(Contenido(existente).startsWith("%PDF-"), c.nombre);
            } else {
                QVERIFY2(r.Error().rfind(c.error, 0) == 0, (c.nombre + (": " + r.Error())).c_str());
                QCOMPARE(Contenido(existente), QByteArray("anterior"));
            }
            // The printer keeps the name the user chose; no draft stays.
            QCOMPARE(impresora.outputFileName(), ruta);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"a.pdf"});
        }
    }
};

QTEST_MAIN(PruebaImprimeConBorrador)
#include "ImprimeConBorradorQtTest.moc"
