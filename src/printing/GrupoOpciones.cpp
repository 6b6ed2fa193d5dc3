#include "printing/GrupoOpciones.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

GrupoOpciones::GrupoOpciones(const QString& titulo, const QStringList& elementos, int elegido,
                             QWidget* parent)
    : QGroupBox(titulo, parent), grupo_(new QButtonGroup(this)) {
    auto* capa = new QVBoxLayout(this);
    for (int i = 0; i < elementos.size(); ++i) {
        auto* b = new QRadioButton(elementos[i], this);
        grupo_->addButton(b, i);
        capa->addWidget(b);
    }
    capa->addStretch();
    PonItemIndex(elegido);
    connect(grupo_, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
        if (marcado) emit Cambio(id);
    });
}

int GrupoOpciones::ItemIndex() const { return grupo_->checkedId(); }

void GrupoOpciones::PonItemIndex(int i) {
    if (auto* b = grupo_->button(i)) b->setChecked(true);
}

QRadioButton* GrupoOpciones::Boton(int i) const { return qobject_cast<QRadioButton*>(grupo_->button(i)); }

int GrupoOpciones::Cuenta() const { return static_cast<int>(grupo_->buttons().size()); }
