#pragma once
// What the splash and about windows share: the product's texts, the picture
// and the fonts of their fixed layouts.
#include <QFont>
#include <QStringList>
#include <QWidget>

class QSvgRenderer;

inline constexpr const char* kTituloProducto = "CORVEL v. w 3.1";
inline constexpr const char* kDepartamento = "Control de Calidad";
inline constexpr const char* kRecursoDibujo = ":/imagenes/dibujo.svg";
inline constexpr const char* kRecursoOk = ":/imagenes/ok.svg";

// Makes the program's pictures available (they live in the library).
void CargaRecursos();

// A font by its first available family, with its height in pixels.
QFont Fuente(const QStringList& familias, int pixeles, bool negrita = false, bool cursiva = false);
QFont FuenteSistema(int pixeles, bool negrita = false);   // "System"
QFont FuenteSansSerif(int pixeles, bool negrita = false); // "MS Sans Serif"
QFont FuenteTimes(int pixeles, bool negrita = false, bool cursiva = false);
QFont FuenteArial(int pixeles, bool negrita = false);

// The program's picture, stretched to the widget's whole area.
class TDibujo : public QWidget {
    Q_OBJECT
public:
    explicit TDibujo(QWidget* parent = nullptr);
    ~TDibujo() override;

    // False when the picture could not be loaded (the area then stays blank).
    bool Cargado() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QSvgRenderer* render_;
};
