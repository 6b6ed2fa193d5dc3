// The window "Análisis ampliado": its command and state, the table and the
// margin, the chart, printing and export, help.
#include "app/BancoVentanas.h"
#include "comun/CarpetaLlena.h"
#include "comun/EstudioEjemplo.h"
#include "comun/TextosEsperados.h"

#include "capture/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/VentanaEstudio.h"
#include "analysis/TextosAnalisis.h"
#include "results/TablaAnalisis.h"
#include "results/VentanaAnalisis.h"
#include "results/VistaGraficaAnalisis.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <memory>

Q_DECLARE_METATYPE(SolicitudAyuda)

namespace {

QList<VentanaAnalisis*> Ventanas(QMdiArea* area) {
    QList<VentanaAnalisis*> r;
    for (QMdiSubWindow* v : area->subWindowList())
        if (auto* a = qobject_cast<VentanaAnalisis*>(v)) r << a;
    return r;
}

QStringList Titulos(const QTableWidget* tabla) {
    QStringList titulos;
    for (int c = 0; c < tabla->columnCount(); ++c)
        titulos << tabla->horizontalHeaderItem(c)->text();
    return titulos;
}

QByteArray Inicio(const QString& archivo, int n) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n);
}

int PixelesOscuros(const QImage& imagen) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qGray(imagen.pixel(x, y)) < 128) ++n;
    return n;
}

QList<QStringList> ComoLista(const std::vector<std::vector<std::string>>& filas) {
    QList<QStringList> r;
    for (const auto& fila : filas) {
        QStringList l;
        for (const std::string& celda : fila)
            l << QString::fromStdString(celda);
        r << l;
    }
    return r;
}

}  // namespace

class PruebaVentanaAnalisis : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    VentanaPrincipal* principal_ = nullptr;

    QMdiArea* Area() { return principal_->AreaHijas(); }

    // The study given whole, as after Abrir...
    VentanaEstudio* Abre(Estudio estudio) {
        VentanaEstudio* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Abrir);
        return f;
    }
    VentanaAnalisis* AbreAnalisis() {
        Abre(EstudioEjemplo());
        principal_->Accion("mnuanalisis")->trigger();
        const auto v = Ventanas(Area());
        return v.isEmpty() ? nullptr : v.back();
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        QVERIFY(b_->Muestra(QSize(1400, 1000)));
        principal_ = b_->principal.get();
    }
    void cleanup() {
        principal_ = nullptr;
        b_.reset();
    }

    void elElementoDelMenuSigueAIntervaloDeConfianza() {
        QAction* analisis = principal_->Accion("mnuanalisis");
        QAction* intervalo = principal_->Accion("mnudunet");
        QVERIFY(analisis);
        QCOMPARE(analisis->text(), QString::fromUtf8("&Análisis ampliado..."));
        QVERIFY(!analisis->statusTip().isEmpty());
        QCOMPARE(analisis->property("ayuda").toInt(), kAyudaVentanaAnalisis);
        // The item sits right after Intervalo de Confianza in Cálculos.
        const QList<QAction*> calculos = principal_->Accion("mnucalculos")->menu()->actions();
        QCOMPARE(calculos.indexOf(analisis), calculos.indexOf(intervalo) + 1);
        QCOMPARE(analisis->isEnabled(), false);
        const EventoComandos eventos[] = {
            EventoComandos::Nuevo,         EventoComandos::RejillaEntrada,   EventoComandos::UltimaCelda,
            EventoComandos::CierraEstudio, EventoComandos::CierraUltimaHija, EventoComandos::Abrir,
            EventoComandos::CerrarEstudio};
        for (EventoComandos e : eventos) {
            principal_->AplicaEvento(e);
            QCOMPARE(analisis->isEnabled(), intervalo->isEnabled());
        }
        principal_->AplicaEvento(EventoComandos::Abrir);
        QVERIFY(analisis->isEnabled());
    }

    void abreLaVentanaConTablaValoresYSupuestos() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        QCOMPARE(Area()->activeSubWindow(), v);
        QCOMPARE(v->windowTitle(), QString::fromUtf8("Análisis ampliado"));
        QCOMPARE(v->etiquetaValores->text(), ValoresCriticosEsperados(EstudioEjemplo()));
        QCOMPARE(v->campoMargen->text(), QString("2"));  // the default of the settings
        // Row 0 of the rules' table is the header; the margin is the default one.
        const QList<QStringList> filas = FilasAnalisisEsperadas(EstudioEjemplo(), 2.0);
        QCOMPARE(v->tablaAnalisis->rowCount(), 2);
        QCOMPARE(v->tablaAnalisis->columnCount(), 9);
        QCOMPARE(Titulos(v->tablaAnalisis), filas.front());
        QCOMPARE(FilasDe(v->tablaAnalisis), filas.mid(1));
        QVERIFY(v->textoSupuestos->toPlainText().contains(QString::fromUtf8("Shapiro–Wilk")));
        QVERIFY(v->textoSupuestos->toPlainText().contains(QString::fromUtf8("Brown–Forsythe")));
        QVERIFY(b_->cuadros.mostrados.empty());
        // A second use opens a second window.
        principal_->Ejecuta(Comando::AnalisisAmpliado);
        QCOMPARE(Ventanas(Area()).size(), 2);
    }

    void lasAlternativasVanEnPestanasTrasDunnett() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        const AnalisisAmpliado& a = v->Analisis();
        // Dunnett's table first and shown; then the alternatives.
        QTabWidget* p = v->pestanasComparaciones;
        QCOMPARE(p->count(), 3);
        QCOMPARE(p->tabText(0), QStringLiteral("&Dunnett"));
        QCOMPARE(p->tabText(1), QStringLiteral("&Varianzas desiguales"));
        QCOMPARE(p->tabText(2), QStringLiteral("Rangos de &Steel"));
        QCOMPARE(p->currentIndex(), 0);
        QCOMPARE(p->currentWidget(), v->tablaAnalisis);
        const QList<QStringList> varianzas = ComoLista(FilasVarianzasDesiguales(a, 2.0, v->Separador()));
        QCOMPARE(Titulos(v->tablaVarianzas), varianzas.front());
        QCOMPARE(FilasDe(v->tablaVarianzas), varianzas.mid(1));
        const QList<QStringList> steel = ComoLista(FilasSteel(a, v->Separador()));
        QCOMPARE(Titulos(v->tablaSteel), steel.front());
        QCOMPARE(FilasDe(v->tablaSteel), steel.mid(1));
        QCOMPARE(v->metodoVarianzas->text().toStdString(), LineaMetodoVarianzas());
        QCOMPARE(v->metodoSteel->text().toStdString(), LineaMetodoSteel(a, v->Separador()));
        // Which to read stays in sight whatever tab is shown: the notes
        // beside the chart begin with it.
        const QStringList notas = v->textoSupuestos->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(notas.front().toStdString(), LineaLectura(a, v->Separador()));
        QVERIFY(notas.at(1).startsWith(QString::fromUtf8("Normalidad de los residuos")));
        QVERIFY(v->textoSupuestos->isVisible());
        p->setCurrentIndex(2);
        QVERIFY(v->tablaSteel->isVisible());
        QVERIFY(v->textoSupuestos->isVisible());
        // The margin turns the unequal-variance equivalence too.
        v->campoMargen->selectAll();
        QTest::keyClicks(v->campoMargen, "50");
        QCOMPARE(FilasDe(v->tablaVarianzas), ComoLista(FilasVarianzasDesiguales(a, 50.0, v->Separador())).mid(1));
        QVERIFY(FilasVarianzasDesiguales(a, 50.0, '.') != FilasVarianzasDesiguales(a, 2.0, '.'));
    }

    void elMargenRecalculaLaEquivalencia() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        v->campoMargen->setFocus();
        v->campoMargen->selectAll();
        QTest::keyClicks(v->campoMargen, "5");
        QCOMPARE(FilasDe(v->tablaAnalisis), FilasAnalisisEsperadas(EstudioEjemplo(), 5.0).mid(1));
        // (the example is one whose equivalence the margin turns)
        QVERIFY(FilasAnalisisEsperadas(EstudioEjemplo(), 5.0) !=
                FilasAnalisisEsperadas(EstudioEjemplo(), 2.0));
        QVERIFY(v->estadoMargen->text().isEmpty());
        QTest::keyClicks(v->campoMargen, ",5");  // 5,5
        QCOMPARE(v->Margen().value_or(0), 5.5);
        v->campoMargen->selectAll();
        QTest::keyClicks(v->campoMargen, "x");
        QCOMPARE(v->tablaAnalisis->item(0, 8)->text(), QString());
        QVERIFY(!v->estadoMargen->text().isEmpty());
        QVERIFY(!v->Margen());
    }

    void elMargenLeeComoUnaCeldaYDiceQueNoEsNumero() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        struct Caso {
            const char* texto;
            std::optional<double> margen;
            const char* estado;
        };
        const Caso casos[] = {{"1e1", 10.0, ""},
                              {"2,5", 2.5, ""},
                              {"abc", std::nullopt, kMargenNoEsNumero},
                              {"1e", std::nullopt, kMargenNoEsNumero},
                              {"0", std::nullopt, kSinMargenValido},
                              {"-3", std::nullopt, kSinMargenValido},
                              {"", std::nullopt, kSinMargenValido}};
        for (const Caso& c : casos) {
            v->campoMargen->setText(QString::fromUtf8(c.texto));
            QCOMPARE(v->Margen(), c.margen);
            QCOMPARE(v->estadoMargen->text(), QString::fromUtf8(c.estado));
        }
    }

    void unaMediaInicialCeroAbreLaVentanaConGuiones() {
        Abre(EstudioCon({{"1", "-1", "0"}, {"1", "2", "3"}, {"1", "2", "3"}}));
        principal_->Ejecuta(Comando::AnalisisAmpliado);
        const auto v = Ventanas(Area());
        QCOMPARE(v.size(), 1);
        QVERIFY(b_->cuadros.mostrados.empty());
        QCOMPARE(v.front()->tablaAnalisis->item(0, 2)->text(), QString::fromUtf8(kSinValor));
        QCOMPARE(v.front()->tablaAnalisis->item(0, 8)->text(), QString::fromUtf8(kSinValor));
        QVERIFY(v.front()->textoSupuestos->toPlainText().contains(QString::fromUtf8("La media inicial es 0")));
    }

    void abreDentroDelAreaConTodasLasFilas() {
        // Ten conditions: every row shows in the window as it opens.
        std::vector<std::vector<std::string>> columnas;
        for (int j = 0; j <= 10; ++j)
            columnas.push_back({std::to_string(100 + j), std::to_string(101 + j), std::to_string(99 + j)});
        Abre(EstudioCon(columnas));
        principal_->Ejecuta(Comando::AnalisisAmpliado);
        VentanaAnalisis* v = Ventanas(Area()).value(0);
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QRect zona = Area()->viewport()->rect();
        QVERIFY2(zona.contains(v->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4 en %5x%6")
                                                              .arg(v->x()).arg(v->y()).arg(v->width())
                                                              .arg(v->height()).arg(zona.width())
                                                              .arg(zona.height())));
        QTableWidget* t = v->tablaAnalisis;
        QCOMPARE(t->rowCount(), 10);
        // (the scroll bars follow the table's size a moment later)
        for (int r = 0; r < 10; ++r)
            QTRY_VERIFY2(t->viewport()->rect().contains(t->visualItemRect(t->item(r, 0))),
                         qPrintable(QString::number(r)));
        // A main window too small for it: the window is fitted into the area,
        // down to its minimum, which keeps three rows and the buttons.
        v->close();
        principal_->resize(700, 430);
        QTest::qWait(50);
        principal_->Ejecuta(Comando::AnalisisAmpliado);
        v = Ventanas(Area()).value(0);
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QRect pequena = Area()->viewport()->rect();
        QVERIFY(v->x() >= 0 && v->y() >= 0);
        QVERIFY(v->width() <= std::max(pequena.width(), v->minimumWidth()));
        QVERIFY(v->height() <= std::max(pequena.height(), v->minimumHeight()));
        // Made smaller than its minimum (Mosaico does so): it keeps the minimum.
        v->setGeometry(0, 0, 600, 150);
        QVERIFY(v->height() >= v->minimumHeight());
        QTest::qWait(50);
        t = v->tablaAnalisis;
        for (int r = 0; r < TablaAnalisis::kFilasMinimas; ++r)
            QTRY_VERIFY2(t->viewport()->rect().contains(t->visualItemRect(t->item(r, 0))),
                         qPrintable(QString::number(r)));
        // The buttons above the table, the chart below it, inside the window.
        const QPoint boton = v->botonPng->mapTo(v, QPoint(0, v->botonPng->height()));
        QVERIFY(boton.y() <= t->mapTo(v, QPoint(0, 0)).y());
        QVERIFY(t->mapTo(v, QPoint(0, t->height())).y() <= v->grafica->mapTo(v, QPoint(0, 0)).y());
        QVERIFY(v->grafica->mapTo(v, QPoint(0, v->grafica->height())).y() <= v->height());
        QVERIFY(v->grafica->height() >= kAltoMinimoGrafica);
    }

    void elMargenSaleDeLaConfiguracion() {
        b_->configuracion.margenAceptacion = 4.5;
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        QCOMPARE(v->campoMargen->text(), QString("4.5"));
        QVERIFY(FilasAnalisisEsperadas(EstudioEjemplo(), 4.5) !=
                FilasAnalisisEsperadas(EstudioEjemplo(), 2.0));
        QCOMPARE(FilasDe(v->tablaAnalisis), FilasAnalisisEsperadas(EstudioEjemplo(), 4.5).mid(1));
    }

    void laGraficaSeDibujaEnPantalla() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QImage imagen = v->grafica->grab().toImage();
        QVERIFY(imagen.width() > 200);
        QVERIFY(PixelesOscuros(imagen) > 200);
    }

    void unEstudioIncompletoOUnErrorNoAbrenVentana() {
        Estudio incompleto = EstudioEjemplo();
        incompleto.PonDato(2, 3, "");
        Abre(incompleto);
        principal_->Ejecuta(Comando::AnalisisAmpliado);
        QCOMPARE(Ventanas(Area()).size(), 0);
        QCOMPARE(b_->cuadros.Mensajes().size(), std::size_t(1));

        principal_->VentanaEstudioActual()->close();
        Estudio letra = EstudioEjemplo();
        letra.PonDato(1, 2, "9x9");
        Abre(letra);
        principal_->Ejecuta(Comando::AnalisisAmpliado);
        QCOMPARE(Ventanas(Area()).size(), 0);
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"'9x9' is not a valid floating point value."});
    }

    void imprimeYExportaLaMismaPagina() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        const QString pdfImpreso = b_->carpeta.filePath("impreso.pdf");
        b_->impresion.archivoPdf = pdfImpreso;
        v->botonImprimir->click();
        QCOMPARE(b_->impresion.veces, 1);
        QCOMPARE(Inicio(pdfImpreso, 5), QByteArray("%PDF-"));
        b_->impresion.respuesta = false;
        QVERIFY(!v->Imprime());

        const QString pdf = b_->carpeta.filePath("analisis.pdf");
        const QString png = b_->carpeta.filePath("analisis.png");
        b_->exportar.respuestas = {pdf, png};
        v->botonPdf->click();
        v->botonPng->click();
        QCOMPARE(Inicio(pdf, 5), QByteArray("%PDF-"));
        QImage imagen(png);
        QCOMPARE(imagen.size(), QSize(kAnchoPng, kAltoPng));
        QVERIFY(PixelesOscuros(imagen) > 2000);
        QCOMPARE(b_->exportar.titulos, QStringList({"Exportar a PDF", "Exportar a PNG"}));
        // Cancelled: nothing written.
        QVERIFY(!v->ExportaPdf());
        // A file that cannot be written: the error box, no crash.
        b_->exportar.respuestas = {b_->carpeta.filePath("no/existe/analisis.png")};
        QVERIFY(!v->ExportaPng());
        QCOMPARE(b_->cuadros.Errores().size(), std::size_t(1));
        QVERIFY(
            QString::fromStdString(b_->cuadros.Errores()[0]).startsWith("No se pudo escribir el archivo"));
        // ... with the system's cause, said once.
        QVERIFY2(QString::fromStdString(b_->cuadros.Errores()[0]).endsWith(": No such file or directory."),
                 b_->cuadros.Errores()[0].c_str());
    }

    // On a full disk the PNG already there stays byte for byte, the box names
    // the full folder, and nothing is left beside it (a tmpfs mounted for the
    // test, so only as root).
    void unPngEnUnDiscoLlenoConservaElAnterior() {
        const QString lleno = b_->carpeta.filePath("lleno");
        CarpetaLlena carpeta(lleno);
        if (!carpeta.Falta().isEmpty()) QSKIP(qPrintable(carpeta.Falta()));
        const QString png = lleno + QStringLiteral("/analisis.png");
        const QByteArray anterior("\x89PNG anterior\n");
        {
            QFile archivo(png);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            QCOMPARE(archivo.write(anterior), qint64(anterior.size()));
        }
        QVERIFY(carpeta.Llena());
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        b_->exportar.respuestas = {png};
        QVERIFY(!v->ExportaPng());
        QCOMPARE(Inicio(png, 1000), anterior);
        QCOMPARE(b_->cuadros.Errores().size(), std::size_t(1));
        const QString error = QString::fromStdString(b_->cuadros.Errores()[0]);
        QVERIFY2(error.startsWith(QStringLiteral("No se pudo escribir el archivo '%1': la carpeta '%2' está llena (")
                                      .arg(png, lleno)),
                 qPrintable(error));
        QCOMPARE(carpeta.Archivos(), QStringList{QStringLiteral("analisis.png")});
    }

    void f1MuestraSuTema() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        principal_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal_));
        v->tablaAnalisis->setFocus();
        QTest::keyClick(v->tablaAnalisis, Qt::Key_F1);
        QVERIFY(!b_->ayuda.solicitudes.empty());
        QCOMPARE(b_->ayuda.solicitudes.back(), (SolicitudAyuda{kAyudaTema, kAyudaVentanaAnalisis, {}}));
        QCOMPARE(PaginaTema(kAyudaVentanaAnalisis), std::string("analisis_ampliado.html"));
    }

    void cerrarLaUltimaHijaDevuelveNuevoYAbrir() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        principal_->VentanaEstudioActual()->close();
        QVERIFY(!principal_->Accion("mnuanalisis")->isEnabled());
        QVERIFY(!principal_->Accion("FileNewItem")->isEnabled());
        v->close();
        QVERIFY(principal_->Accion("FileNewItem")->isEnabled());
        QVERIFY(principal_->Accion("FileOpenItem")->isEnabled());
        QCOMPARE(Ventanas(Area()).size(), 0);
    }
};

QTEST_MAIN(PruebaVentanaAnalisis)
#include "VentanaAnalisisQtTest.moc"
