#pragma once
// The main window every window test starts from: the real VentanaPrincipal over
// services that are all test doubles (recording boxes, answered file, print
// and export dialogs, a help viewer that records), and helpers that type as a
// user does.
#include "app/LecturaConfiguracion.h"
#include "app/CuadrosFalsos.h"
#include "app/VentanaPrincipal.h"
#include "app/VisorAyudaFalso.h"
#include "capture/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "printing/DialogoImpresionFalso.h"
#include "results/DialogoExportarFalso.h"
#include "studyfile/DialogosArchivoFalsos.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

struct BancoVentanas {
    QTemporaryDir carpeta;  // for the files a test writes
    CuadrosFalsos cuadros;
    DialogosArchivoFalsos dialogosArchivo;  // cancels every file dialog unless given answers
    DialogoImpresionFalso impresion;        // OK sends the page to carpeta/impresion.pdf
    DialogoExportarFalso exportar;          // cancels unless given answers
    VisorAyudaFalso ayuda;
    Configuracion configuracion = ConfiguracionPredeterminada();
    Servicios servicios;
    std::unique_ptr<VentanaPrincipal> principal;  // declared last: it goes before the doubles it uses

    BancoVentanas() {
        impresion.archivoPdf = carpeta.filePath(QStringLiteral("impresion.pdf"));
        servicios.cuadros = &cuadros;
        servicios.dialogosArchivo = &dialogosArchivo;
        servicios.impresion = &impresion;
        servicios.exportar = &exportar;
        servicios.ayuda = &ayuda;
        servicios.configuracion = &configuracion;
    }
    BancoVentanas(const BancoVentanas&) = delete;
    BancoVentanas& operator=(const BancoVentanas&) = delete;

    // Makes the main window over the doubles, not shown yet.
    VentanaPrincipal& Crea() {
        principal = std::make_unique<VentanaPrincipal>(servicios);
        return *principal;
    }

    // Makes the main window if there is none, shows it at that size and waits
    // until it is on screen; false when it never gets there.
    bool Muestra(QSize tamano = QSize(1000, 700)) {
        if (!principal) Crea();
        principal->resize(tamano);
        principal->show();
        return QTest::qWaitForWindowExposed(principal.get());
    }

    // Muestra, then waits for the main window to be active; false when it
    // cannot be activated.
    bool Inicia(QSize tamano = QSize(1000, 700)) {
        return Muestra(tamano) && QTest::qWaitForWindowActive(principal.get());
    }

    QStringList Mensajes() const { return Lista(cuadros.Mensajes()); }
    QStringList Errores() const { return Lista(cuadros.Errores()); }
    static QStringList Lista(const std::vector<std::string>& textos) {
        QStringList lista;
        for (const auto& t : textos)
            lista << QString::fromStdString(t);
        return lista;
    }

    VentanaEstudio* VentanaDeEstudio() const { return principal->VentanaEstudioActual(); }

    template <typename T>
    T* Control(const char* nombre) const {
        VentanaEstudio* ventana = principal->VentanaEstudioActual();
        return ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
    }
    QLineEdit* Campo(const char* nombre) const { return Control<QLineEdit>(nombre); }
    RejillaDatos* Rejilla() const { return Control<RejillaDatos>("stgdatos"); }
    QTabWidget* Hojas() const { return Control<QTabWidget>("Thojas"); }

    bool Activo(const char* accion) const {
        return principal->Accion(QString::fromLatin1(accion))->isEnabled();
    }
    bool BotonActivo(const char* boton) const {
        return principal->findChild<QToolButton*>(QString::fromLatin1(boton))->isEnabled();
    }
};

// One key that produces `caracter`, sent where the focus is.
inline void Tecla(QChar caracter) {
    QWidget* foco = QApplication::focusWidget();
    if (foco == nullptr) return;
    if (caracter.unicode() < 0x80 && caracter.unicode() >= 0x20)
        QTest::keyClick(foco, caracter.toLatin1());
    else
        QTest::sendKeyEvent(QTest::Click, foco, static_cast<Qt::Key>(caracter.toUpper().unicode()),
                            QString(caracter), Qt::NoModifier);
}

// Types a text character by character, each where the focus is at that moment.
inline void Teclea(const QString& texto) {
    for (QChar c : texto)
        Tecla(c);
}

// A named key (Enter, Tab, Backspace...) where the focus is.
inline void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier) {
    if (QWidget* foco = QApplication::focusWidget()) QTest::keyClick(foco, tecla, modificadores);
}

// Clicks a tab of the study window's notebook.
inline void ClicPestana(QTabWidget* hojas, int indice) {
    QTabBar* barra = hojas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
}

// Clicks grid cell (columna, renglon).
inline void ClicCelda(RejillaDatos* rejilla, int columna, int renglon) {
    const QRect celda = rejilla->visualRect(rejilla->model()->index(renglon, columna));
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, celda.center());
}

// Whether the focus is in the widget or inside it (the grid's cell editor).
inline bool TieneFoco(const QWidget* w) {
    const QWidget* foco = QApplication::focusWidget();
    return foco != nullptr && (foco == w || w->isAncestorOf(foco));
}
