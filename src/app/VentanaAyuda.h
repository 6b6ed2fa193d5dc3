#pragma once
// The help window: shows the pages of the help document "AYUDA6" (HTML files
// in the help folder) with a keyword index beside them.
#include "base/VisorAyuda.h"

#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

class VentanaAyuda : public QWidget {
    Q_OBJECT
public:
    explicit VentanaAyuda(const QString& carpeta, QWidget* parent = nullptr);

    // Answers one request: shows its page, and for a keyword search puts the
    // key into the index field; then shows and raises the window.
    void Muestra(const SolicitudAyuda& solicitud);

    // The file name of the page shown ("contenido.html"); empty when the
    // page was missing.
    QString PaginaActual() const;

    QPushButton* botoncontenido = nullptr;
    QPushButton* botonindice = nullptr;
    QPushButton* botonatras = nullptr;
    QPushButton* botonadelante = nullptr;
    QLineEdit* eclave = nullptr;
    QListWidget* lstclaves = nullptr;
    QTextBrowser* Texto = nullptr;

private:
    struct Clave {
        QString palabra;
        QString destino;  // page, with an optional #anchor
    };

    void AbrePagina(const QString& destino);
    void CargaIndice();
    void BuscaClave(const QString& clave);
    void AbreClaveElegida();
    void ActualizaTitulo();

    QString carpeta_;
    QVector<Clave> claves_;
};

// The help viewer of the desktop program: one help window, made at the first
// request and reused by every later one.
class VisorAyudaVentana : public VisorAyuda {
public:
    explicit VisorAyudaVentana(QString carpeta);
    ~VisorAyudaVentana() override;

    void Solicita(const SolicitudAyuda& solicitud) override;

    const QString& Carpeta() const { return carpeta_; }
    VentanaAyuda* Ventana() const { return ventana_; }

private:
    QString carpeta_;
    QPointer<VentanaAyuda> ventana_;
};
