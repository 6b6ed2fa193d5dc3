#pragma once
// The results window: means and confidence limits, deviations and
// coefficients of variation, and the summary lines of one computation.
#include "results/TextosResultados.h"

#include <QMdiSubWindow>

class QPlainTextEdit;
class QTableWidget;

inline constexpr const char* kTituloResultados = "Lista de medias aritméticas e Intervalo de Confianza";
inline constexpr int kAyudaResultados = 11;

class TFinfo : public QMdiSubWindow {
    Q_OBJECT
public:
    // A window holding the given texts; it keeps no link to the study or the
    // computation. Destroyed when it closes.
    explicit TFinfo(const TextosResultados& textos, QWidget* parent = nullptr);

    QTableWidget* stgdunet;
    QTableWidget* stginterv;
    QPlainTextEdit* Memo1;

signals:
    // The window is closing (still counted among the main window's children).
    void Cerrando(QMdiSubWindow* ventana);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    bool colocada_ = false;
};
