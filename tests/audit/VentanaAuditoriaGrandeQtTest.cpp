// The viewer of a large trail: the window comes at once and says it is
// reading; then the rows, the verdict and the filter are those of the trail.
#include "audit/VentanaAuditoria.h"
#include "audit/RegistroAuditoria.h"
#include "base/Sha256.h"
#include "capture/Servicios.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const ContextoAuditoria kContexto{"jlopez", "José López", "LAB-QC-07", "CORVEL v. w 3.1", std::string(64, 'e')};

// A trail of `eventos` events, every tenth a print, the first the creation of
// the study whose bytes have `sha256`; large enough to be read beside the window.
std::string Registro(int eventos, const std::string& sha256) {
    std::string texto;
    FinCadena fin;
    for (int i = 0; i < eventos; ++i) {
        EventoAuditoria e = NuevoEvento(kContexto, {1765000000000 + i * 1000LL, 3600},
                                        i == 0 ? kAccionCreado : i % 10 == 0 ? kAccionImpreso : kAccionAbierto);
        e.estudioSha256 = sha256;
        e.detalles = {{"nota", std::string(300, 'n')}};
        const std::string linea = LineaParaAnadir(std::move(e), fin);
        fin = FinTrasAnadir(fin, linea, Sha256Hex);
        texto += linea;
    }
    return texto;
}

void Escribe(const std::string& ruta, const std::string& bytes) {
    QFile f(QString::fromStdString(ruta));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

}  // namespace

class PruebaVentanaAuditoriaGrande : public QObject {
    Q_OBJECT

private slots:
    void muestraLaVentanaYLuegoLasFilasDelRegistro() {
        QTemporaryDir carpeta;
        Estudio estudio = EstudioEjemplo();
        estudio.NombreArchivo = carpeta.filePath(QStringLiteral("estudio.w06")).toStdString();
        const std::string bytes = EscribeArchivoEstudio(estudio);
        Escribe(estudio.NombreArchivo, bytes);
        const int eventos = 20000;
        Escribe(RutaAuditoria(estudio.NombreArchivo), Registro(eventos, Sha256Hex(bytes)));

        Servicios servicios;
        std::unique_ptr<VentanaAuditoria> v(AbreVentanaAuditoria(estudio, servicios, '.'));
        QVERIFY(v->Leyendo());
        QCOMPARE(v->etiquetaVerificacion->text(), QString::fromUtf8(kLeyendoRegistro));
        QVERIFY(!v->botonCsv->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!v->Leyendo(), 60000);
        QCOMPARE(v->tablaEventos->model()->rowCount(), eventos);
        QCOMPARE(v->etiquetaVerificacion->text(),
                 QString::fromUtf8("Verificación: el registro está íntegro y el estudio es el de su último "
                                   "guardado (evento 1)."));
        QVERIFY(v->botonCsv->isEnabled());
        QCOMPARE(v->tablaEventos->model()->index(eventos - 1, 0).data().toString(), QString::number(eventos));
        v->filtroAccion->setCurrentText(QStringLiteral("impreso"));
        QCOMPARE(v->tablaEventos->model()->rowCount(), (eventos - 1) / 10);
        QCOMPARE(v->tablaEventos->model()->index(0, 0).data().toString(), QStringLiteral("11"));
    }

    void cerrarlaMientrasLeeEsperaALaLectura() {
        QTemporaryDir carpeta;
        Estudio estudio = EstudioEjemplo();
        estudio.NombreArchivo = carpeta.filePath(QStringLiteral("estudio.w06")).toStdString();
        const std::string bytes = EscribeArchivoEstudio(estudio);
        Escribe(estudio.NombreArchivo, bytes);
        Escribe(RutaAuditoria(estudio.NombreArchivo), Registro(20000, Sha256Hex(bytes)));
        Servicios servicios;
        auto* v = AbreVentanaAuditoria(estudio, servicios, '.');
        QVERIFY(v->Leyendo());
        delete v;  // no crash, no thread left running
    }
};

QTEST_MAIN(PruebaVentanaAuditoriaGrande)
#include "VentanaAuditoriaGrandeQtTest.moc"
