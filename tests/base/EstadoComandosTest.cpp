// The command states and the main window's command table: what each event
// does to each command, and the items, help numbers and handlers of its rows.
#include "app/TablaComandos.h"
#include "base/Comandos.h"
#include "base/EstadoComandos.h"
#include "base/TemasAyuda.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {
using E = EventoComandos;
using C = Comando;

// Applies the events from left to right on top of the initial state, so their order is part of
// each case: CerrarEstudio before or after CierraUltimaHija leaves Abrir in different states. The
// state comes back by value, so whole states can be compared with ==.
EstadoComandos Tras(std::initializer_list<E> eventos) {
    EstadoComandos estado = EstadoInicial();
    for (E e : eventos)
        AplicaEvento(estado, e);
    return estado;
}

// The commands that are available, by name, for readable failures (every
// command of the one command table, in its order).
std::vector<std::string> Disponibles(const EstadoComandos& estado) {
    // The result follows the order of the table's rows, and the tests compare it as a vector. An
    // expected list must therefore keep table order, and moving a row breaks the lists even when
    // availability is unchanged.
    std::vector<std::string> lista;
    for (const DatosComando& d : TablaComandos())
        if (Disponible(estado, d.comando)) lista.push_back(d.nombre);
    return lista;
}

using Lista = std::vector<std::string>;

// Every help number the main window's menus, items and commands give, and
// those of the windows.
std::set<int> NumerosDeAyuda() {
    // The windows' numbers are listed by hand; a new window with its own help topic has to be
    // added here, or the count in the TemasAyuda test no longer matches. Being a set, it counts a
    // number shared by an item and its command once.
    std::set<int> numeros = {kAyudaVentanaEstudio, kAyudaVentanaResultados, kAyudaVentanaAnalisis,
                             kAyudaVentanaAuditoria, kAyudaFirma,           kAyudaVentanaAcerca,
                             kAyudaVentanaCalificacion};
    // A menu's number goes in unfiltered, while 0 in an item or a command means it gives none and
    // is skipped.
    for (const DatosMenu& m : MenusPrincipales()) numeros.insert(m.ayuda);
    for (const DatosElemento& e : ElementosMenu())
        if (e.ayuda != 0) numeros.insert(e.ayuda);
    for (const DatosComando& c : TablaComandos())
        if (c.ayuda != 0) numeros.insert(c.ayuda);
    return numeros;
}
}  // namespace

// The list is exact, so it also pins that Calificacion is available from the start and that Abrir
// is not.
TEST(EstadoComandos, AlInicioSoloNuevoYSalir) {
    EXPECT_EQ(Disponibles(EstadoInicial()), (Lista{"Nuevo", "Calificacion", "Salir"}));
    EXPECT_FALSE(VentanaDisponible(EstadoInicial()));
}

// Each step repeats the whole list, so it shows what an event adds and that nothing else moves:
// the grid adds Guardar, GuardarComo and Calculos, and the last cell adds printing, the analyses,
// Informe and TDunnett.
TEST(EstadoComandos, TrasNuevoGuardarEsperaLaRejillaYLoDemasLaUltimaCelda) {
    EXPECT_EQ(Disponibles(Tras({E::Nuevo})), (Lista{"Cerrar", "RegistroAuditoria", "Calificacion", "Salir"}));
    EXPECT_EQ(Disponibles(Tras({E::Nuevo, E::RejillaEntrada})),
              (Lista{"Cerrar", "Guardar", "GuardarComo", "RegistroAuditoria", "Calculos", "Calificacion", "Salir"}));
    EXPECT_EQ(Disponibles(Tras({E::Nuevo, E::RejillaEntrada, E::UltimaCelda})),
              (Lista{"Cerrar", "Guardar", "GuardarComo", "RegistroAuditoria", "Imprimir", "Lasser", "Deskjet", "OpcionesImpresion",
                     "Calculos", "IntervaloConfianza", "AnalisisAmpliado", "Informe", "TDunnett", "Calificacion", "Salir"}));
    // The last cell without the grid ever entered does it all at once too.
    EXPECT_EQ(Tras({E::Nuevo, E::UltimaCelda}), Tras({E::Nuevo, E::RejillaEntrada, E::UltimaCelda}));
    // A new study does not make the Window menu available even when complete, unlike an opened one
    // in the next test.
    EXPECT_FALSE(VentanaDisponible(Tras({E::Nuevo, E::RejillaEntrada, E::UltimaCelda})));
}

// An opened study has printing, the analyses and Firmar at once, without UltimaCelda. Guardar,
// GuardarComo and Calculos still wait for RejillaEntrada.
TEST(EstadoComandos, TrasAbrirCalculosEsperaLaRejilla) {
    const EstadoComandos abierto = Tras({E::Abrir});
    EXPECT_EQ(Disponibles(abierto),
              (Lista{"Cerrar", "RegistroAuditoria", "Firmar", "Imprimir", "Lasser", "Deskjet", "OpcionesImpresion",
                     "IntervaloConfianza", "AnalisisAmpliado", "Informe", "TDunnett", "Mosaico", "Cascada", "Calificacion", "Salir"}));
    EXPECT_TRUE(VentanaDisponible(abierto));
    const EstadoComandos conRejilla = Tras({E::Abrir, E::RejillaEntrada});
    EXPECT_TRUE(Disponible(conRejilla, C::Calculos));
    EXPECT_TRUE(Disponible(conRejilla, C::Guardar));
    EXPECT_TRUE(Disponible(conRejilla, C::GuardarComo));
}

TEST(EstadoComandos, CalculosNoSeApagaNunca) {
    const EstadoComandos cerrado =
        Tras({E::Nuevo, E::RejillaEntrada, E::CierraEstudio, E::CierraUltimaHija, E::CerrarEstudio});
    // Calculos came on with RejillaEntrada and outlives the three closing events. The sequence has
    // no UltimaCelda, so IntervaloConfianza and Informe were never on, and closing must not turn
    // them on.
    EXPECT_TRUE(Disponible(cerrado, C::Calculos));
    EXPECT_FALSE(Disponible(cerrado, C::IntervaloConfianza));
    EXPECT_FALSE(Disponible(cerrado, C::Informe));
}

TEST(EstadoComandos, CerrarSobreElEstudioDejaNuevoPeroNoAbrir) {
    // CerrarEstudio comes last here, after CierraUltimaHija, and Abrir ends unavailable. Without
    // CerrarEstudio, as in the next test, the last child's closing leaves Abrir available.
    const EstadoComandos cerrado = Tras({E::Nuevo, E::RejillaEntrada, E::UltimaCelda, E::CierraEstudio,
                                         E::CierraUltimaHija, E::CerrarEstudio});
    // t de Dunnett keeps its state: it lives and dies with its study window.
    EXPECT_EQ(Disponibles(cerrado), (Lista{"Nuevo", "Calculos", "TDunnett", "Calificacion", "Salir"}));
}

TEST(EstadoComandos, CerrarConElCuadroDeCierreSiendoLaUltimaDejaNuevoYAbrir) {
    const EstadoComandos cerrado = Tras({E::Abrir, E::RejillaEntrada, E::CierraEstudio, E::CierraUltimaHija});
    EXPECT_EQ(Disponibles(cerrado), (Lista{"Nuevo", "Abrir", "Calculos", "TDunnett", "Calificacion", "Salir"}));
}

TEST(EstadoComandos, EstudioCerradoConResultadosAbiertos) {
    // Study window closed by its close box while a results window stays open.
    const EstadoComandos antes = Tras({E::Abrir, E::RejillaEntrada});
    EstadoComandos estado = antes;
    AplicaEvento(estado, E::CierraEstudio);
    // With a child window still open, Cerrar, Mosaico and Cascada stay, while saving, printing,
    // signing and the analyses go with the study.
    EXPECT_EQ(Disponibles(estado), (Lista{"Cerrar", "Calculos", "TDunnett", "Mosaico", "Cascada", "Calificacion", "Salir"}));
    // The last child window then makes Nuevo and Abrir... available.
    AplicaEvento(estado, E::CierraUltimaHija);
    EXPECT_EQ(Disponibles(estado), (Lista{"Nuevo", "Abrir", "Calculos", "TDunnett", "Calificacion", "Salir"}));
}

// The same start as the test above plus CerrarEstudio: Nuevo comes on and Cerrar, Mosaico and
// Cascada go off before the last child closes. Abrir waits for CierraUltimaHija, which here comes
// after CerrarEstudio and so has the last word.
TEST(EstadoComandos, CerrarSobreElEstudioConResultadosAbiertos) {
    EstadoComandos estado = Tras({E::Abrir, E::RejillaEntrada, E::CierraEstudio, E::CerrarEstudio});
    EXPECT_EQ(Disponibles(estado), (Lista{"Nuevo", "Calculos", "TDunnett", "Calificacion", "Salir"}));
    EXPECT_FALSE(VentanaDisponible(estado));
    AplicaEvento(estado, E::CierraUltimaHija);
    EXPECT_EQ(Disponibles(estado), (Lista{"Nuevo", "Abrir", "Calculos", "TDunnett", "Calificacion", "Salir"}));
}

// Signing: a study open, saved and without unsaved changes.
TEST(EstadoComandos, FirmarSoloConElEstudioGuardadoYSinCambios) {
    // The events are held in a vector because an initializer_list does not own its elements: kept
    // in a row, it would point to an array already gone when the loop reads it.
    struct Caso {
        std::vector<E> eventos;
        bool disponible;
    };
    // Modificado turns signing off and only Guardado brings it back: Abrir, Modificado, Guardado,
    // Modificado goes on, off, on, off. Entering the grid or reaching the last cell after a change
    // must not turn it on again.
    const std::vector<Caso> casos = {
        {{E::Nuevo, E::RejillaEntrada, E::UltimaCelda}, false},         // never saved
        {{E::Nuevo, E::RejillaEntrada, E::Modificado, E::Guardado}, true},  // saved the first time
        {{E::Abrir}, true},
        {{E::Abrir, E::RejillaEntrada, E::UltimaCelda}, true},
        {{E::Abrir, E::Modificado}, false},
        {{E::Abrir, E::Modificado, E::RejillaEntrada, E::UltimaCelda}, false},
        {{E::Abrir, E::Modificado, E::Guardado}, true},
        {{E::Abrir, E::Modificado, E::Guardado, E::Modificado}, false},
        {{E::Abrir, E::CierraEstudio}, false},
        {{E::Abrir, E::CierraEstudio, E::CierraUltimaHija, E::CerrarEstudio}, false},
    };
    for (const Caso& c : casos) {
        EstadoComandos estado = EstadoInicial();
        // Tras takes an initializer_list, so the row's vector is applied by hand from the same
        // initial state.
        for (E e : c.eventos) AplicaEvento(estado, e);
        EXPECT_EQ(Disponible(estado, C::Firmar), c.disponible) << "tras " << c.eventos.size() << " eventos";
    }
    // Saving and typing change nothing else.
    for (const DatosComando& d : TablaComandos())
        if (d.comando != C::Firmar) {
            EXPECT_EQ(EfectoDe(d.comando, E::Modificado), Efecto::Igual) << d.nombre;
            EXPECT_EQ(EfectoDe(d.comando, E::Guardado), Efecto::Igual) << d.nombre;
        }
    EXPECT_EQ(ComandoDeElemento("mnufirmar"), C::Firmar);
}

// The event may arrive again once the study is complete; the whole state, not just the list, has
// to stay equal.
TEST(EstadoComandos, LaUltimaCeldaRepetidaNoCambiaNadaMas) {
    const EstadoComandos una = Tras({E::Nuevo, E::RejillaEntrada, E::UltimaCelda});
    EXPECT_EQ(Tras({E::Nuevo, E::RejillaEntrada, E::UltimaCelda, E::UltimaCelda, E::UltimaCelda}), una);
}

TEST(EstadoComandos, ElInicioLoApagaTodoMenosNuevoYSalir) {
    // Starting with everything on makes Inicio prove that it turns commands off itself. From the
    // initial state, a command that Inicio merely left alone would pass unnoticed.
    EstadoComandos estado{};
    estado.fill(true);
    AplicaEvento(estado, E::Inicio);
    EXPECT_EQ(Disponibles(estado), (Lista{"Nuevo", "Calificacion", "Salir"}));
}

TEST(EstadoComandos, LosBotonesDeImpresionSiguenALasser) {
    // The cast needs the event values to run from 0 to kNumeroEventos - 1 without gaps. Comparing
    // effects event by event, rather than states, covers any sequence of them.
    for (std::size_t e = 0; e < kNumeroEventos; ++e) {
        const auto evento = static_cast<E>(e);
        EXPECT_EQ(EfectoDe(C::Deskjet, evento), EfectoDe(C::Lasser, evento));
        EXPECT_EQ(EfectoDe(C::OpcionesImpresion, evento), EfectoDe(C::Lasser, evento));
        EXPECT_EQ(EfectoDe(C::Cascada, evento), EfectoDe(C::Mosaico, evento));
    }
}

TEST(Comandos, ElementosDelMenu) {
    // Holds pointers into the items' table, which must outlive the call that returns it. Items
    // that share a name, as separators do, leave only the last one here.
    std::map<std::string, const DatosElemento*> porNombre;
    for (const DatosElemento& e : ElementosMenu())
        porNombre[e.nombre] = &e;
    // Stops the test if the item is missing, since operator[] would insert a null pointer and the
    // next line would read through it.
    ASSERT_TRUE(porNombre.count("FileOpenItem"));
    EXPECT_STREQ(porNombre["FileOpenItem"]->titulo, "&Abrir...");
    EXPECT_STREQ(porNombre["FileOpenItem"]->atajo, "Ctrl+A");
    EXPECT_EQ(porNombre["FileOpenItem"]->ayuda, 3);
    EXPECT_STREQ(porNombre["HelpHowToUseItem"]->titulo, "Como &usar  la ayuda");
    EXPECT_FALSE(porNombre["HelpHowToUseItem"]->visible);
    EXPECT_STREQ(porNombre["PrintDeskjet"]->submenu, "FilePrintItem");
    EXPECT_STREQ(porNombre["mnuoprt"]->submenu, "FilePrintItem");
    EXPECT_EQ(ComandoDeElemento("mnuoprt"), C::OpcionesImpresion);
    EXPECT_EQ(ComandoDeElemento("HelpAboutItem"), std::nullopt);
    // Every speed button names an item that exists.
    for (const DatosBoton& b : BotonesRapidos())
        EXPECT_TRUE(porNombre.count(b.elemento)) << b.nombre;
}

TEST(Comandos, CadaComandoTieneSuFilaYSuElemento) {
    // Only the names matter, not the zeros. Menus go in as well because a command may belong to a
    // whole menu instead of an item.
    std::map<std::string, int> elementos;
    for (const DatosElemento& e : ElementosMenu())
        elementos[e.nombre] = 0;
    for (const DatosMenu& m : MenusPrincipales())
        elementos[m.nombre] = 0;
    // Must hold before the loop, which indexes the table up to kNumeroComandos.
    ASSERT_EQ(TablaComandos().size(), kNumeroComandos);
    for (std::size_t i = 0; i < kNumeroComandos; ++i) {
        const DatosComando& d = TablaComandos()[i];
        // A row's position is its command's enum value, so a command added in the middle of the
        // enum needs its row at the same place.
        EXPECT_EQ(static_cast<std::size_t>(d.comando), i) << d.nombre;
        // Compares addresses: DatosDe has to return the table's own row, not an equal copy.
        EXPECT_EQ(&DatosDe(d.comando), &d) << d.nombre;
        EXPECT_EQ(ComandoDeElemento(d.elemento), d.comando) << d.nombre;
        // The popup item of the study grid is not in the main menu.
        if (d.comando != C::TDunnett) {
            EXPECT_TRUE(elementos.count(d.elemento)) << d.nombre;
        }
    }
    EXPECT_EQ(ComandoDeElemento("mnuanalisis"), C::AnalisisAmpliado);
}

TEST(Comandos, CadaElementoEjecutaSuManejadorYCadaBotonTieneDibujo) {
    // Gathered in a first pass, since an item may come before the ones that hang from it.
    // PrintDeskjet names FilePrintItem as its submenu, so FilePrintItem must have no handler.
    std::set<std::string> submenus;
    for (const DatosElemento& e : ElementosMenu())
        if (*e.submenu) submenus.insert(e.submenu);
    // Every item runs something but a separator and a submenu's own item.
    for (const DatosElemento& e : ElementosMenu()) {
        const bool separador = std::string_view(e.nombre) == "-";
        // Compares two truth values, so it fails both for an item left without a handler and for a
        // separator or submenu that has one.
        EXPECT_EQ(e.ejecuta != nullptr, !separador && !submenus.count(e.nombre)) << e.nombre;
    }
    // A command's item runs and shows what the command's row says.
    for (const DatosElemento& e : ElementosMenu())
        if (const auto comando = ComandoDeElemento(e.nombre)) {
            // The item and the command row each give these three values, so changing one alone
            // fails here. Items with no command, such as HelpAboutItem, are skipped.
            EXPECT_EQ(e.ejecuta, DatosDe(*comando).ejecuta) << e.nombre;
            EXPECT_EQ(e.dibujo, DatosDe(*comando).dibujo) << e.nombre;
            EXPECT_EQ(e.ayuda, DatosDe(*comando).ayuda) << e.nombre;
        }
    // The menu, the submenu and the popup item run nothing of their own.
    for (C c : {C::Imprimir, C::Calculos, C::TDunnett})
        EXPECT_EQ(DatosDe(c).ejecuta, nullptr) << DatosDe(c).nombre;
    for (const DatosBoton& b : BotonesRapidos()) {
        // A button has its picture through the item it names; the search must find that item
        // before its picture is read.
        const DatosElemento* elemento = nullptr;
        for (const DatosElemento& e : ElementosMenu())
            if (std::string_view(e.nombre) == b.elemento) elemento = &e;
        ASSERT_NE(elemento, nullptr) << b.nombre;
        EXPECT_NE(elemento->dibujo, nullptr) << b.nombre;
    }
}

// The bar splits a hint into short and long parts; without one, both functions give the whole
// text.
TEST(Comandos, PartesDeUnaPista) {
    EXPECT_EQ(PistaCorta("Nuevo|Crea un nuevo archivo"), "Nuevo");
    EXPECT_EQ(PistaLarga("Nuevo|Crea un nuevo archivo"), "Crea un nuevo archivo");
    EXPECT_EQ(PistaCorta("Imprimir en Lasser"), "Imprimir en Lasser");
    EXPECT_EQ(PistaLarga("Imprimir en Lasser"), "Imprimir en Lasser");
    EXPECT_EQ(PistaLarga(""), "");
}

// The help topics (base/TemasAyuda.h) of the numbers the rows give.
TEST(TemasAyuda, CadaNumeroDeAyudaTieneTemaPropio) {
    // Menus, commands and windows of the main window.
    const std::set<int> numeros = NumerosDeAyuda();
    std::set<std::string> paginas;
    for (int n : numeros) {
        const std::string p = PaginaTema(n);
        EXPECT_FALSE(p.empty()) << n;
        // insert reports false for a page already seen, so two numbers cannot share one.
        EXPECT_TRUE(paginas.insert(p).second) << "página repetida " << p;
        EXPECT_NE(p, kPaginaContenido);
    }
    // Catches the opposite case: a topic whose number no menu, item, command or window gives makes
    // the table larger than the set.
    EXPECT_EQ(TemasAyuda().size(), numeros.size());
}
