#include "capture/ValidadorCp1252.h"

#include "capture/Cp1252.h"

QValidator::State ValidadorCp1252::validate(QString& texto, int&) const {
    return CabeEnCampo(texto.toStdString()) ? Acceptable : Invalid;
}
