/*
 * Builds the signature sheet in two steps: a plain list of lines, then their drawing through an
 * EscritorHoja. The list carries its layout in the strings themselves, an empty one for a gap and
 * a leading tab for an indent, so both functions must agree on these marks.
 */
#include "audit/HojaFirmas.h"

#include "audit/EscritorHoja.h"
#include "printing/Lienzo.h"

#include <cstdlib>

namespace {

constexpr const char* kSangria = "\t";  // marks a line written indented

}  // namespace

std::vector<std::string> LineasHojaFirmas(const DatosHojaFirmas& d, const std::vector<FirmaEstudio>& firmas) {
    std::vector<std::string> lineas = {
        "Método: " + d.metodo,
        "Analista: " + d.analista,
        "Fecha: " + d.fecha,
        "Archivo: " + d.archivo,
        "SHA-256 del estudio: " + d.estudioSha256,
        "",
    };
    if (firmas.empty()) lineas.emplace_back(kSinFirmas);
    for (const FirmaEstudio& f : firmas) {
        lineas.push_back(f.significado);
        // The login is added in brackets only when it differs from the name, so that a signer
        // without a separate full name is not printed twice.
        lineas.push_back(kSangria + ("Nombre: " + f.nombre + (f.nombre != f.usuario ? " (" + f.usuario + ")" : "")));
        lineas.push_back(kSangria + ("Fecha y hora: " + FechaHoraFirma(f.local) + " (UTC " + f.utc + ")"));
        // The state is worked out for this print, from whether the trail verifies and the study's
        // hash now, not taken from the signature as stored.
        lineas.push_back(kSangria + ("Validez: " + std::string(TextoEstado(
                                                       EstadoDe(f, {d.registroCoincide, d.estudioSha256})))));
        if (!f.comentario.empty()) lineas.push_back(kSangria + ("Comentario: " + f.comentario));
        lineas.emplace_back();
    }
    lineas.emplace_back(
        "Cada firma electrónica es un evento del registro de auditoría del estudio y vale para los bytes del "
        "estudio que tenían el SHA-256 firmado.");
    return lineas;
}

int ImprimeHojaFirmas(Lienzo& l, const DatosHojaFirmas& datos, const std::vector<FirmaEstudio>& firmas,
                      int altoPagina, const std::function<void()>& nuevaPagina, const ImpresionHoja& impresion) {
    l.PonNombreFuente("ARIAL");
    l.PonPasoFuente(PasoFuente::Predeterminado);
    l.PonTamanoFuente(12);
    l.EscribeTexto((l.AnchoPagina() - l.AnchoTexto(kTituloHojaFirmas)) / 2, 0, kTituloHojaFirmas);
    // Set before the writer is built, which measures its line height from this font.
    l.PonTamanoFuente(10);
    EscritorHoja e(l, altoPagina, nuevaPagina, impresion.paginas);
    for (int i = 0; i < 3; ++i) e.Espacio();
    e.Cabecera(impresion);
    const int sangria = std::abs(l.AltoFuente()) * 2;
    for (const std::string& linea : LineasHojaFirmas(datos, firmas)) {
        // Half a line of blank for an empty string; for an indented one, substr(1) drops the tab,
        // which is only a mark and must not be printed.
        if (linea.empty()) e.Espacio();
        else if (linea.starts_with(kSangria)) e.Linea(linea.substr(1), sangria);
        else e.Linea(linea);
    }
    return e.Termina();
}
