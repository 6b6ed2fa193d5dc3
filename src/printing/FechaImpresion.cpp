#include "printing/FechaImpresion.h"

#include <QDateTime>

std::string FechaImpresion() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
}
