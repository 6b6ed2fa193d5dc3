#include "audit/HojaAuditoria.h"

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

// Writes lines one under the other, opening a new page when one is full.
class Escritor {
public:
    Escritor(Lienzo& l, int alto, const std::function<void()>& nuevaPagina)
        : l_(l), alto_(alto), nuevaPagina_(nuevaPagina) {
        renglon_ = std::abs(l_.AltoFuente()) * 5 / 4 + 1;
        y_ = 0;
    }

    void Linea(const std::string& texto, int sangria = 0) {
        for (const std::string& parte : PartePorAncho(l_, texto, l_.AnchoPagina() - sangria)) {
            if (y_ + renglon_ > alto_ - 2 * renglon_) Salta();
            l_.EscribeTexto(sangria, y_, parte);
            y_ += renglon_;
        }
    }

    void Espacio() { y_ += renglon_ / 2; }

    int Termina() {
        Pie();
        return pagina_;
    }

private:
    void Pie() {
        const std::string pie = "Página " + std::to_string(pagina_);
        l_.EscribeTexto(l_.AnchoPagina() - l_.AnchoTexto(pie), alto_ - renglon_, pie);
    }
    void Salta() {
        Pie();
        nuevaPagina_();
        ++pagina_;
        y_ = 0;
    }

    Lienzo& l_;
    int alto_;
    const std::function<void()>& nuevaPagina_;
    int renglon_ = 1;
    int y_ = 0;
    int pagina_ = 1;
};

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
    Escritor e(l, altoPagina, nuevaPagina);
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
