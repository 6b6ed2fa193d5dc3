#pragma once
// The study window's own checks and the data grid's behaviour, as rules:
// the count checks on leaving a count field, the grid's entry and exit
// checks, its option sets and the key rule.
#include "capture/ValidaCaptura.h"

#include <optional>
#include <string>

class Estudio;

inline constexpr const char* kMensajeCuentaNoNumerica = "El valor de captura no es un valor numérico.";
inline constexpr const char* kMensajeFaltaDato = "Falta capturar el dato ";
inline constexpr const char* kMensajeDatoNoNumerico = "Algun dato capturado no es un valor numérico.";
inline constexpr const char* kPistaRejilla = "opciones botón derecho";

// Maximum lengths of the five general-information fields.
inline constexpr int kLargoMetodo = 60;
inline constexpr int kLargoAnalista = 60;
inline constexpr int kLargoFecha = 20;
inline constexpr int kLargoCuenta = 2;

enum class CampoCuenta { Condiciones, Replicas };

// The check run when the focus leaves econdicion or ereplica: the message of
// the first test that fails (empty, not an integer, outside 2..10), or none.
std::optional<std::string> RevisaCuenta(CampoCuenta campo, const std::string& texto);

// A refusal of a check, with the control that takes the focus.
struct Rechazo {
    std::string mensaje;
    FocoCaptura foco = FocoCaptura::Ninguno;
};

// The grid's entry check (after the command-state event): do the counts
// still match the grid's size? Throws ErrorConversion for a count that is
// not an integer.
std::optional<Rechazo> RevisaEntradaRejilla(const Estudio& estudio);

// The grid's exit check: the data cells column by column (initial column
// first), each for emptiness and then for being a number.
std::optional<std::string> RevisaSalidaRejilla(const Estudio& estudio, char separador);

// The grid's switchable behaviours.
enum class ConjuntoOpciones { A, B, C, D };
struct OpcionesRejilla {
    bool lineas;            // lines between all cells
    bool seleccionBloque;   // block selection with mouse or Shift
    bool arrastreColumnas;  // column widths draggable
    bool edicion;           // cells editable, editor always open
    bool tabEntreCeldas;    // Tab moves between cells
};
OpcionesRejilla OpcionesDe(ConjuntoOpciones conjunto);

// What a character typed into the grid does besides marking the study
// modified, by the current cell and the grid's size (grid coordinates, the
// title row and column included).
struct EfectoTeclaRejilla {
    std::optional<ConjuntoOpciones> conjunto;  // the new option set, if any
    bool ultimaCelda = false;                  // the command-state event Last cell
};
EfectoTeclaRejilla ReglaTeclaRejilla(int columna, int renglon, int columnasRejilla, int renglonesRejilla);

// A grid cell in grid coordinates (the title row and column included).
struct PosicionCelda {
    int columna = 0;
    int renglon = 0;
    bool operator==(const PosicionCelda&) const = default;
};

// Where Enter takes the cursor from grid cell (columna, renglon): the cell
// below; from the last row, the first data row of the next column; the last
// cell stays where it is.
PosicionCelda CeldaTrasEnter(PosicionCelda celda, int columnasRejilla, int renglonesRejilla);
