#pragma once
// Operational qualification: known answers from named, independent sources,
// each obtained through the same routines that the windows and the command
// line run. The sources are data (datos/*.txt, built into the program); every
// obtained value is computed by the program's own code.
#include "analysis/AnalisisAmpliado.h"
#include "analysis/CalculoEstabilidad.h"
#include "analysis/Supuestos.h"
#include "capture/ValidaCaptura.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Estudio;

// One known-answer case as the report lists it.
struct CasoCalificacion {
    std::string nombre;      // what is checked
    std::string fuente;      // the short name of its source
    std::string esperado;    // the reference value (or texts) ...
    std::string obtenido;    // ... and what the program gave
    std::string tolerancia;  // how far they may differ
    bool pasa = false;
    std::string detalle;  // when it fails: where
    std::string id = {};             // "OQ-SW-07": how the report, the help page and the requirements name it
    std::string justificacion = {};  // why the tolerance is what it is
};

// A source named by its cases, with the full reference.
struct FuenteCalificacion {
    std::string nombre;
    std::string cita;
};

// The routines under qualification. ProgramaInstalado() gives the program's
// own; a test can put a faulty one in a routine's place and see its case fail.
struct ProgramaCalificado {
    std::function<ResultadosEstabilidad(const Estudio&, char)> calcula;
    std::function<double(int k, int gl)> celdaTabla;      // the printed table's cell
    std::function<double(int k, int gl)> valorExacto;     // c(k, ν) at 5 %, two-sided
    std::function<PruebaSupuesto(std::vector<double>)> shapiroWilk;
    std::function<PruebaSupuesto(const std::vector<std::vector<double>>&)> brownForsythe;
    std::function<AnalisisAmpliado(const Estudio&, char)> analiza;  // what estabilidad --analisis writes
    std::function<ResultadoCaptura(const Estudio&)> revisaCaptura;  // the completeness rule
};
ProgramaCalificado ProgramaInstalado();

// The requirements (datos/Requisitos.txt, built into the program): what it
// must compute right, each with the IDs of the cases that cover it.
std::string_view RequisitosOperacionales();

struct ResultadoOperacional {
    std::vector<CasoCalificacion> casos;
    std::vector<FuenteCalificacion> fuentes;
    bool Pasa() const;
};

// Number of steps CalificacionOperacional reports through `avance`.
int PasosOperacionales();

// Runs every case. `avance(hechos, total)` is called after each group of cases.
ResultadoOperacional CalificacionOperacional(const ProgramaCalificado& programa,
                                             const std::function<void(int, int)>& avance = {});
