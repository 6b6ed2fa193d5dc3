#pragma once
// Writes lines one under the other on the pages of a sheet (the audit trail,
// the signatures), wrapped to the page's width, opening a new page when one is
// full, each page with its number at the foot ("Página N de M" once the total
// is known).
#include <functional>
#include <string>

class Lienzo;

// What a sheet prints besides its own lines: the lab's name and the date of
// the print under the title, and the number of pages it takes (0 while it is
// being counted).
struct ImpresionHoja {
    std::string laboratorio;
    std::string impreso;
    int paginas = 0;
};

class EscritorHoja {
public:
    // Pages of `alto` pixels; `nuevaPagina` is called between two pages.
    EscritorHoja(Lienzo& lienzo, int alto, const std::function<void()>& nuevaPagina, int paginas = 0);

    void Linea(const std::string& texto, int sangria = 0);
    // Half a line of blank.
    void Espacio();
    // The lab's name and the print date, on one line (nothing when both are empty).
    void Cabecera(const ImpresionHoja& impresion);
    // Writes the last page's number; returns the number of pages.
    int Termina();

private:
    void Pie();
    void Salta();

    Lienzo& l_;
    int alto_;
    const std::function<void()>& nuevaPagina_;
    int paginas_;
    int renglon_ = 1;
    int y_ = 0;
    int pagina_ = 1;
};
