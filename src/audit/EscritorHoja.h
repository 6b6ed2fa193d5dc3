#pragma once
// Writes lines one under the other on the pages of a sheet (the audit trail,
// the signatures), wrapped to the page's width, opening a new page when one is
// full, each page with its number at the foot.
#include <functional>
#include <string>

class Lienzo;

class EscritorHoja {
public:
    // Pages of `alto` pixels; `nuevaPagina` is called between two pages.
    EscritorHoja(Lienzo& lienzo, int alto, const std::function<void()>& nuevaPagina);

    void Linea(const std::string& texto, int sangria = 0);
    // Half a line of blank.
    void Espacio();
    // Writes the last page's number; returns the number of pages.
    int Termina();

private:
    void Pie();
    void Salta();

    Lienzo& l_;
    int alto_;
    const std::function<void()>& nuevaPagina_;
    int renglon_ = 1;
    int y_ = 0;
    int pagina_ = 1;
};
