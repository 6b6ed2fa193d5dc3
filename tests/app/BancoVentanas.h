#pragma once
// A main window with recording boxes, and helpers that type as a user does.
#include "app/Main.h"
#include "base/Servicios.h"
#include "app/CuadrosFalsos.h"
#include "capture/Fdatos.h"
#include "studyfile/DialogosArchivoFalsos.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

struct BancoVentanas {
    CuadrosFalsos cuadros;
    DialogosArchivoFalsos dialogosArchivo;  // cancels every file dialog unless given answers
    Servicios servicios;
    std::unique_ptr<TMainForm> principal;

    // Makes and activates the main window; false when it cannot be activated.
    bool Inicia() {
        servicios.cuadros = &cuadros;
        servicios.dialogosArchivo = &dialogosArchivo;
        principal = std::make_unique<TMainForm>(servicios);
        principal->resize(1000, 700);
        principal->show();
        return QTest::qWaitForWindowActive(principal.get());
    }

    QStringList Mensajes() const { return Lista(cuadros.Mensajes()); }
    QStringList Errores() const { return Lista(cuadros.Errores()); }
    static QStringList Lista(const std::vector<std::string>& textos) {
        QStringList lista;
        for (const auto& t : textos) lista << QString::fromStdString(t);
        return lista;
    }

    TFinforma* Estudio() const { return principal->Finforma(); }

    template <typename T>
    T* Control(const char* nombre) const {
        TFinforma* ventana = principal->Finforma();
        return ventana ? ventana->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
    }
    QLineEdit* Campo(const char* nombre) const { return Control<QLineEdit>(nombre); }
    TRejillaDatos* Rejilla() const { return Control<TRejillaDatos>("stgdatos"); }
    QTabWidget* Hojas() const { return Control<QTabWidget>("Thojas"); }

    bool Activo(const char* accion) const { return principal->Accion(QString::fromLatin1(accion))->isEnabled(); }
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
    for (QChar c : texto) Tecla(c);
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
inline void ClicCelda(TRejillaDatos* rejilla, int columna, int renglon) {
    const QRect celda = rejilla->visualRect(rejilla->model()->index(renglon, columna));
    QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {}, celda.center());
}

// Whether the focus is in the widget or inside it (the grid's cell editor).
inline bool TieneFoco(const QWidget* w) {
    const QWidget* foco = QApplication::focusWidget();
    return foco != nullptr && (foco == w || w->isAncestorOf(foco));
}
