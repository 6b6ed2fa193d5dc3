#include "results/UinformeVentana.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>

Tfrminforme::Tfrminforme(QWidget* parent) : TVentanaHija(parent) {
    setWindowTitle(QString::fromUtf8(kTituloInforme));
    QFont fuente(QStringLiteral("System"));
    fuente.setPixelSize(13);
    setFont(fuente);

    mminforme = new QPlainTextEdit;
    mminforme->setObjectName(QStringLiteral("mminforme"));
    mminforme->setReadOnly(true);
    mminforme->setLineWrapMode(QPlainTextEdit::NoWrap);
    mminforme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mminforme->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mminforme->setContextMenuPolicy(Qt::NoContextMenu);
    // Read-only text still takes the keyboard focus, so that keys reach it.
    mminforme->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mminforme->setFocusPolicy(Qt::StrongFocus);
    // Keys reach the memo itself; mouse buttons over the text reach its
    // viewport. The scroll bars and the wheel are not watched.
    mminforme->installEventFilter(this);
    mminforme->viewport()->installEventFilter(this);
    setWidget(mminforme);
    setFocusProxy(mminforme);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    resize(435, 274);
}

void Tfrminforme::AgregaLineas(const std::vector<std::string>& lineas) {
    for (const auto& linea : lineas)
        mminforme->appendPlainText(QString::fromStdString(linea));
    // The reader starts at the title: the first line and column in view.
    mminforme->moveCursor(QTextCursor::Start);
    mminforme->verticalScrollBar()->setValue(0);
    mminforme->horizontalScrollBar()->setValue(0);
}

bool Tfrminforme::eventFilter(QObject* objeto, QEvent* evento) {
    const bool tecla = objeto == mminforme && evento->type() == QEvent::KeyPress;
    const bool boton = objeto == mminforme->viewport() && (evento->type() == QEvent::MouseButtonPress ||
                                                           evento->type() == QEvent::MouseButtonDblClick);
    if (tecla || boton) {
        // Closing destroys the window later, once this event has been handled.
        close();
        return true;
    }
    return TVentanaHija::eventFilter(objeto, evento);
}
