#include "audit/HojaAuditoria.h"

#include "audit/EscritorHoja.h"
#include "audit/TextosAuditoria.h"
#include "printing/Lienzo.h"

#include <cstdlib>

namespace {

// The byte length of the longest prefix of `texto` (whole characters) that fits.
std::size_t CabeEn(const Lienzo& l, std::string_view texto, int ancho) {
    std::size_t cabe = 0;
    for (std::size_t n = 1;; ++n) {
        const std::string_view prefijo = PrefijoCaracteres(texto, n);
        if (prefijo.size() == cabe) return cabe;  // the whole text
        if (l.AnchoTexto(std::string(prefijo)) > ancho) return cabe;
        cabe = prefijo.size();
    }
}

}  // namespace

std::vector<std::string> PartePorAncho(const Lienzo& l, const std::string& texto, int ancho) {
    std::vector<std::string> lineas;
    std::string_view resto = texto;
    while (l.AnchoTexto(std::string(resto)) > ancho) {
        std::size_t corte = CabeEn(l, resto, ancho);
        const std::size_t blanco = resto.substr(0, corte + 1).rfind(' ');
        if (blanco != std::string_view::npos && blanco > 0) corte = blanco;
        if (corte == 0) corte = PrefijoCaracteres(resto, 1).size();  // not even one character fits
        lineas.emplace_back(resto.substr(0, corte));
        resto.remove_prefix(corte);
        while (!resto.empty() && resto.front() == ' ') resto.remove_prefix(1);
    }
    if (!resto.empty() || lineas.empty()) lineas.emplace_back(resto);
    return lineas;
}

int ImprimeHojaAuditoria(Lienzo& l, const std::string& estudio, const std::string& verificacion,
                         const std::vector<EventoAuditoria>& eventos, int altoPagina,
                         const std::function<void()>& nuevaPagina) {
    l.PonNombreFuente("ARIAL");
    l.PonPasoFuente(PasoFuente::Predeterminado);
    l.PonTamanoFuente(12);
    l.EscribeTexto((l.AnchoPagina() - l.AnchoTexto(kTituloHojaAuditoria)) / 2, 0, kTituloHojaAuditoria);
    l.PonTamanoFuente(9);
    EscritorHoja e(l, altoPagina, nuevaPagina);
    e.Espacio();
    e.Espacio();
    e.Espacio();
    e.Linea("Estudio: " + estudio);
    e.Linea(verificacion);
    e.Espacio();
    const int sangria = std::abs(l.AltoFuente()) * 2;
    for (const EventoAuditoria& ev : eventos) {
        e.Linea(std::to_string(ev.secuencia) + "  " + ev.local + "  " + TextoUsuario(ev) + " en " + ev.equipo + "  " +
                ev.accion);
        const std::string detalles = TextoDetalles(ev);
        if (!detalles.empty()) e.Linea(detalles, sangria);
        if (!ev.motivo.empty()) e.Linea("Motivo: " + ev.motivo, sangria);
    }
    return e.Termina();
}
