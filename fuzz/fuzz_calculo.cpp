// CalculaEstabilidad on studies made from the fuzz bytes: counts (mostly in
// range, sometimes anything), a matrix that mostly matches them, and cells
// that are ordinary assay values, repeated values, zeros, powers of ten, any
// double or any text. The computation either returns finite results or stops
// with one of the system's errors; never NaN, infinity or a crash.
#include "ComprobacionFuzz.h"

#include "analysis/CalculoEstabilidad.h"
#include "capture/Conversiones.h"
#include "capture/ErrorAritmetico.h"
#include "capture/ErrorConversion.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"
#include "results/LineasInforme.h"
#include "results/TextosResultados.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Of the 256 values of `tipo`, 200 give a count from 2 to 10. The next 30 give -2 to 22, as 200 %
// 25 - 2 = -2 and 224 % 25 - 2 = 22, to reach both sides of the usual range. The rest give free
// text.
std::string Cuenta(FuzzedDataProvider& fdp) {
    const auto tipo = fdp.ConsumeIntegral<std::uint8_t>();
    if (tipo < 200) return std::to_string(2 + tipo % 9);
    if (tipo < 230) return std::to_string(static_cast<int>(tipo % 25) - 2);
    return fdp.ConsumeRandomLengthString(2);  // the count fields hold 2 characters
}

// `anterior` is the cell made just before this one, and `base` the level shared by the whole
// study. The text may be unreadable as a number on purpose.
std::string Celda(FuzzedDataProvider& fdp, char separador, const std::string& anterior, long base) {
    std::string t;
    switch (fdp.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
    case 2: {  // an assay value near the study's level
        // Working in whole hundredths keeps the text exact: base 100 and an offset of -95 make
        // 9905, written "99.05" thanks to the padding zero. The sign is written apart because -5
        // has a whole part of 0 and would otherwise lose it; it comes out as "-0.05".
        const long centesimas = base * 100 + fdp.ConsumeIntegralInRange(-500, 500);
        const long entero = std::labs(centesimas) / 100, resto = std::labs(centesimas) % 100;
        t = (centesimas < 0 ? "-" : "") + std::to_string(entero) + separador + (resto < 10 ? "0" : "") +
            std::to_string(resto);
        break;
    }
    case 3:
    case 4:  // the same text again: constant columns
        // `anterior` is empty for the first cell, or after a free text of no characters; the level
        // itself then stands in.
        t = anterior.empty() ? std::to_string(base) : anterior;
        break;
    case 5:
        t = fdp.ConsumeBool() ? "0" : "-0";
        break;
    case 6:
        // The exponents go past both ends of a double, about 1e308 and 5e-324, so overflow and
        // underflow are reached as well.
        t = std::to_string(fdp.ConsumeIntegralInRange(1, 9)) + "e" +
            std::to_string(fdp.ConsumeIntegralInRange(-330, 330));
        break;
    case 7: {  // any double, written in full
        char b[64];
        // std::to_chars writes the shortest text that reads back as the same double, well within
        // 64 characters, and always with a point, hence the replacement below.
        const auto r = std::to_chars(b, b + sizeof b, fdp.ConsumeFloatingPoint<double>());
        t.assign(b, r.ptr);
        for (char& c : t)
            if (c == '.') c = separador;
        break;
    }
    case 8:
        t = std::to_string(base) + std::string(fdp.ConsumeIntegralInRange(0, 3), ' ');
        break;
    default:
        t = fdp.ConsumeRandomLengthString(12);
        break;
    }
    return t;
}

// A text counts as known only if it matches exactly. Messages that quote a value must quote a
// count or a cell of this very study, so a message with the wrong text in it fails too.
bool EsMensajeDelSistema(const std::string& m, const Estudio& e) {
    static const std::set<std::string> fijos = {kDivisionPorCero, kOperacionInvalida, kDesbordamiento,
                                                kSubdesbordamiento};
    if (fijos.count(m)) return true;
    for (const char* rango :
         {kMensajeRangoCondiciones, kMensajeRangoReplicas, kMensajeColumnas, kMensajeRenglones}) {
        std::string sinPunto = rango;
        sinPunto.pop_back();  // errors carry no final full stop
        if (m == sinPunto) return true;
    }
    for (const std::string* cuenta : {&e.Condiciones, &e.Replicas})
        if (m == ("'" + TextoEnMensaje(*cuenta) + "' is not a valid integer value")) return true;
    for (int c = 0; c < e.ColumnasDatos(); ++c)
        for (int r = 1; r <= e.RenglonesDatos(); ++r)
            if (m == ("'" + TextoEnMensaje(e.Dato(c, r)) + "' is not a valid floating point value"))
                return true;
    return false;
}

// Mean and deviation of some values, in long double and about the mean: the
// figures the computation must agree with.
struct Referencia {
    long double media = 0, desv = 0, sumaCorregida = 0, sumaAbs = 0;
};

// Two passes: the mean first, then the squares about it. 99, 100 and 101 give media 100, sumaAbs
// 300, sumaCorregida 2 and desv 1. It needs at least two values, since the divisor is the size
// less one.
Referencia Calcula(const std::vector<double>& x) {
    Referencia r;
    for (const double v : x)
        r.media += v, r.sumaAbs += std::fabs(v);
    r.media /= x.size();
    for (const double v : x)
        r.sumaCorregida += (v - r.media) * (v - r.media);
    r.desv = std::sqrt(r.sumaCorregida / (x.size() - 1));
    return r;
}

// The bound is inclusive, so a tolerance of 0 asks for equality, as for the deviation of a column
// whose reference is 0. A NaN on either side makes the comparison false and so fails the check.
bool Cerca(long double calculado, long double esperado, long double tolerancia) {
    return std::fabs(calculado - esperado) <= tolerancia;
}

// The results agree with the reference: no silent wrong number.
void ComparaConReferencia(const Estudio& e, const ResultadosEstabilidad& res, char separador) {
    const int k = e.NumeroCondiciones(), n = e.NumeroReplicas();
    constexpr long double kRel = 1e-9L;
    std::vector<double> todos;
    std::vector<Referencia> columnas;
    long double sse = 0;
    for (int j = 0; j <= k; ++j) {
        std::vector<double> x;
        for (int r = 1; r <= n; ++r)
            x.push_back(LeeReal(e.Dato(j, r), separador));
        todos.insert(todos.end(), x.begin(), x.end());
        const Referencia ref = Calcula(x);
        columnas.push_back(ref);
        // Adds up the squares within each column, about that column's own mean, for the error mean
        // square below.
        sse += ref.sumaCorregida;
        const std::string col = " of column " + std::to_string(j);
        // The tolerance follows the size of the values and not of their mean, which can cancel:
        // 100 and -100 have mean 0 but still allow 1e-11.
        EXIGE(Cerca(res.Media[j], ref.media, 1e-13L * ref.sumaAbs / n), "mean" + col);
        EXIGE(Cerca(res.DesvEst[j], ref.desv, kRel * ref.desv),
              "deviation" + col + ": " + std::to_string(static_cast<double>(ref.desv)));
        // With a mean of 0 the quotient does not exist, so the coefficient is not compared.
        if (ref.media != 0)
            EXIGE(
                Cerca(res.CoefVar[j], ref.desv / ref.media * 100, kRel * std::fabs(res.CoefVar[j]) + 1e-300L),
                "coefficient of variation" + col);
    }
    const long double cme = sse / res.GLError;
    EXIGE(Cerca(res.CMError, cme, kRel * cme), "error mean square");
    // Half the width of the limits: with n = 10, cme = 1 and a TCritico of 2 it is about 0.894.
    // TCritico comes from the results, so this checks its use in the limits, not its value.
    const long double h = std::sqrt(2.0L / n * cme) * res.TCritico;
    for (int j = 1; j <= k; ++j) {
        const long double d = columnas[j].media - columnas[0].media;
        // The first term allows for rounding in the two means, the second for the half width.
        const long double tol = 1e-12L * (columnas[j].sumaAbs + columnas[0].sumaAbs) / n + kRel * h;
        EXIGE(Cerca(res.LIC[j], d - h, tol) && Cerca(res.LSC[j], d + h, tol),
              "limits of condition " + std::to_string(j));
    }
    // Here the deviation is about the mean of all cells, so differences between columns count,
    // unlike in the error mean square.
    const Referencia total = Calcula(todos);
    EXIGE(Cerca(res.PromedioTotal, total.media, 1e-13L * total.sumaAbs / todos.size()), "total mean");
    EXIGE(Cerca(res.DesvEstTotal, total.desv, kRel * total.desv), "total deviation");
}

// ContextoFuzz is a plain function pointer and cannot carry the study, so Describe finds it here.
// It points to a local of the current run and must be set again in each run before the first
// EXIGE.
const Estudio* estudioActual = nullptr;
char separadorActual = '.';

std::string Describe() {
    const Estudio& e = *estudioActual;
    std::string d = "separator '" + std::string(1, separadorActual) + "', counts '" + Visible(e.Condiciones) +
                    "' '" + Visible(e.Replicas) + "', matrix " + std::to_string(e.ColumnasDatos()) + "x" +
                    std::to_string(e.RenglonesDatos());
    for (int c = 0; c < e.ColumnasDatos(); ++c) {
        d += "\n  column " + std::to_string(c) + ":";
        for (int r = 1; r <= e.RenglonesDatos(); ++r)
            d += " [" + Visible(e.Dato(c, r)) + "]";
    }
    return d;
}

}  // namespace

// The order of the Consume calls decides what a kept input means; changing it turns old inputs
// into other studies. Exhausted data yields the lowest value of each range, so an empty input has
// the point as separator, counts of "2" and cells of "-100005.00".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    FuzzedDataProvider fdp(datos, tam);
    const char separador = fdp.ConsumeBool() ? ',' : '.';
    Estudio e;
    e.Condiciones = Cuenta(fdp);
    e.Replicas = Cuenta(fdp);
    // In 230 of 256 cases the matrix is sized from the counts. A count that does not convert is no
    // failure here: the run goes on with the matrix the study then has.
    if (fdp.ConsumeIntegral<std::uint8_t>() < 230) {
        try {
            e.AceptaReplicaciones();
        } catch (const ErrorConversion&) {}
    } else {
        // Sized regardless of the counts, to try matrices that do not match them.
        e.Dimensiona(fdp.ConsumeIntegralInRange(0, 12), fdp.ConsumeIntegralInRange(0, 12));
    }
    const long base =
        fdp.ConsumeBool() ? fdp.ConsumeIntegralInRange(50, 150) : fdp.ConsumeIntegralInRange(-100000, 100000);
    std::string anterior;
    for (int c = 0; c < e.ColumnasDatos(); ++c)
        for (int r = 1; r <= e.RenglonesDatos(); ++r) {
            // The cell is carried on to the next one, also from the end of one column to the start
            // of the next, so repeats can span columns.
            anterior = Celda(fdp, separador, anterior, base);
            e.PonDato(c, r, anterior);
        }

    estudioActual = &e;
    separadorActual = separador;
    ContextoFuzz = Describe;

    // Stays false if the check throws on a count, which is then treated as a refusal.
    bool aprobado = false;
    try {
        aprobado = RevisaCaptura(e).aprobado;
    } catch (const ErrorConversion&) {}

    ResultadosEstabilidad res;
    try {
        res = CalculaEstabilidad(e, separador);
    } catch (const ErrorEstabilidad& error) {
        const std::string m = error.what();
        EXIGE(EsMensajeDelSistema(m, e), "unknown error text: " + Visible(m));
        // The check and the computation must agree. An approved study may still stop on its
        // arithmetic or on a cell that is no number, but not for its counts or its missing data.
        if (aprobado)
            EXIGE(
                dynamic_cast<const ErrorAritmetico*>(&error) || dynamic_cast<const ErrorConversion*>(&error),
                "a complete study was refused: " + Visible(m));
        return 0;
    }
    EXIGE(aprobado, "a study the completeness check refuses was computed");

    const int k = e.NumeroCondiciones(), n = e.NumeroReplicas();
    // Column 0 counts as well, hence k + 1: for k = 10 and n = 10 this is 11 * 9 = 99.
    EXIGE(res.GLError == (k + 1) * (n - 1), "degrees of freedom");
    EXIGE(std::isfinite(res.PromedioTotal) && std::isfinite(res.DesvEstTotal) &&
              std::isfinite(res.CoefVarTotal) && std::isfinite(res.CMError) && std::isfinite(res.TCritico),
          "a total that is not finite");
    EXIGE(res.DesvEstTotal >= 0 && res.CMError >= 0 && res.TCritico >= 0, "a negative total");
    for (int j = 0; j <= k; ++j) {
        EXIGE(std::isfinite(res.Media[j]) && std::isfinite(res.DesvEst[j]) && std::isfinite(res.CoefVar[j]),
              "column " + std::to_string(j) + " not finite");
        EXIGE(res.DesvEst[j] >= 0, "negative deviation");
    }
    // Starts at 1 because the limits and the difference compare each condition with column 0.
    for (int j = 1; j <= k; ++j) {
        EXIGE(std::isfinite(res.LIC[j]) && std::isfinite(res.LSC[j]) && std::isfinite(res.DifAbs[j]),
              "condition " + std::to_string(j) + " not finite");
        EXIGE(res.LIC[j] <= res.LSC[j], "LIC above LSC");
        // Compared without tolerance: the difference must be exactly that of the two means as
        // returned.
        EXIGE(res.DifAbs[j] == std::fabs(res.Media[j] - res.Media[0]), "absolute difference");
    }
    ComparaConReferencia(e, res, separador);
    // The presenters format every result.
    EXIGE(!InformeParteB(e, res, separador).empty(), "report");
    EXIGE(TextosVentanaResultados(e, res, separador).Memo.size() == 6, "memo");
    return 0;
}
