#include "app/AyudaContextual.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace {
constexpr const char* kPropiedad = "ayuda";
constexpr const char* kPropiedadVentana = "contextoAyuda";  // also read, as some windows set it
}  // namespace

void PonNumeroAyuda(QObject* objeto, int numero) {
    if (objeto) objeto->setProperty(kPropiedad, numero);
}

int NumeroAyuda(const QObject* objeto) {
    if (!objeto) return 0;
    QVariant v = objeto->property(kPropiedad);
    if (!v.isValid()) v = objeto->property(kPropiedadVentana);
    return v.isValid() ? v.toInt() : 0;
}

int NumeroAyudaContexto(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (const int n = NumeroAyuda(w); n > 0) return n;
    if (!widget) return 0;
    const QWidget* ventana = widget->window();
    if (const auto* area = ventana->findChild<QMdiArea*>()) {
        if (const QMdiSubWindow* hija = area->activeSubWindow()) {
            if (const int n = NumeroAyuda(hija); n > 0) return n;
            if (const int n = NumeroAyuda(hija->widget()); n > 0) return n;
        }
    }
    return 0;
}
