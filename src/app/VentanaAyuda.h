#pragma once
// The help window: shows the pages of the help document "AYUDA6" (HTML files
// in the help folder) with a keyword index beside them.
#include "base/VisorAyuda.h"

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

    QPushButton* botonContenido = nullptr;
    QPushButton* botonIndice = nullptr;
    QPushButton* botonAtras = nullptr;
    QPushButton* botonAdelante = nullptr;
    QLineEdit* campoClave = nullptr;
    QListWidget* listaClaves = nullptr;
    QTextBrowser* visor = nullptr;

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
    bool colocada_ = false;
};
