/*
 * Prints the trail by drawing the centred title itself and handing the lines below it to an
 * EscritorHoja, which wraps them and changes pages. The smaller font is set before the writer is
 * built, because the writer takes its line height from the font in force.
 */
#include "audit/HojaAuditoria.h"

#include "audit/EscritorHoja.h"
#include "audit/TextosAuditoria.h"
#include "printing/Lienzo.h"
#include "printing/PartePorAncho.h"

#include <cstdlib>

int ImprimeHojaAuditoria(Lienzo& l, const std::string& estudio, const std::string& verificacion,
                         const std::vector<EventoAuditoria>& eventos, int altoPagina,
                         const std::function<void()>& nuevaPagina, const ImpresionHoja& impresion) {
    l.PonNombreFuente("ARIAL");
    l.PonPasoFuente(PasoFuente::Predeterminado);
    l.PonTamanoFuente(12);
    l.EscribeTexto((l.AnchoPagina() - l.AnchoTexto(kTituloHojaAuditoria)) / 2, 0, kTituloHojaAuditoria);
    l.PonTamanoFuente(9);
    EscritorHoja e(l, altoPagina, nuevaPagina, impresion.paginas);
    // The writer also starts at the top, where the title is; three half lines move it down, 24
    // pixels with a line height of 16.
    e.Espacio();
    e.Espacio();
    e.Espacio();
    e.Cabecera(impresion);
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
