// A printer set to a PDF file (the print dialog's "print to file", the PDF
// exports) writes a draft beside the file that takes its place only whole.
#include "base/BorradorPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One page with a line of text, through the draft; what Termina said.
bool ImprimePdf(QPrinter& impresora, std::string& fallo) {
    BorradorPdf borrador(impresora);
    if (!borrador.Listo()) {
        fallo = borrador.Fallo();
        return false;
    }
    {
        QPainter pintor;
        if (!pintor.begin(&impresora)) return false;
        pintor.drawText(100, 100, QStringLiteral("Estabilidad"));
        pintor.end();
    }
    const bool bien = borrador.Termina();
    if (!bien) fallo = borrador.Fallo();
    return bien;
}

}  // namespace

class PruebaBorradorPdf : public QObject {
    Q_OBJECT

private slots:
    // Through a symbolic link the target gets the PDF; the link stays, and
    // the printer keeps the name the user chose (the audit trail records it).
    void enlaceSimbolico() {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.pdf");
        const QString enlace = dir.filePath("enlace.pdf");
        Escribe(real, "anterior");
        QVERIFY(QFile::link(QStringLiteral("real.pdf"), enlace));
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(enlace);
        std::string fallo;
        QVERIFY2(ImprimePdf(impresora, fallo), fallo.c_str());
        QVERIFY(QFileInfo(enlace).isSymLink());
        QVERIFY(Contenido(real).startsWith("%PDF-"));
        QCOMPARE(impresora.outputFileName(), enlace);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"enlace.pdf", "real.pdf"}));
    }

    // A file with a second name is written in place: both names see the PDF.
    void enlaceDuro() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("a.pdf");
        const QString otro = dir.filePath("b.pdf");
        Escribe(ruta, "anterior");
        QVERIFY(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(otro).constData()) == 0);
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        std::string fallo;
        QVERIFY2(ImprimePdf(impresora, fallo), fallo.c_str());
        QVERIFY(Contenido(otro).startsWith("%PDF-"));
        QCOMPARE(Contenido(otro), Contenido(ruta));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.pdf", "b.pdf"}));
    }

    // A folder that is not there: the printer is not started, the message
    // names the file, and nothing is made.
    void carpetaQueNoExiste() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("no/hay/x.pdf");
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        std::string fallo;
        QVERIFY(!ImprimePdf(impresora, fallo));
        QCOMPARE(QString::fromStdString(fallo),
                 QStringLiteral("No se pudo escribir el archivo '%1': No such file or directory").arg(ruta));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{});
        QCOMPARE(impresora.outputFileName(), ruta);
    }

    // A draft that never became a whole PDF (the printing stopped) goes,
    // and the old file stays.
    void borradorIncompleto() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("x.pdf");
        Escribe(ruta, "anterior");
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        {
            BorradorPdf borrador(impresora);
            QVERIFY(borrador.Listo());
            QVERIFY(!borrador.Termina());  // nothing was printed
            QCOMPARE(borrador.Mensaje(), std::string("el PDF quedó incompleto"));
        }
        QCOMPARE(Contenido(ruta), QByteArray("anterior"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"x.pdf"});
    }

    // A printer that prints to no file is left alone.
    void sinArchivo() {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::NativeFormat);
        BorradorPdf borrador(impresora);
        QVERIFY(borrador.Listo());
        QVERIFY(impresora.outputFileName().isEmpty());
        QVERIFY(borrador.Termina());
    }
};

QTEST_MAIN(PruebaBorradorPdf)
#include "BorradorPdfQtTest.moc"
