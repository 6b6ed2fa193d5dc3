#include "printing/PapelPredeterminado.h"

#include <QLocale>
#include <QPrinterInfo>

QPageSize TamanoDePapel(PapelImpresion papel) {
    switch (papel) {
    case PapelImpresion::A4:
        return QPageSize(QPageSize::A4);
    case PapelImpresion::Oficio:
        return QPageSize(QPageSize::Legal);
    case PapelImpresion::Carta:
        break;
    }
    return QPageSize(QPageSize::Letter);
}

QPageSize PapelPredeterminado() {
    const QPrinterInfo impresora = QPrinterInfo::defaultPrinter();
    if (!impresora.isNull() && impresora.defaultPageSize().isValid()) return impresora.defaultPageSize();
    const QLocale local = QLocale::system();
    const QString pais = local.territory() == QLocale::AnyTerritory ? QString() : QLocale::territoryToCode(local.territory());
    return TamanoDePapel(PapelDePais(pais.toStdString()));
}
