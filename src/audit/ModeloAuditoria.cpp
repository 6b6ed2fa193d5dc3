/*
 * Offers the events to a Qt view as a read-only table. The full list is kept untouched, and a
 * second list holds the positions of the events that pass the filter; rows are numbered by that
 * second list. Changing the events or the filter rebuilds it.
 */
#include "audit/ModeloAuditoria.h"

#include "audit/TextosAuditoria.h"

ModeloAuditoria::ModeloAuditoria(std::vector<EventoAuditoria> eventos, QObject* padre)
    : QAbstractTableModel(padre), eventos_(std::move(eventos)) {
    // An empty action lets every event through; without this call the table would start with no
    // rows.
    Filtra({});
}

void ModeloAuditoria::PonEventos(std::vector<EventoAuditoria> eventos) {
    eventos_ = std::move(eventos);
    // New events also drop the filter in force, as the old positions do not apply to them.
    Filtra({});
}

void ModeloAuditoria::Filtra(const std::string& accion) {
    // The reset tells the views that their indexes are no longer valid, so the positions change
    // only between its two calls.
    beginResetModel();
    visibles_.clear();
    for (std::size_t i = 0; i < eventos_.size(); ++i)
        if (accion.empty() || eventos_[i].accion == accion) visibles_.push_back(i);
    endResetModel();
}

std::vector<EventoAuditoria> ModeloAuditoria::Visibles() const {
    std::vector<EventoAuditoria> visibles;
    visibles.reserve(visibles_.size());
    for (std::size_t i : visibles_) visibles.push_back(eventos_[i]);
    return visibles;
}

int ModeloAuditoria::rowCount(const QModelIndex& padre) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return padre.isValid() ? 0 : static_cast<int>(visibles_.size());
}

int ModeloAuditoria::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(kColumnasAuditoria.size());
}

QVariant ModeloAuditoria::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) return {};
    if (papel != Qt::DisplayRole && papel != Qt::ToolTipRole) return {};
    const EventoAuditoria& e = eventos_[visibles_[static_cast<std::size_t>(indice.row())]];
    const auto c = static_cast<std::size_t>(indice.column());
    const std::string corto = FilaAuditoria(e, true)[c];
    if (papel == Qt::DisplayRole) return QString::fromStdString(corto);
    // The tooltip holds the whole text where the cell shortens it.
    const std::string completo = FilaAuditoria(e)[c];
    // An empty QVariant means no tooltip when the cell already shows everything.
    return completo != corto ? QVariant(QString::fromStdString(completo)) : QVariant();
}

QVariant ModeloAuditoria::headerData(int seccion, Qt::Orientation orientacion, int papel) const {
    if (orientacion == Qt::Horizontal && papel == Qt::DisplayRole && seccion >= 0 && seccion < columnCount())
        return QString::fromUtf8(kColumnasAuditoria[static_cast<std::size_t>(seccion)]);
    return QAbstractTableModel::headerData(seccion, orientacion, papel);
}
