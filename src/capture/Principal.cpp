#include "capture/Principal.h"

#include <QLocale>
#include <QString>

char SeparadorDecimalUsuario() {
    const QString punto = QLocale::system().decimalPoint();
    if (punto.size() == 1 && punto.at(0).unicode() < 0x80) return static_cast<char>(punto.at(0).unicode());
    return '.';
}
