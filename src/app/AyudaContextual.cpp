#include "app/AyudaContextual.h"

#include "base/VisorAyuda.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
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

TeclaAyuda::TeclaAyuda(VisorAyuda* visor, QObject* parent) : QObject(parent), visor_(visor) {}

TeclaAyuda::~TeclaAyuda() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

TeclaAyuda* TeclaAyuda::Instala(VisorAyuda* visor, QObject* dueno) {
    auto* tecla = new TeclaAyuda(visor, dueno);
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(tecla);
    return tecla;
}

bool TeclaAyuda::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_F1 || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(objeto);
    if (!widget) return false;
    if (tipo == QEvent::ShortcutOverride) {
        // Keeps the key from running a shortcut; it arrives as a key press.
        evento->accept();
        return true;
    }
    if (tipo == QEvent::KeyPress && !tecla->isAutoRepeat()) Responde(widget);
    return true;
}

void TeclaAyuda::Responde(QWidget* donde) {
    if (!visor_) return;
    if (auto* menu = qobject_cast<QMenu*>(donde)) {
        int numero = NumeroAyuda(menu->activeAction());
        if (numero <= 0) numero = NumeroAyuda(menu->menuAction());
        for (int i = 0; i < 16; ++i) {
            QWidget* emergente = QApplication::activePopupWidget();
            if (!emergente) break;
            emergente->close();
        }
        if (numero > 0)
            visor_->Tema(numero);
        else
            visor_->Contenido();
        return;
    }
    const int numero = NumeroAyudaContexto(donde);
    if (numero > 0)
        visor_->Tema(numero);
    else
        visor_->Contenido();
}
