// The viewer's table made row by row from the trail gives the same cells and
// tooltips as the table filled whole did, with and without the filter.
#include "audit/ModeloAuditoria.h"
#include "audit/TextosAuditoria.h"

#include <QTableWidget>
#include <QtTest>

namespace {

EventoAuditoria Evento(std::int64_t n, const char* accion) {
    EventoAuditoria e;
    e.secuencia = n;
    e.local = "2026-03-04T11:11:1" + std::to_string(n) + ".345+01:00";
    e.usuario = "jlopez";
    e.nombreUsuario = n % 2 ? "José López" : "";
    e.equipo = "LAB-QC-07";
    e.accion = accion;
    return e;
}

std::vector<EventoAuditoria> Eventos() {
    std::vector<EventoAuditoria> eventos = {Evento(1, "creado"), Evento(2, "abierto"), Evento(3, "guardado"),
                                           Evento(4, "impreso"), Evento(5, "guardado")};
    eventos[0].estudioSha256 = std::string(64, 'a');
    eventos[2].estudioSha256 = std::string(64, 'b');
    eventos[2].cambios = {{"Dato[1,2]", "99.1", "99.2"}, {"Metodo", "", "Valoración"}};
    eventos[2].motivo = "Error de transcripción";
    eventos[3].detalles = {{"página", "Resultados"}, {"impresora", "HP LaserJet"}};
    eventos[4].estudioSha256 = std::string(64, 'c');
    return eventos;
}

// The table as the viewer filled it before, cell by cell, from the events shown.
void LlenaComoAntes(QTableWidget& tabla, const std::vector<EventoAuditoria>& visibles) {
    tabla.setColumnCount(static_cast<int>(kColumnasAuditoria.size()));
    tabla.setRowCount(static_cast<int>(visibles.size()));
    for (std::size_t f = 0; f < visibles.size(); ++f) {
        const auto fila = FilaAuditoria(visibles[f], true);
        const auto completa = FilaAuditoria(visibles[f]);
        for (std::size_t c = 0; c < fila.size(); ++c) {
            auto* celda = new QTableWidgetItem(QString::fromStdString(fila[c]));
            if (completa[c] != fila[c]) celda->setToolTip(QString::fromStdString(completa[c]));
            tabla.setItem(static_cast<int>(f), static_cast<int>(c), celda);
        }
    }
}

}  // namespace

class PruebaModeloAuditoria : public QObject {
    Q_OBJECT

private slots:
    void daLasCeldasYAyudasDeLaTablaLlenaConFiltro_data() {
        QTest::addColumn<QString>("accion");
        QTest::newRow("todas") << QString();
        QTest::newRow("guardado") << QStringLiteral("guardado");
        QTest::newRow("impreso") << QStringLiteral("impreso");
        QTest::newRow("ninguna") << QStringLiteral("firmado");
    }
    void daLasCeldasYAyudasDeLaTablaLlenaConFiltro() {
        QFETCH(QString, accion);
        ModeloAuditoria modelo(Eventos());
        modelo.Filtra(accion.toStdString());
        std::vector<EventoAuditoria> visibles;
        for (const EventoAuditoria& e : Eventos())
            if (accion.isEmpty() || e.accion == accion.toStdString()) visibles.push_back(e);
        QCOMPARE(modelo.Visibles(), visibles);
        QTableWidget antes;
        LlenaComoAntes(antes, visibles);
        QCOMPARE(modelo.rowCount(), antes.rowCount());
        QCOMPARE(modelo.columnCount(), antes.columnCount());
        for (int f = 0; f < antes.rowCount(); ++f)
            for (int c = 0; c < antes.columnCount(); ++c) {
                const QModelIndex i = modelo.index(f, c);
                QCOMPARE(modelo.data(i).toString(), antes.item(f, c)->text());
                QCOMPARE(modelo.data(i, Qt::ToolTipRole).toString(), antes.item(f, c)->toolTip());
            }
    }

    void losTitulosSonLasColumnasDelRegistro() {
        ModeloAuditoria modelo(Eventos());
        for (std::size_t c = 0; c < kColumnasAuditoria.size(); ++c)
            QCOMPARE(modelo.headerData(static_cast<int>(c), Qt::Horizontal).toString(),
                     QString::fromUtf8(kColumnasAuditoria[c]));
    }

    void elHashCortoLlevaElCompletoEnLaAyuda() {
        ModeloAuditoria modelo(Eventos());
        const QModelIndex detalles = modelo.index(0, 5);
        QVERIFY(modelo.data(detalles).toString().size() < modelo.data(detalles, Qt::ToolTipRole).toString().size());
        QVERIFY(modelo.data(detalles, Qt::ToolTipRole).toString().contains(QString(64, QLatin1Char('a'))));
        QVERIFY(!modelo.data(modelo.index(0, 2), Qt::ToolTipRole).isValid());
    }
};

QTEST_MAIN(PruebaModeloAuditoria)
#include "ModeloAuditoriaQtTest.moc"
