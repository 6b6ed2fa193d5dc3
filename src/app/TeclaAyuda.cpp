#include "app/TeclaAyuda.h"

#include "app/AyudaContextual.h"
#include "base/VisorAyuda.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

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
