#include "app/Aplicacion.h"

#include "app/LineaComandos.h"

#include <QLocale>

#include <iostream>

char SeparadorDecimalUsuario() {
    const QString punto = QLocale::system().decimalPoint();
    if (punto.size() == 1 && punto.at(0).unicode() < 0x80) return static_cast<char>(punto.at(0).unicode());
    return '.';
}

int EjecutaVentanas(int, char**, const std::string&) {
    std::cerr << "El programa de escritorio aún no está disponible; use --informe.\n";
    return kSalidaRechazo;
}
