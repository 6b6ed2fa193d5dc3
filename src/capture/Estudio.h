#pragma once
// The one open study: general information, the two counts as typed, and the
// matrix of assay results as text cells.
#include <string>
#include <vector>

// The extension of a study file's name (without its dot).
inline constexpr const char* kExtensionEstudio = "w06";

// The range of both counts, storage conditions and replicates, of a study
// that can be evaluated.
inline constexpr int kCuentaMinima = 2;
inline constexpr int kCuentaMaxima = 10;
constexpr bool CuentaEnRango(int cuenta) { return cuenta >= kCuentaMinima && cuenta <= kCuentaMaxima; }

// The name of a study that was never saved.
inline constexpr const char* kNombreNuevo = "Nuevo";

class Estudio {
public:
    Estudio();  // a new study: 3 conditions, 3 replicates, empty cells

    std::string Metodo;
    std::string Analista;
    std::string Fecha;
    std::string Condiciones = "3";
    std::string Replicas = "3";
    std::string NombreArchivo = kNombreNuevo;
    bool Modificado = false;

    // Number of data columns (initial one included) and replicate rows.
    int ColumnasDatos() const { return static_cast<int>(datos_.size()); }
    int RenglonesDatos() const { return renglones_; }

    // TitulosColumna[c], c = 0 .. ColumnasDatos-1.
    std::vector<std::string> TitulosColumna;
    // Row titles r = 1 .. RenglonesDatos (read through TituloMuestra).
    const std::string& TituloMuestra(int r) const;
    void PonTituloMuestra(int r, std::string texto);

    // Cells: c = 0 (initial) .. ColumnasDatos-1, r = 1 .. RenglonesDatos.
    // A cell outside the matrix reads as the empty text.
    const std::string& Dato(int c, int r) const;
    void PonDato(int c, int r, std::string texto);

    int NumeroCondiciones() const;                         // LeeEntero(Condiciones)
    int NumeroReplicas() const;                            // LeeEntero(Replicas)
    double ValorDato(int c, int r, char separador) const;  // LeeReal(Dato(c, r))

    // Re-dimensions the matrix from the counts and regenerates the titles.
    void AceptaReplicaciones();

    // Sets the matrix size (columns, rows); cells inside keep their text,
    // new cells and new row titles are empty.
    void Dimensiona(int columnas, int renglones);

    bool operator==(const Estudio&) const = default;

private:
    std::vector<std::vector<std::string>> datos_;  // [c][r-1]
    std::vector<std::string> titulosMuestra_;      // [r-1]
    int renglones_ = 0;
};

// Cell (g, r) of the data grid, as the study window shows it and the pages
// print it: g = 0 row titles, g = 1 initial column, g = j + 1 condition j;
// r = 0 column titles. Cell (0, 0) and a cell that does not exist are the
// empty text.
std::string CeldaRejilla(const Estudio& estudio, int g, int r);

// The generated titles.
std::string TituloColumnaGenerado(int c);  // "Inicial " or "CondTiemp<c>"
std::string TituloMuestraGenerado(int r);  // "Muestra <r>"
