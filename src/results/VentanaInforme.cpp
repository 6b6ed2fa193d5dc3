#include "results/VentanaInforme.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>

VentanaInforme::VentanaInforme(QWidget* parent) : VentanaHija(parent) {
    setWindowTitle(QString::fromUtf8(kTituloInforme));
    QFont fuente(QStringLiteral("System"));
    fuente.setPixelSize(13);
    setFont(fuente);

    textoInforme = new QPlainTextEdit;
    textoInforme->setObjectName(QStringLiteral("mminforme"));
    textoInforme->setReadOnly(true);
    textoInforme->setLineWrapMode(QPlainTextEdit::NoWrap);
    textoInforme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textoInforme->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textoInforme->setContextMenuPolicy(Qt::NoContextMenu);
    // Read-only text still takes the keyboard focus, so that keys reach it.
    textoInforme->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    textoInforme->setFocusPolicy(Qt::StrongFocus);
    // Keys reach the memo itself; mouse buttons over the text reach its
    // viewport. The scroll bars and the wheel are not watched.
    textoInforme->installEventFilter(this);
    textoInforme->viewport()->installEventFilter(this);
    setWidget(textoInforme);
    setFocusProxy(textoInforme);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    resize(435, 274);
}

void VentanaInforme::AgregaLineas(const std::vector<std::string>& lineas) {
    for (const auto& linea : lineas)
        textoInforme->appendPlainText(QString::fromStdString(linea));
    // The reader starts at the title: the first line and column in view.
    textoInforme->moveCursor(QTextCursor::Start);
    textoInforme->verticalScrollBar()->setValue(0);
    textoInforme->horizontalScrollBar()->setValue(0);
}

bool VentanaInforme::eventFilter(QObject* objeto, QEvent* evento) {
    const bool tecla = objeto == textoInforme && evento->type() == QEvent::KeyPress;
    const bool boton = objeto == textoInforme->viewport() && (evento->type() == QEvent::MouseButtonPress ||
                                                              evento->type() == QEvent::MouseButtonDblClick);
    if (tecla || boton) {
        // Closing destroys the window later, once this event has been handled.
        close();
        return true;
    }
    return VentanaHija::eventFilter(objeto, evento);
}
