#include "capture/Estudio.h"

#include "capture/Conversiones.h"

#include <algorithm>

namespace {
const std::string kVacio;
}

std::string TituloColumnaGenerado(int c) {
    return c == 0 ? std::string("Inicial ") : "CondTiemp" + std::to_string(c);
}

std::string TituloMuestraGenerado(int r) { return "Muestra " + std::to_string(r); }

std::string CeldaRejilla(const Estudio& estudio, int g, int r) {
    if (g < 0 || r < 0) return {};
    if (g == 0) return r == 0 ? std::string() : estudio.TituloMuestra(r);
    if (r == 0) {
        const auto c = static_cast<std::size_t>(g - 1);
        return c < estudio.TitulosColumna.size() ? estudio.TitulosColumna[c] : std::string();
    }
    return estudio.Dato(g - 1, r);
}

Estudio::Estudio() {
    Dimensiona(4, 3);
    for (int c = 0; c < 4; ++c)
        TitulosColumna[c] = TituloColumnaGenerado(c);
    for (int r = 1; r <= 3; ++r)
        titulosMuestra_[r - 1] = TituloMuestraGenerado(r);
}

const std::string& Estudio::TituloMuestra(int r) const {
    if (r < 1 || r > static_cast<int>(titulosMuestra_.size())) return kVacio;
    return titulosMuestra_[r - 1];
}

void Estudio::PonTituloMuestra(int r, std::string texto) {
    if (r < 1 || r > static_cast<int>(titulosMuestra_.size())) return;
    titulosMuestra_[r - 1] = std::move(texto);
}

const std::string& Estudio::Dato(int c, int r) const {
    if (c < 0 || c >= ColumnasDatos() || r < 1 || r > renglones_) return kVacio;
    return datos_[c][r - 1];
}

void Estudio::PonDato(int c, int r, std::string texto) {
    if (c < 0 || c >= ColumnasDatos() || r < 1 || r > renglones_) return;
    datos_[c][r - 1] = std::move(texto);
}

int Estudio::NumeroCondiciones() const { return LeeEntero(Condiciones); }
int Estudio::NumeroReplicas() const { return LeeEntero(Replicas); }

double Estudio::ValorDato(int c, int r, char separador) const { return LeeReal(Dato(c, r), separador); }

void Estudio::Dimensiona(int columnas, int renglones) {
    columnas = std::max(columnas, 0);
    renglones = std::max(renglones, 0);
    renglones_ = renglones;
    datos_.resize(columnas);
    for (auto& columna : datos_)
        columna.resize(renglones);
    TitulosColumna.resize(columnas);
    titulosMuestra_.resize(renglones);
}

void Estudio::AceptaReplicaciones() {
    std::int32_t n = 0, k = 0;
    if (!IntentaLeeEntero(Replicas, n)) {
        NumeroReplicas();  // throws the conversion error; nothing has changed
    }
    n = std::max(n, 0);
    Dimensiona(ColumnasDatos(), n);
    if (!IntentaLeeEntero(Condiciones, k)) {
        NumeroCondiciones();  // throws; the new row count stays
    }
    // A count of 0 or less gives no condition columns (and none at all below -1).
    const int columnas = std::max(k + 1, 0);
    Dimensiona(columnas, n);
    for (int r = 1; r <= n; ++r)
        titulosMuestra_[r - 1] = TituloMuestraGenerado(r);
    for (int c = 0; c < columnas; ++c)
        TitulosColumna[c] = TituloColumnaGenerado(c);
}
