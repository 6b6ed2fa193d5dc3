// estabilidad: the desktop program, and its command-line modes that need no display.
#include "app/Aplicacion.h"
#include "app/LineaAnalisis.h"
#include "app/LineaAuditoria.h"
#include "app/LineaComandos.h"
#include "app/LineaRepositorio.h"
#include "audit/RegistroAuditoria.h"
#include "base/Comandos.h"
#include "base/ConsolaPrograma.h"
#include "base/Sha256.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

// The value returned is the exit code. The command-line modes return from inside the switch;
// Ventanas alone breaks out of it and reaches EjecutaVentanas.
int main(int argc, char** argv) {
    PreparaConsola();
    // In UTF-8 on every system (on Windows, from the UTF-16 command line).
    const std::vector<std::string> argumentos = ArgumentosPrograma(argc, argv);
    const OrdenLinea orden = InterpretaArgumentos(argumentos);
    switch (orden.tipo) {
    case OrdenLinea::Tipo::Ayuda:
        std::cout << TextoAyuda();
        return kSalidaBien;
    case OrdenLinea::Tipo::Version:
        std::cout << TextoVersionLinea();
        return kSalidaBien;
    case OrdenLinea::Tipo::Error: {
        const std::string texto = orden.mensaje + "\nUse estabilidad --help para ver el uso.\n";
        // The text goes to std::cerr just when MuestraSinConsola returns false, so the message is
        // not given twice.
        if (!MuestraSinConsola(kTituloAplicacion, texto)) std::cerr << texto;
        return kSalidaRechazo;
    }
    case OrdenLinea::Tipo::Informe:
        return EjecutaInforme(orden.archivo, SeparadorDecimalUsuario(), std::cout, std::cerr);
    case OrdenLinea::Tipo::Analisis:
        // A decimal separator given in the order wins; without one the user's own is taken. The
        // time and the hash function are passed in with the options.
        return EjecutaAnalisis(orden.archivos,
                               {orden.margenAceptacion, orden.separadorDecimal.value_or(SeparadorDecimalUsuario()),
                                HoraLocal(Ahora()), Sha256Hex},
                               std::cout, std::cerr);
    case OrdenLinea::Tipo::Auditoria:
        // A static setter, so it needs no QCoreApplication object. It has to run before the
        // Ruta... calls below, which work out their paths.
        QCoreApplication::setApplicationName(QStringLiteral("estabilidad"));  // the user's data folder, as the windows'
        // Without `programa` the named file is checked together with the file of heads; with it,
        // the program's own trail is checked and no heads are passed.
        if (!orden.programa)
            return EjecutaAuditoria(orden.archivo, RutaCabezasDelPrograma(), orden.json, Sha256Hex, std::cout,
                                    std::cerr);
        return EjecutaAuditoriaPrograma(RutaRegistroDelPrograma(), orden.json, Sha256Hex, std::cout, std::cerr);
    case OrdenLinea::Tipo::Imprimir:
        return EjecutaImpresionLinea(argc, argv, orden);
    case OrdenLinea::Tipo::Calificacion:
        return EjecutaCalificacionLinea(argc, argv, orden);
    case OrdenLinea::Tipo::Repositorio:
        return EjecutaRepositorio(orden.accionRepositorio, orden.conexion, std::cout, std::cerr);
    case OrdenLinea::Tipo::Ventanas:
        break;
    }
    return EjecutaVentanas(argc, argv, orden.archivo);
}
