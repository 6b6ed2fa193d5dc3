#pragma once
// What a window should show for a study, computed by the same rules the
// window calls. The window tests compare with these, so they check the wiring
// (which text goes where, with which separator); the rules' own tests pin the
// texts and figures themselves.
#include "analysis/AnalisisAmpliado.h"
#include "analysis/CalculoEstabilidad.h"
#include "analysis/TextosAnalisis.h"
#include "capture/Estudio.h"
#include "results/LineasInforme.h"
#include "results/TextosResultados.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <optional>
#include <string>
#include <vector>

inline QStringList ListaQt(const std::vector<std::string>& textos) {
    QStringList lista;
    for (const auto& t : textos)
        lista << QString::fromStdString(t);
    return lista;
}

inline QList<QStringList> FilasQt(const std::vector<std::vector<std::string>>& filas) {
    QList<QStringList> lista;
    for (const auto& f : filas)
        lista << ListaQt(f);
    return lista;
}

// The results window's texts.
inline TextosResultados ResultadosEsperados(const Estudio& estudio, char separador = '.') {
    return TextosVentanaResultados(estudio, CalculaEstabilidad(estudio, separador), separador);
}

// The report's lines, part A then part B.
inline QStringList InformeEsperado(const Estudio& estudio, char separador = '.') {
    return ListaQt(InformeParteA(estudio)) +
           ListaQt(InformeParteB(estudio, CalculaEstabilidad(estudio, separador), separador));
}

// The extended analysis' table (row 0: the titles) and its critical values line.
inline QList<QStringList> FilasAnalisisEsperadas(const Estudio& estudio, std::optional<double> margen,
                                                 char separador = '.') {
    return FilasQt(FilasAnalisis(CalculaAnalisisAmpliado(estudio, separador), margen, separador));
}
inline QString ValoresCriticosEsperados(const Estudio& estudio, char separador = '.') {
    return QString::fromStdString(
        LineaValoresCriticos(CalculaAnalisisAmpliado(estudio, separador), separador));
}

// The cells of a table widget, row by row ("<sin celda>" where there is none).
inline QList<QStringList> FilasDe(const QTableWidget* tabla) {
    QList<QStringList> filas;
    for (int r = 0; r < tabla->rowCount(); ++r) {
        QStringList fila;
        for (int c = 0; c < tabla->columnCount(); ++c) {
            const QTableWidgetItem* celda = tabla->item(r, c);
            fila << (celda ? celda->text() : QStringLiteral("<sin celda>"));
        }
        filas << fila;
    }
    return filas;
}
