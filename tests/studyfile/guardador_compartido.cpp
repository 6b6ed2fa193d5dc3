// One person's program on a study kept in a shared folder, for the test in
// which two accounts save the same study at once (dos_usuarios_cli.sh). It
// goes through the real write under the study's lock and the real trail
// writer, as the window's Guardar does, without a window:
//   crea RUTA                      the study of the examples
//   abre RUTA                      the study opened: its trail begun
//   guarda RUTA RENGLON RONDAS M   RONDAS saves of a new value ("1xx.M") in
//                                  row RENGLON of the initial column, the study
//                                  read again whenever the file changed
//   comprueba RUTA RONDAS USUARIO1 USUARIO2
//                                  both last values in the file, the trail
//                                  whole, every save in it by its own account,
//                                  and its changes rebuilding the file
//   verifica RUTA VALOR ABIERTO    after a save killed at some step: the study
//                                  whole, old or with VALOR in row 1 of the
//                                  initial column; its trail agreeing with it,
//                                  and, when new, holding the save's event with
//                                  who, why and old → new; with ABIERTO 1 (after
//                                  an opening) no save left unfinished either
//   reabre RUTA                    the next opening after a save killed at some
//                                  step: what the save left beside the study
//                                  cleared as the window's Abrir... clears it,
//                                  a newer study it left opened (Sí) and saved,
//                                  and the study opened (its trail begun)
//   ultimo RUTA VALOR              the study with VALOR in row 1 of the initial
//                                  column, its trail agreeing with it, no save
//                                  left unfinished
// Exit status 0 when all went as said, 1 otherwise (the reason on stderr).
#include "app/CuadrosFalsos.h"
#include "audit/CadenaAuditoria.h"
#include "audit/RegistroAuditoria.h"
#include "base/AccionesAuditoria.h"
#include "base/Sha256.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/GuardadoEstudio.h"
#include "studyfile/HuellaDisco.h"
#include "studyfile/RestosEstudio.h"

#include "../audit/DialogoMotivoFalso.h"

#include <QApplication>
#include <QFileInfo>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

namespace {

int Detiene(const std::string& porque) {
    std::cerr << porque << '\n';
    return 1;
}

std::string_view Vista(const QByteArray& b) { return {b.constData(), static_cast<std::size_t>(b.size())}; }

std::string Unidos(const std::vector<std::string>& textos) {
    std::string todo;
    for (const std::string& t : textos) todo += (todo.empty() ? "" : " / ") + t;
    return todo;
}

struct Persona {
    CuadrosFalsos cuadros;
    DialogoMotivoFalso motivo;
    RegistroAuditoria registro{true, cuadros, motivo, {}};
};

int Crea(const QString& ruta) {
    GuardaEstudioEnDisco(EstudioEjemplo(), ruta);
    return 0;
}

int Abre(const QString& ruta) {
    Persona p;
    QByteArray bytes;
    const Estudio e = LeeEstudioDeDisco(ruta, &bytes);
    p.registro.Abierto(e.NombreArchivo, Vista(bytes), e);
    if (!p.cuadros.Errores().empty()) return Detiene("cuadros de error: " + Unidos(p.cuadros.Errores()));
    return 0;
}

int Reabre(const QString& ruta) {
    if (const std::optional<QString> resto = LimpiaRestosAlAbrir(ruta)) {
        // Sí: the newer study, saved over the file as the trail knows it.
        Persona p;
        QByteArray bytes;
        const Estudio archivo = LeeEstudioDeDisco(ruta, &bytes);
        p.registro.Abierto(archivo.NombreArchivo, Vista(bytes), archivo);
        Estudio estudio = LeeEstudioDeDisco(*resto);
        estudio.NombreArchivo = archivo.NombreArchivo;
        p.motivo.respuestas = {std::string("Dato reprocesado")};
        if (!p.registro.AntesDeGuardar(estudio, estudio.NombreArchivo))
            return Detiene("el registro no se pudo preparar: " + Unidos(p.cuadros.Errores()));
        const Resultado<EscrituraEstudio> r = GuardaBajoBloqueo(estudio, &p.registro, ruta, HuellaDeDisco(ruta));
        if (!r) return Detiene("el guardado del estudio ofrecido falló: " + r.Error());
        std::cout << "ofrecido " << QFileInfo(*resto).fileName().toStdString() << '\n';
    }
    return Abre(ruta);
}

int Guarda(const QString& ruta, int renglon, int rondas, const std::string& marca) {
    Persona p;
    int cambiados = 0;
    for (int ronda = 0; ronda < rondas; ++ronda) {
        for (;;) {
            QByteArray bytes;
            Estudio estudio = LeeEstudioDeDisco(ruta, &bytes);
            const std::optional<HuellaArchivo> huella = HuellaDeDisco(ruta);
            p.registro.Abierto(estudio.NombreArchivo, Vista(bytes), estudio);
            estudio.PonDato(0, renglon, std::to_string(100 + ronda) + "." + marca);
            p.motivo.respuestas = {std::string("Dato reprocesado")};
            if (!p.registro.AntesDeGuardar(estudio, estudio.NombreArchivo))
                return Detiene("el registro no se pudo preparar: " + Unidos(p.cuadros.Errores()));
            const Resultado<EscrituraEstudio> r = GuardaBajoBloqueo(estudio, &p.registro, ruta, huella, [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            });
            if (!r) return Detiene("el guardado falló: " + r.Error());
            if (r->desenlace == DesenlaceGuardado::Guardado) break;
            ++cambiados;
        }
    }
    if (!p.cuadros.Errores().empty()) return Detiene("cuadros de error: " + Unidos(p.cuadros.Errores()));
    std::cout << "cambiados " << cambiados << '\n';
    return 0;
}

int Comprueba(const QString& ruta, int rondas, const std::string& usuario1, const std::string& usuario2) {
    const QByteArray bytes = BytesEnDisco(ruta).value_or(QByteArray());
    const Estudio final = LeeArchivoEstudio(Vista(bytes));
    for (int renglon : {1, 2}) {
        const std::string esperado = std::to_string(100 + rondas - 1) + "." + std::to_string(renglon);
        if (final.Dato(0, renglon) != esperado)
            return Detiene("renglón " + std::to_string(renglon) + ": '" + final.Dato(0, renglon) + "', se esperaba '" +
                         esperado + "'");
    }
    const QByteArray registro = BytesEnDisco(ruta + QStringLiteral(".auditoria")).value_or(QByteArray());
    const LecturaRegistro lectura = LeeRegistro(Vista(registro), Sha256Hex);
    const VeredictoAuditoria v = Verifica(lectura, Sha256Hex(Vista(bytes)));
    if (!v.coincide) return Detiene("el registro no coincide: " + v.motivo);
    Estudio rehecho = EstudioEjemplo();
    int guardados = 0;
    for (const EventoAuditoria& e : lectura.eventos) {
        if (e.accion != kAccionGuardado) continue;
        ++guardados;
        if (e.cambios.size() != 1) return Detiene("un guardado con " + std::to_string(e.cambios.size()) + " cambios");
        const CambioCampo& c = e.cambios.front();
        const int renglon = c.campo == "Dato[0,1]" ? 1 : c.campo == "Dato[0,2]" ? 2 : 0;
        if (renglon == 0) return Detiene("un cambio de " + c.campo);
        if (e.usuario != (renglon == 1 ? usuario1 : usuario2))
            return Detiene("el cambio de " + c.campo + " lleva el usuario " + e.usuario);
        if (c.anterior != rehecho.Dato(0, renglon))
            return Detiene("el evento " + std::to_string(e.secuencia) + " parte de '" + c.anterior + "', no de '" +
                         rehecho.Dato(0, renglon) + "'");
        rehecho.PonDato(0, renglon, c.nuevo);
    }
    if (guardados != 2 * rondas)
        return Detiene(std::to_string(guardados) + " guardados, se esperaban " + std::to_string(2 * rondas));
    if (EscribeArchivoEstudio(rehecho) != bytes.toStdString()) return Detiene("los cambios no rehacen el archivo");
    return 0;
}

bool TieneSuGuardado(const LecturaRegistro& lectura, const std::string& sha256, const CambioCampo& cambio) {
    for (const EventoAuditoria& e : lectura.eventos)
        if (e.accion == kAccionGuardado && e.estudioSha256 == sha256 && !e.usuario.empty() &&
            e.motivo == "Dato reprocesado" && e.cambios == std::vector<CambioCampo>{cambio})
            return true;
    return false;
}

int VerificaCorte(const QString& ruta, const std::string& nuevo, bool abierto) {
    const std::optional<QByteArray> bytes = BytesEnDisco(ruta);
    if (!bytes) return Detiene("el estudio no está");
    std::string valor;
    try {
        valor = LeeArchivoEstudio(Vista(*bytes)).Dato(0, 1);
    } catch (const ErrorEstabilidad& error) {
        return Detiene(std::string("el estudio no se puede leer: ") + error.what());
    }
    const std::string antes = EstudioEjemplo().Dato(0, 1);
    if (valor != antes && valor != nuevo) return Detiene("el renglón 1 tiene '" + valor + "'");
    const QByteArray registro = BytesEnDisco(ruta + QStringLiteral(".auditoria")).value_or(QByteArray());
    const LecturaRegistro lectura = LeeRegistro(Vista(registro), Sha256Hex);
    const std::string sha256 = Sha256Hex(Vista(*bytes));
    const VeredictoAuditoria v = Verifica(lectura, sha256);
    if (!v.coincide) return Detiene("el registro no coincide: " + v.motivo);
    if (abierto && !v.motivo.empty()) return Detiene("abierto de nuevo, aún: " + v.motivo);
    if (valor == nuevo && !TieneSuGuardado(lectura, sha256, {"Dato[0,1]", antes, nuevo}))
        return Detiene("el estudio nuevo no tiene su evento de guardado");
    std::cout << (valor == nuevo ? "nuevo" : "anterior") << ": " << TextoVeredicto(v) << '\n';
    return 0;
}

int Ultimo(const QString& ruta, const std::string& valor) {
    const std::optional<QByteArray> bytes = BytesEnDisco(ruta);
    if (!bytes) return Detiene("el estudio no está");
    const std::string dato = LeeArchivoEstudio(Vista(*bytes)).Dato(0, 1);
    if (dato != valor) return Detiene("el renglón 1 tiene '" + dato + "', se esperaba '" + valor + "'");
    const QByteArray registro = BytesEnDisco(ruta + QStringLiteral(".auditoria")).value_or(QByteArray());
    const VeredictoAuditoria v = Verifica(LeeRegistro(Vista(registro), Sha256Hex), Sha256Hex(Vista(*bytes)));
    if (!v.coincide || !v.motivo.empty()) return Detiene("el registro: " + TextoVeredicto(v));
    std::cout << TextoVeredicto(v) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacion(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() == 3 && a[1] == QStringLiteral("crea")) return Crea(a[2]);
    if (a.size() == 3 && a[1] == QStringLiteral("abre")) return Abre(a[2]);
    if (a.size() == 6 && a[1] == QStringLiteral("guarda"))
        return Guarda(a[2], a[3].toInt(), a[4].toInt(), a[5].toStdString());
    if (a.size() == 6 && a[1] == QStringLiteral("comprueba"))
        return Comprueba(a[2], a[3].toInt(), a[4].toStdString(), a[5].toStdString());
    if (a.size() == 5 && a[1] == QStringLiteral("verifica"))
        return VerificaCorte(a[2], a[3].toStdString(), a[4] == QStringLiteral("1"));
    if (a.size() == 3 && a[1] == QStringLiteral("reabre")) return Reabre(a[2]);
    if (a.size() == 4 && a[1] == QStringLiteral("ultimo")) return Ultimo(a[2], a[3].toStdString());
    return Detiene("uso: guardador_compartido crea|abre|guarda|comprueba|verifica|reabre|ultimo ...");
}
