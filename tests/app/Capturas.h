#pragma once
// With ESTAB_CAPTURAS set to a folder, the window tests save pictures of the
// windows they check there (to look at them by eye, e.g. under Xvfb).
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QWidget>

inline void GuardaCaptura(QWidget* ventana, const QString& nombre) {
    const QString carpeta = qEnvironmentVariable("ESTAB_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QDir().mkpath(carpeta);
    ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        pantalla->grabWindow(0).save(QDir(carpeta).filePath(nombre + QStringLiteral("-pantalla.png")));
}
