#include "base/TemasAyuda.h"

#include <iterator>

namespace {
constexpr TemaAyuda kTemas[] = {
    {kAyudaMenuArchivo, "menu_archivo.html", "Menú Archivo"},
    {kAyudaVentanaEstudio, "ventana_estudio.html", "Nuevo: la ventana del estudio"},
    {kAyudaAbrir, "abrir.html", "Abrir un estudio"},
    {kAyudaCerrar, "cerrar.html", "Cerrar una ventana"},
    {kAyudaGuardar, "guardar.html", "Guardar el estudio"},
    {kAyudaGuardarComo, "guardar_como.html", "Guardar el estudio con otro nombre"},
    {kAyudaImprimir, "imprimir.html", "Imprimir"},
    {kAyudaSalir, "salir.html", "Salir del programa"},
    {kAyudaMenuCalculos, "menu_calculos.html", "Menú Cálculos"},
    {kAyudaVentanaResultados, "resultados.html", "Intervalo de Confianza: la ventana de resultados"},
    {kAyudaVentanaAnalisis, "analisis_ampliado.html", "Análisis ampliado"},
    {kAyudaVentanaAuditoria, "registro_auditoria.html", "Registro de auditoría"},
    {kAyudaFirma, "firmar.html", "Firmar el estudio"},
    {kAyudaInforme, "informe.html", "Informe"},
    {kAyudaMenuVentana, "menu_ventana.html", "Menú Ventana: Mosaico y Cascada"},
    {kAyudaMenuAyuda, "menu_ayuda.html", "Menú Ayuda"},
    {kAyudaContenidoDeAyuda, "ayuda_contenido.html", "Contenido de la ayuda"},
    {kAyudaBuscarAyuda, "ayuda_buscar.html", "Buscar ayuda sobre..."},
    {kAyudaVentanaAcerca, "acerca.html", "Acerca de"},
    {kAyudaVentanaCalificacion, "calificacion.html", "Calificación de la instalación"},
};

constexpr bool EnOrdenCreciente() {
    for (std::size_t i = 1; i < std::size(kTemas); ++i)
        if (kTemas[i - 1].numero >= kTemas[i].numero) return false;
    return true;
}
static_assert(EnOrdenCreciente(), "the topics in increasing order of their numbers, each number once");
}  // namespace

std::span<const TemaAyuda> TemasAyuda() { return kTemas; }

std::string PaginaTema(int numero) {
    for (const TemaAyuda& t : TemasAyuda())
        if (t.numero == numero) return t.pagina;
    return {};
}

std::string PaginaSolicitud(const SolicitudAyuda& s) {
    switch (s.orden) {
    case kAyudaBuscaClave:
        return kPaginaIndice;
    case kAyudaComoUsar:
        return kPaginaComoUsar;
    case kAyudaTema: {
        std::string pagina = PaginaTema(s.tema);
        if (!pagina.empty()) return pagina;
        return kPaginaContenido;
    }
    default:
        return kPaginaContenido;
    }
}
