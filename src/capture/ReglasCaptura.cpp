#include "capture/ReglasCaptura.h"

#include "capture/Conversiones.h"
#include "capture/Estudio.h"

#include <cstdint>

std::optional<std::string> RevisaCuenta(CampoCuenta campo, const std::string& texto) {
    const bool condiciones = campo == CampoCuenta::Condiciones;
    if (texto.empty()) return condiciones ? kMensajeFaltaCondiciones : kMensajeFaltaReplicas;
    std::int32_t valor = 0;
    if (!IntentaLeeEntero(texto, valor)) return kMensajeCuentaNoNumerica;
    if (!CuentaEnRango(valor)) return condiciones ? kMensajeRangoCondiciones : kMensajeRangoReplicas;
    return std::nullopt;
}

std::optional<Rechazo> RevisaEntradaRejilla(const Estudio& estudio) {
    if (estudio.NumeroCondiciones() + 1 != estudio.ColumnasDatos())
        return Rechazo{kMensajeColumnas, FocoCaptura::Condiciones};
    if (estudio.NumeroReplicas() != estudio.RenglonesDatos())
        return Rechazo{kMensajeRenglones, FocoCaptura::Replicas};
    return std::nullopt;
}

std::optional<std::string> RevisaSalidaRejilla(const Estudio& estudio, char separador) {
    for (int c = 0; c < estudio.ColumnasDatos(); ++c) {
        for (int r = 1; r <= estudio.RenglonesDatos(); ++r) {
            const std::string& dato = estudio.Dato(c, r);
            if (dato.empty()) return kMensajeFaltaDato;
            double valor = 0;
            if (!IntentaLeeReal(dato, separador, valor)) return kMensajeDatoNoNumerico;
        }
    }
    return std::nullopt;
}

OpcionesRejilla OpcionesDe(ConjuntoOpciones conjunto) {
    switch (conjunto) {
    case ConjuntoOpciones::A:
        return {true, true, true, true, true};
    case ConjuntoOpciones::B:
        return {true, false, false, true, true};
    case ConjuntoOpciones::C:
        return {true, false, false, true, false};
    case ConjuntoOpciones::D:
        return {true, false, false, true, true};
    }
    return {true, true, true, true, true};
}

EfectoTeclaRejilla ReglaTeclaRejilla(int columna, int renglon, int columnasRejilla, int renglonesRejilla) {
    EfectoTeclaRejilla efecto;
    if (columna != columnasRejilla - 1) return efecto;
    if (renglon != renglonesRejilla - 1) {
        efecto.conjunto = ConjuntoOpciones::B;
        return efecto;
    }
    efecto.conjunto = ConjuntoOpciones::C;
    efecto.ultimaCelda = true;
    return efecto;
}

PosicionCelda CeldaTrasEnter(PosicionCelda celda, int columnasRejilla, int renglonesRejilla) {
    if (celda.renglon < renglonesRejilla - 1) return {celda.columna, celda.renglon + 1};
    if (celda.columna < columnasRejilla - 1) return {celda.columna + 1, 1};
    return celda;
}
