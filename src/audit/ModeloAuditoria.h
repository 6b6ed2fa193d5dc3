#pragma once
// The events of a trail as the viewer's table shows them: each row made when
// the table asks for it (a trail of 100 000 events opens at once), the
// details with the study's SHA-256 shortened and the whole text in the
// cell's tooltip; a filter by action.
#include "audit/EventoAuditoria.h"

#include <QAbstractTableModel>

#include <string>
#include <vector>

class ModeloAuditoria final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloAuditoria(std::vector<EventoAuditoria> eventos, QObject* padre = nullptr);

    // Shows `eventos` instead, all of them.
    void PonEventos(std::vector<EventoAuditoria> eventos);

    // Shows only the events of `accion`; every one when it is empty.
    void Filtra(const std::string& accion);

    // The events shown, in order.
    std::vector<EventoAuditoria> Visibles() const;
    const std::vector<EventoAuditoria>& Eventos() const { return eventos_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int papel = Qt::DisplayRole) const override;

private:
    std::vector<EventoAuditoria> eventos_;
    std::vector<std::size_t> visibles_;  // indices into eventos_
};
