#include "base/TemasAyuda.h"

const std::vector<TemaAyuda>& TemasAyuda() {
    static const std::vector<TemaAyuda> temas = {
        {1, "menu_archivo.html", "Menú Archivo"},
        {2, "ventana_estudio.html", "Nuevo: la ventana del estudio"},
        {3, "abrir.html", "Abrir un estudio"},
        {4, "cerrar.html", "Cerrar una ventana"},
        {5, "guardar.html", "Guardar el estudio"},
        {6, "guardar_como.html", "Guardar el estudio con otro nombre"},
        {7, "imprimir.html", "Imprimir"},
        {8, "salir.html", "Salir del programa"},
        {10, "menu_calculos.html", "Menú Cálculos"},
        {11, "resultados.html", "Intervalo de Confianza: la ventana de resultados"},
        {12, "analisis_ampliado.html", "Análisis ampliado"},
        {13, "registro_auditoria.html", "Registro de auditoría"},
        {14, "firmar.html", "Firmar el estudio"},
        {19, "informe.html", "Informe"},
        {20, "menu_ventana.html", "Menú Ventana: Mosaico y Cascada"},
        {30, "menu_ayuda.html", "Menú Ayuda"},
        {31, "ayuda_contenido.html", "Contenido de la ayuda"},
        {32, "ayuda_buscar.html", "Buscar ayuda sobre..."},
        {33, "acerca.html", "Acerca de"},
        {34, "calificacion.html", "Calificación de la instalación"},
    };
    return temas;
}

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
