#include "app/TablaComandos.h"

#include "app/VentanaPrincipal.h"
#include "audit/VentanaAuditoria.h"
#include "capture/Servicios.h"
#include "base/TemasAyuda.h"
#include "base/VisorAyuda.h"
#include "qualification/VentanaCalificacion.h"
#include "results/ComandosResultados.h"
#include "results/VentanaAnalisis.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/ComandosFirma.h"

#include <QIcon>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>

#include <functional>

namespace {
// A handler that runs `F` (a function over Principal or the main window, or
// a member of the main window) and leaves aside what it returns.
template <auto F>
void Corre(VentanaPrincipal& principal) {
    std::invoke(F, principal);
}

void AyudaContenido(Principal& principal) {
    if (VisorAyuda* ayuda = principal.servicios().ayuda) ayuda->Contenido();
}
void AyudaBuscar(Principal& principal) {
    if (VisorAyuda* ayuda = principal.servicios().ayuda) ayuda->BuscaClave();
}
void AyudaComoUsar(Principal& principal) {
    if (VisorAyuda* ayuda = principal.servicios().ayuda) ayuda->ComoUsar();
}

// One of the toolkit's standard pictures.
template <QStyle::StandardPixmap P>
QIcon Estandar(const QStyle& estilo, int) {
    return estilo.standardIcon(P);
}

// The toolkit's page picture is almost white and reads as greyed even when
// available: Nuevo gets a page of its own, inked, with a green plus.
QIcon DibujoNuevo(const QStyle&, int lado) {
    QIcon icono;
    for (int escala : {1, 2}) {
        const int n = lado * escala;
        QPixmap dibujo(n, n);
        dibujo.fill(Qt::transparent);
        QPainter pintor(&dibujo);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.scale(n / 18.0, n / 18.0);
        const QPointF hoja[] = {{3, 1}, {11, 1}, {15, 5}, {15, 17}, {3, 17}};
        pintor.setPen(QPen(QColor(0x1f, 0x3f, 0x7f), 1.2));
        pintor.setBrush(QColor(0xd6, 0xe6, 0xfb));
        pintor.drawPolygon(hoja, 5);
        pintor.drawPolyline(QPolygonF({{11, 1}, {11, 5}, {15, 5}}));
        pintor.setPen(QPen(QColor(0x1a, 0x8f, 0x1a), 2.4, Qt::SolidLine, Qt::FlatCap));
        pintor.drawLine(QPointF(9, 7.5), QPointF(9, 14.5));
        pintor.drawLine(QPointF(5.5, 11), QPointF(12.5, 11));
        pintor.end();
        icono.addPixmap(dibujo);
    }
    return icono;
}

constexpr Efecto S = Efecto::Activa;
constexpr Efecto N = Efecto::Desactiva;
constexpr Efecto I = Efecto::Igual;

// What each event does, in the columns Inicio, Nuevo, Abrir, RejillaEntrada,
// UltimaCelda, CierraEstudio, CierraUltimaHija, CerrarEstudio, Modificado,
// Guardado. The print items go together, and so do the window items.
constexpr FilaEstados kImpresion = {N, I, S, I, S, N, N, N, I, I};
constexpr FilaEstados kVentana = {N, I, S, I, I, I, N, N, I, I};
constexpr FilaEstados kSiempre = {S, I, I, I, I, I, I, I, I, I};

// One row per command, in the order of Comando: its name, the item that runs
// it, its states, its item's caption, shortcut, help number and hint, what it
// runs and its speed button's picture.
constexpr DatosComando kComandos[] = {
    {Comando::Nuevo, "Nuevo", "FileNewItem", {S, N, N, I, I, I, S, S, I, I},
     "&Nuevo", "Ctrl+N", kAyudaVentanaEstudio, "Archivo|Crea un nuevo archivo",
     Corre<&VentanaPrincipal::ArchivoNuevo>, DibujoNuevo},
    {Comando::Abrir, "Abrir", "FileOpenItem", {N, N, N, I, I, I, S, N, I, I},
     "&Abrir...", "Ctrl+A", kAyudaAbrir, "Archivo|Abre un archivo ya existente",
     Corre<&ArchivoAbrir>, Estandar<QStyle::SP_DialogOpenButton>},
    {Comando::Cerrar, "Cerrar", "mnuclose", {N, S, S, I, I, I, N, N, I, I},
     "C&errar", "", kAyudaCerrar, "Archivo|Cierra la ventana activa",
     Corre<&VentanaPrincipal::CierraEstudio>, Estandar<QStyle::SP_DialogCloseButton>},
    {Comando::Guardar, "Guardar", "FileSaveItem", {N, N, N, S, S, N, N, N, I, I},
     "&Guardar", "Ctrl+G", kAyudaGuardar, "Archivo|Guarda el archivo",
     Corre<&ArchivoGuardar>, Estandar<QStyle::SP_DialogSaveButton>},
    {Comando::GuardarComo, "GuardarComo", "FileSaveAsItem", {N, N, N, S, S, N, N, N, I, I},
     "Guardar &como...", "", kAyudaGuardarComo, "Archivo|Guarda el archivo con un nuevo nombre y/o trayectoria",
     Corre<&ArchivoGuardarComo>},
    {Comando::RegistroAuditoria, "RegistroAuditoria", "mnuauditoria", {N, S, S, I, I, N, N, N, I, I},
     "&Registro de auditoría...", "", kAyudaVentanaAuditoria,
     "Archivo|Muestra quién hizo qué al estudio, cuándo y por qué, y si el registro está íntegro",
     Corre<&RegistroDeAuditoria>},
    {Comando::Firmar, "Firmar", "mnufirmar", {N, N, S, I, I, N, N, N, N, S},
     "&Firmar estudio...", "", kAyudaFirma,
     "Archivo|Firma el estudio guardado como elaborado, revisado o aprobado, con su contraseña del sistema",
     Corre<&FirmaEstudioAbierto>},
    {Comando::Imprimir, "Imprimir", "FilePrintItem", kImpresion,
     "&Imprimir...", "", kAyudaImprimir, "Archivo|Imprime el archivo actual"},
    {Comando::Lasser, "Lasser", "PrintLasser", kImpresion, "Lasser", "", 0, "",
     Corre<&VentanaPrincipal::ImprimeLaser>, Estandar<QStyle::SP_FileDialogContentsView>},
    {Comando::Deskjet, "Deskjet", "PrintDeskjet", kImpresion, "Deskjet", "", 0, "",
     Corre<&VentanaPrincipal::ImprimeDeskJet>, Estandar<QStyle::SP_FileDialogListView>},
    {Comando::OpcionesImpresion, "OpcionesImpresion", "mnuoprt", kImpresion, "&Opciones de impresión...", "", 0, "",
     Corre<&VentanaPrincipal::OpcionesDeImpresion>},
    {Comando::Calculos, "Calculos", "mnucalculos", {N, I, I, S, S, I, I, I, I, I}},
    {Comando::IntervaloConfianza, "IntervaloConfianza", "mnudunet", {N, I, S, I, S, N, N, N, I, I},
     "&Intervalo de Confianza", "", kAyudaVentanaResultados, "Cálculos|Presenta lista de promedios y t de Dunnett",
     Corre<&AbreIntervaloConfianza>},
    {Comando::AnalisisAmpliado, "AnalisisAmpliado", "mnuanalisis", {N, I, S, I, S, N, N, N, I, I},
     "&Análisis ampliado...", "", kAyudaVentanaAnalisis,
     "Cálculos|Presenta t exacta, p ajustados, equivalencia y supuestos",
     Corre<&AbreAnalisisAmpliado>},
    {Comando::Informe, "Informe", "mnuinforme", {N, I, S, I, S, N, N, N, I, I},
     "&Informe", "", kAyudaInforme, "Cálculos|Presenta datos y resultados",
     Corre<&AbreInforme>},
    // The study window asks for Intervalo de Confianza itself.
    {Comando::TDunnett, "TDunnett", "pmnudunet", {N, N, S, I, S, I, I, I, I, I}},
    {Comando::Mosaico, "Mosaico", "WindowTileItem", kVentana,
     "&Mosaico", "", kAyudaMenuVentana, "Ventana|Arregla las ventanas en mosaico",
     Corre<&VentanaPrincipal::Mosaico>, Estandar<QStyle::SP_TitleBarNormalButton>},
    {Comando::Cascada, "Cascada", "WindowCascadeItem", kVentana,
     "&Cascada", "", kAyudaMenuVentana, "Ventana|Arregla las ventanas en cascada",
     Corre<&VentanaPrincipal::Cascada>, Estandar<QStyle::SP_TitleBarMaxButton>},
    {Comando::Calificacion, "Calificacion", "mnucalificacion", kSiempre,
     "Ca&lificación de la instalación...", "", kAyudaVentanaCalificacion,
     "Ayuda|Comprueba los archivos instalados y los cálculos con casos de respuesta conocida",
     Corre<&AbreCalificacion>},
    {Comando::Salir, "Salir", "FileExitItem", kSiempre, "&Salir", "", kAyudaSalir, "Salir del módulo NOXB",
     Corre<&VentanaPrincipal::Sal>, Estandar<QStyle::SP_BrowserStop>},
};
static_assert(EnOrdenDeComando(kComandos), "one row per command, in the order of Comando");

// A menu item that runs a command, as its row describes it; `submenu` names
// the submenu item it goes into.
constexpr DatosElemento ElementoDe(const char* menu, Comando comando, const char* submenu = "") {
    const DatosComando& d = kComandos[static_cast<std::size_t>(comando)];
    return {menu, d.elemento, d.titulo, d.atajo, d.ayuda, d.pista, true, submenu, d.ejecuta, d.dibujo};
}
constexpr DatosElemento Separador(const char* menu) {
    return {menu, "-", "", "", 0, "", true, "", nullptr, nullptr};
}

// The menus' items in their order: the commands' items, the separators, and
// the help items.
constexpr DatosElemento kElementos[] = {
    ElementoDe("FileMenu", Comando::Nuevo),
    ElementoDe("FileMenu", Comando::Abrir),
    ElementoDe("FileMenu", Comando::Cerrar),
    Separador("FileMenu"),
    ElementoDe("FileMenu", Comando::Guardar),
    ElementoDe("FileMenu", Comando::GuardarComo),
    ElementoDe("FileMenu", Comando::RegistroAuditoria),
    ElementoDe("FileMenu", Comando::Firmar),
    Separador("FileMenu"),
    ElementoDe("FileMenu", Comando::Imprimir),
    ElementoDe("FileMenu", Comando::Lasser, "FilePrintItem"),
    ElementoDe("FileMenu", Comando::Deskjet, "FilePrintItem"),
    ElementoDe("FileMenu", Comando::OpcionesImpresion, "FilePrintItem"),
    Separador("FileMenu"),
    ElementoDe("FileMenu", Comando::Salir),
    ElementoDe("mnucalculos", Comando::IntervaloConfianza),
    ElementoDe("mnucalculos", Comando::AnalisisAmpliado),
    ElementoDe("mnucalculos", Comando::Informe),
    ElementoDe("WindowMenu", Comando::Mosaico),
    ElementoDe("WindowMenu", Comando::Cascada),
    {"HelpMenu", "HelpContentsItem", "&Contenido", "F1", kAyudaContenidoDeAyuda,
     "Ayuda|Presenta el contenido de la ayuda", true, "", Corre<&AyudaContenido>,
     Estandar<QStyle::SP_DialogHelpButton>},
    {"HelpMenu", "HelpSearchItem", "&Buscar ayuda sobre...", "Ctrl+F1", kAyudaBuscarAyuda,
     "Ayuda|Busca ayuda sobre", true, "", Corre<&AyudaBuscar>, nullptr},
    {"HelpMenu", "HelpHowToUseItem", "Como &usar  la ayuda", "", 0, "Ayuda|Como usar la ayuda", false, "",
     Corre<&AyudaComoUsar>, nullptr},
    Separador("HelpMenu"),
    ElementoDe("HelpMenu", Comando::Calificacion),
    Separador("HelpMenu"),
    {"HelpMenu", "HelpAboutItem", "&Acerca...", "", kAyudaVentanaAcerca, "Ayuda|Presenta información del programa",
     true, "", Corre<&VentanaPrincipal::AcercaDe>, nullptr},
};
}  // namespace

std::span<const DatosComando> TablaComandos() { return kComandos; }

const DatosComando& DatosDe(Comando comando) { return kComandos[static_cast<std::size_t>(comando)]; }

std::span<const DatosElemento> ElementosMenu() { return kElementos; }

std::optional<Comando> ComandoDeElemento(std::string_view nombre) {
    for (const DatosComando& datos : kComandos)
        if (nombre == datos.elemento) return datos.comando;
    return std::nullopt;
}

Efecto EfectoDe(Comando comando, EventoComandos evento) {
    return DatosDe(comando).estados[static_cast<std::size_t>(evento)];
}

void AplicaEvento(EstadoComandos& estado, EventoComandos evento) {
    for (std::size_t c = 0; c < kNumeroComandos; ++c) {
        switch (EfectoDe(static_cast<Comando>(c), evento)) {
        case Efecto::Activa:
            estado[c] = true;
            break;
        case Efecto::Desactiva:
            estado[c] = false;
            break;
        case Efecto::Igual:
            break;
        }
    }
}

EstadoComandos EstadoInicial() {
    EstadoComandos estado{};
    AplicaEvento(estado, EventoComandos::Inicio);
    return estado;
}
