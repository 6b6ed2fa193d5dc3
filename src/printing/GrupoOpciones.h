#pragma once
// A captioned group of radio buttons with one chosen item.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

class GrupoOpciones : public QGroupBox {
    Q_OBJECT
public:
    GrupoOpciones(const QString& titulo, const QStringList& elementos, int elegido,
                  QWidget* parent = nullptr);

    int ItemIndex() const;
    void PonItemIndex(int i);
    QRadioButton* Boton(int i) const;
    int Cuenta() const;

signals:
    // The user (or PonItemIndex) chose another item.
    void Cambio(int i);

private:
    QButtonGroup* grupo_;
};
