// Two savers of one study at the same time, each through the real write under
// the study's lock with its own trail writer, a pause held inside the lock so
// that they always meet there: one writes, the other finds the file changed
// and saves again from it; no value is lost and every write of the file is
// an event of the trail whose changes lead from one version to the next.
#include "app/CuadrosFalsos.h"
#include "audit/BloqueoArchivo.h"
#include "audit/CadenaAuditoria.h"
#include "audit/CambiosEstudio.h"
#include "audit/RegistroAuditoria.h"
#include "base/Sha256.h"
#include "capture/Estudio.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/GuardadoEstudio.h"
#include "studyfile/HuellaDisco.h"

#include "../audit/DialogoMotivoFalso.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <barrier>
#include <chrono>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

QByteArray Lee(const QString& ruta) { return BytesEnDisco(ruta).value_or(QByteArray()); }

// One user of the study: opens it, changes the cell of row `renglon`, and
// saves, opening it again as often as the file changed under him.
struct Usuario {
    CuadrosFalsos cuadros;
    DialogoMotivoFalso motivo;
    RegistroAuditoria registro{true, cuadros, motivo, {}};
    int renglon = 1;
    int cambiados = 0;  // saves that found the file changed

    void Guarda(const QString& ruta, const std::string& valor) {
        for (;;) {
            QByteArray bytes;
            Estudio estudio = LeeEstudioDeDisco(ruta, &bytes);
            const std::optional<HuellaArchivo> huella = HuellaDeDisco(ruta);
            registro.Abierto(estudio.NombreArchivo, std::string_view(bytes.constData(), bytes.size()),
                             estudio);
            estudio.PonDato(0, renglon, valor);
            motivo.respuestas = {std::string("Dato reprocesado")};
            QVERIFY(registro.AntesDeGuardar(estudio, estudio.NombreArchivo));
            const Resultado<EscrituraEstudio> r = GuardaBajoBloqueo(estudio, &registro, ruta, huella, [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            });
            QVERIFY2(r.Bien(), r.Error().c_str());
            if (r->desenlace == DesenlaceGuardado::Guardado) return;
            ++cambiados;
        }
    }
};

}  // namespace

class PruebaGuardadoEstudio : public QObject {
    Q_OBJECT

private slots:
    // A lock held makes the other wait and then give up, saying who holds
    // it; the lock a dead process left is taken over at once.
    void unBloqueoTenidoEsperaYElDeUnProcesoMuertoNo() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("e.w06"));
        {
            Resultado<BloqueoArchivo> primero = BloqueoArchivo::Toma(ruta);
            QVERIFY(primero.Bien());
            QVERIFY(QFile::exists(BloqueoArchivo::RutaBloqueo(ruta)));
            QVERIFY(QFileInfo(BloqueoArchivo::RutaBloqueo(ruta)).fileName() ==
                    QStringLiteral(".e.w06.bloqueo"));
            Resultado<BloqueoArchivo> segundo = Resultado<BloqueoArchivo>(Falla(""));
            std::thread otro([&] { segundo = BloqueoArchivo::Toma(ruta, std::chrono::milliseconds(300)); });
            otro.join();
            QVERIFY(!segundo.Bien());
            QVERIFY2(QString::fromStdString(segundo.Error())
                         .contains(QString::fromUtf8("lo está escribiendo otro programa (")),
                     segundo.Error().c_str());
        }
        QVERIFY(!QFile::exists(BloqueoArchivo::RutaBloqueo(ruta)));
        QVERIFY(BloqueoArchivo::Toma(ruta, std::chrono::milliseconds(0)).Bien());
#ifndef Q_OS_WIN
        // A child takes the lock and dies holding it.
        const pid_t hijo = ::fork();
        if (hijo == 0) {
            QLockFile bloqueo(BloqueoArchivo::RutaBloqueo(ruta));
            ::_exit(bloqueo.tryLock(0) ? 0 : 1);
        }
        int estado = 0;
        QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
        QCOMPARE(WEXITSTATUS(estado), 0);
        QVERIFY(QFile::exists(BloqueoArchivo::RutaBloqueo(ruta)));
        QVERIFY(BloqueoArchivo::Toma(ruta, std::chrono::milliseconds(5000)).Bien());
#endif
    }

    void dosGuardadosALaVezNoPierdenNingunValor() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("compartido.w06"));
        const Estudio inicial = EstudioEjemplo();
        GuardaEstudioEnDisco(inicial, ruta);
        {
            const QByteArray bytes = Lee(ruta);
            Usuario creador;
            Estudio e = LeeEstudioDeDisco(ruta);
            creador.registro.Abierto(e.NombreArchivo, std::string_view(bytes.constData(), bytes.size()), e);
        }
        constexpr int kRondas = 8;
        Usuario a;
        Usuario b;
        a.renglon = 1;
        b.renglon = 2;
        std::barrier salida(2);
        auto corre = [&](Usuario& u, const char* quien) {
            for (int ronda = 0; ronda < kRondas; ++ronda) {
                salida.arrive_and_wait();
                u.Guarda(ruta, std::to_string(100 + ronda) + "." + quien);
            }
        };
        std::thread hiloA(corre, std::ref(a), "1");
        std::thread hiloB(corre, std::ref(b), "2");
        hiloA.join();
        hiloB.join();

        // Both last values are in the file.
        const Estudio final = LeeEstudioDeDisco(ruta);
        QCOMPARE(final.Dato(0, 1), std::to_string(100 + kRondas - 1) + ".1");
        QCOMPARE(final.Dato(0, 2), std::to_string(100 + kRondas - 1) + ".2");
        // They met under the lock: at least one save found the file changed.
        QVERIFY(a.cambiados + b.cambiados > 0);

        // The trail is whole, ends with the file, and its saves, replayed
        // from the study as created, give the file: every write is in it.
        const QByteArray bytes = Lee(ruta);
        const QByteArray registro = Lee(ruta + QStringLiteral(".auditoria"));
        const LecturaRegistro lectura =
            LeeRegistro(std::string_view(registro.constData(), registro.size()), Sha256Hex);
        const VeredictoAuditoria v =
            Verifica(lectura, Sha256Hex(std::string_view(bytes.constData(), bytes.size())));
        QVERIFY2(v.coincide, v.motivo.c_str());
        Estudio rehecho = inicial;
        int guardados = 0;
        for (const EventoAuditoria& e : lectura.eventos) {
            if (e.accion != kAccionGuardado) continue;
            ++guardados;
            QCOMPARE(e.cambios.size(), std::size_t{1});
            const CambioCampo& c = e.cambios.front();
            const int renglon = c.campo == "Dato[0,1]" ? 1 : c.campo == "Dato[0,2]" ? 2 : 0;
            QVERIFY2(renglon != 0, c.campo.c_str());
            QCOMPARE(c.anterior, rehecho.Dato(0, renglon));  // old → new from the version before
            rehecho.PonDato(0, renglon, c.nuevo);
            QCOMPARE(e.motivo, std::string("Dato reprocesado"));
        }
        QCOMPARE(guardados, 2 * kRondas);
        QCOMPARE(EscribeArchivoEstudio(rehecho), bytes.toStdString());
    }

    // A replacing save counts its changes from the file it replaces: what a
    // colleague corrected there and this version undoes is recorded.
    void unGuardadoQueReemplazaAnotaLoQueDeshace() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("e.w06"));
        GuardaEstudioEnDisco(EstudioEjemplo(), ruta);
        Usuario c;
        QByteArray leidos;
        Estudio mio = LeeEstudioDeDisco(ruta, &leidos);
        c.registro.Abierto(mio.NombreArchivo, std::string_view(leidos.constData(), leidos.size()), mio);
        const std::string original = mio.Dato(0, 1);
        // A colleague corrects Dato[0,1]; this user changed Dato[1,3].
        Estudio suyo = mio;
        suyo.PonDato(0, 1, "100.9");
        GuardaEstudioEnDisco(suyo, ruta);
        const std::string antes13 = mio.Dato(1, 3);
        mio.PonDato(1, 3, "97.1");
        c.registro.Reemplaza(mio.NombreArchivo, &suyo);
        c.motivo.respuestas = {std::string("Corrección del lote")};
        QVERIFY(c.registro.AntesDeGuardar(mio, mio.NombreArchivo));
        const Resultado<EscrituraEstudio> r = GuardaBajoBloqueo(mio, &c.registro, ruta, HuellaDeDisco(ruta));
        QVERIFY(r.Bien());
        QVERIFY(r->desenlace == DesenlaceGuardado::Guardado);
        const QByteArray registro = Lee(ruta + QStringLiteral(".auditoria"));
        const LecturaRegistro lectura =
            LeeRegistro(std::string_view(registro.constData(), registro.size()), Sha256Hex);
        const EventoAuditoria& e = lectura.eventos.back();
        QCOMPARE(e.accion, std::string(kAccionGuardado));
        QCOMPARE(e.cambios, (std::vector<CambioCampo>{{"Dato[0,1]", "100.9", original},
                                                      {"Dato[1,3]", antes13, "97.1"}}));
        QCOMPARE(e.motivo, std::string("Corrección del lote"));
        QCOMPARE(c.motivo.veces, 1);
    }
};

QTEST_GUILESS_MAIN(PruebaGuardadoEstudio)
#include "GuardadoEstudioQtTest.moc"
