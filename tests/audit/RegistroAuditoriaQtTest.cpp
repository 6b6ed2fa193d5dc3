// The audit trail beside the study, through the real file commands, report,
// analysis and viewer, with boxes and dialogs answered by the test.
#include "app/BancoVentanas.h"
#include "app/LineaAuditoria.h"
#include "app/LineaComandos.h"
#include "audit/CadenaAuditoria.h"
#include "audit/CuadroMotivo.h"
#include "audit/DialogoMotivo.h"
#include "audit/RegistroAuditoria.h"
#include "audit/VentanaAuditoria.h"
#include "base/IdentidadSistema.h"
#include "base/Sha256.h"
#include "capture/VentanaEstudio.h"
#include "comun/CarpetaLlena.h"
#include "comun/EstudioEjemplo.h"
#include "printing/DialogoContenidoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/PapelPredeterminado.h"
#include "results/ComandosResultados.h"
#include "results/VentanaAnalisis.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/CopiaRecuperacion.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/RecuperacionEstudio.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "DialogoMotivoFalso.h"

#include <memory>
#include <sstream>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// A file that can't be opened gives an empty array, the same as an empty file. Tests that need the
// file to exist therefore check something more than this result, such as a hash recorded in the
// trail or QFile::exists.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper alone when they fail: the failure is recorded, but
// the calling test goes on to its next line. The file is flushed and closed when `f` goes out of
// scope, so the program can read the bytes as soon as this returns.
void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The view is built with an explicit size, so a zero byte inside the data doesn't cut the hash
// short. It hashes what is on disk, which is the value that events keep in `estudioSha256` and
// that Verifica compares.
std::string Sha(const QByteArray& bytes) { return Sha256Hex(std::string_view(bytes.constData(), bytes.size())); }

// The text of a PDF file as pdftotext reads it, every run of blanks one space.
QString TextoPdf(const QString& ruta) {
    // The dash sends the text to standard output, so no second file is left behind. A pdftotext
    // that isn't installed, fails or takes over 30 seconds gives an empty string, so a caller has
    // to find some expected text before it trusts that another text is absent.
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
    if (!proceso.waitForFinished(30000) || proceso.exitCode() != 0) return {};
    // Joining lines by single spaces lets a phrase be found even where the page wrapped it.
    return QString::fromUtf8(proceso.readAllStandardOutput()).simplified();
}

}  // namespace

// Qt Test runs init() before each private slot and cleanup() after it, so each test starts with
// its own bench, trail object and main window. The tests queue the answers first, then run a real
// command, then read the files back from disk. Counts of events therefore depend on each earlier
// step: EstudioGuardado() leaves one event, and an opening adds another.
class PruebaRegistroAuditoria : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    // The trail is built on this object, and tests load `respuestas` afterwards, so it has to be
    // the same object for the whole test. `veces` counts how often a reason was asked for, and
    // `cambiosMostrados` holds the changes shown with the last request.
    DialogoMotivoFalso motivo_;
    // Owned here, while the bench's services hold a plain pointer to it. That pointer is why
    // cleanup() destroys the bench first.
    std::unique_ptr<RegistroAuditoria> registro_;
    // Borrowed from `b_->principal`: valid from the end of Inicia() until cleanup(), and null
    // otherwise.
    VentanaPrincipal* principal_ = nullptr;

    // Needs a live bench, since the name is placed in the bench's own folder. After Inicia() runs
    // again, paths have to be asked for again.
    QString Ruta(const QString& nombre) const { return QDir(b_->carpeta.path()).filePath(nombre); }

    // The trail's name is the whole study name plus a suffix, so ejemplo.w06 has
    // ejemplo.w06.auditoria. The file is read from disk on each call, so a result obtained before
    // a command doesn't show the events that command added. A missing trail is parsed as empty
    // text.
    LecturaRegistro Registro(const QString& estudio) const {
        const QByteArray bytes = Lee(estudio + QStringLiteral(".auditoria"));
        return LeeRegistro(std::string_view(bytes.constData(), bytes.size()), Sha256Hex);
    }

    // The order matters: the trail needs the bench's message boxes, the services must point to the
    // trail before the window is shown, and the main window's pointer is taken once Muestra has
    // run. `activa` is false in the one test that wants no trail at all.
    void Inicia(bool activa) {
        b_ = std::make_unique<BancoVentanas>();
        registro_ = std::make_unique<RegistroAuditoria>(activa, b_->cuadros, motivo_, [] { return nullptr; });
        b_->servicios.auditoria = registro_.get();
        QVERIFY(b_->Muestra(QSize(1200, 800)));
        principal_ = b_->principal.get();
    }

    // The study is filled in by code and not typed into the grid, so the command events and the
    // `Modificado` flag that typing would bring are applied by hand. The returned window belongs
    // to the program; tests use the pointer while that window is open.
    VentanaEstudio* NuevoCon(Estudio estudio) {
        VentanaEstudio* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Nuevo);
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        f->estudio().Modificado = true;
        return f;
    }

    // A recovery copy of the study at `ruta` with one value changed.
    static CopiaRecuperacion CopiaConUnCambio(const QString& ruta) {
        // The example holds 99 in Dato[1,2], so against the file this copy differs by one change,
        // 99 to 98.7. `NombreArchivo` ties the copy to the study whose trail gets the event, and
        // the text in `guardada` is what that event later repeats. `huella` keeps its default
        // value unless a test sets it.
        CopiaRecuperacion copia;
        copia.estudio = EstudioEjemplo();
        copia.estudio.NombreArchivo = ruta.toStdString();
        copia.estudio.PonDato(1, 2, "98.7");
        copia.guardada = "16/12/2026 01:02:03";
        return copia;
    }

    // A study created as ejemplo.w06 and closed.
    QString EstudioGuardado() {
        // A new study has no file name yet, so saving asks for one and takes the queued path. The
        // result is a study file and a trail with a single event, "creado", which is number 1 in
        // messages and index 0 in `eventos`. The example opened afterwards is therefore event 2.
        const QString ruta = Ruta(QStringLiteral("ejemplo.w06"));
        NuevoCon(EstudioEjemplo());
        b_->dialogosArchivo.respuestasGuardar.push_back(ruta);
        ArchivoGuardar(*principal_);
        principal_->VentanaEstudioActual()->close();
        return ruta;
    }

private slots:
    void init() {
        // Assigning a fresh value clears the answers, the counter and the changes shown, while the
        // object stays at the same address for the trail built on it in the next line.
        motivo_ = DialogoMotivoFalso();
        Inicia(true);
    }
    void cleanup() {
        // The borrowed pointer is dropped first, then the bench with its windows, and the trail
        // last, because the bench's services point to it for as long as the bench lives.
        principal_ = nullptr;
        b_.reset();
        registro_.reset();
    }

    // Published digests are needed here because the other tests use Sha256Hex on both sides: the
    // program writes hashes with it and the tests check them with it, so an error in it would
    // cancel out. The empty message covers the case where there is only padding to hash.
    void sha256EsElDeLaNorma() {
        QCOMPARE(Sha256Hex("abc"), std::string("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QCOMPARE(Sha256Hex(""), std::string("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    }

    // Creating a study records all its values as changes from nothing. No reason is asked for,
    // since no earlier value is being replaced.
    void laCreacionAnotaCadaValorSinPedirMotivo() {
        const QString ruta = EstudioGuardado();
        QCOMPARE(motivo_.veces, 0);
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        QCOMPARE(r.eventos.size(), std::size_t{1});
        const EventoAuditoria& e = r.eventos.front();
        QCOMPARE(e.accion, std::string("creado"));
        // The hash is taken from the file after the save, so the event has to describe the bytes
        // that really reached the disk.
        QCOMPARE(e.estudioSha256, Sha(Lee(ruta)));
        QCOMPARE(e.usuario, IdentidadDelSistema().usuario);
        QCOMPARE(e.equipo, IdentidadDelSistema().equipo);
        // A SHA-256 is 32 bytes, or 64 hexadecimal digits. The length is all that can be checked,
        // because the value changes with each build of the program.
        QCOMPARE(e.programaSha256.size(), std::size_t{64});
        QVERIFY(!e.cambios.empty());
        QCOMPARE(e.cambios.front().campo, std::string("Metodo"));
        QCOMPARE(e.cambios.front().nuevo, std::string("Valoración por HPLC"));
        // The study file is the same bytes as without the trail.
        QCOMPARE(Lee(ruta), QByteArray::fromStdString(EscribeArchivoEstudio([&] {
                     Estudio x = EstudioEjemplo();
                     return x;
                 }())));
    }

    // The normal path of a correction: open, change one value, give a reason, save. The trail then
    // reads "creado", "abierto", "guardado", and the last event carries the value before and
    // after.
    void guardarConCambiosPideElMotivoYAnotaAntesYDespues() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        QVERIFY(b_->Mensajes().isEmpty());
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        // PonDato changes the study directly, without passing through the grid, so the next line
        // has to mark it as modified or the save would have no edit to announce.
        principal_->VentanaEstudioActual()->estudio().PonDato(1, 2, "99.5");
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        // One answer for one expected request. With none queued the fake dialog cancels, so a
        // request that comes too often would stop the save and show up in the checks below.
        motivo_.respuestas = {std::string("Error de transcripción")};
        ArchivoGuardar(*principal_);
        QCOMPARE(motivo_.veces, 1);
        QVERIFY(b_->Errores().isEmpty());
        QVERIFY(!principal_->VentanaEstudioActual()->estudio().Modificado);
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        QCOMPARE(r.eventos.size(), std::size_t{3});
        QCOMPARE(r.eventos[1].accion, std::string("abierto"));
        const EventoAuditoria& g = r.eventos[2];
        QCOMPARE(g.accion, std::string("guardado"));
        QCOMPARE(g.motivo, std::string("Error de transcripción"));
        // The whole list is compared, so an extra entry for a value that didn't change would fail
        // as well.
        QCOMPARE(g.cambios, (std::vector<CambioCampo>{{"Dato[1,2]", "99", "99.5"}}));
        QCOMPARE(g.estudioSha256, Sha(Lee(ruta)));
        // Verifica takes the hash of the file as it is now and compares it with the one in the
        // last recorded save.
        QVERIFY(Verifica(r, Sha(Lee(ruta))).coincide);

        // Saved again without changes: no reason, no change listed.
        ArchivoGuardar(*principal_);
        // The counter still stands at 1 after the second save, yet that save is event 4: each save
        // is recorded, and the reason depends on there being changes.
        QCOMPARE(motivo_.veces, 1);
        const LecturaRegistro otra = Registro(ruta);
        QCOMPARE(otra.eventos.size(), std::size_t{4});
        QVERIFY(otra.eventos[3].cambios.empty());
        QVERIFY(otra.eventos[3].motivo.empty());
    }

    // A save cut before its rename left the newer study beside the file; the
    // user opens it (Sí) and saves: the trail records the opening of the file
    // as it is, and the save lists the differences as the user's changes,
    // with their reason; nothing reads as changed outside the program.
    void elEstudioQueDejoUnGuardadoCortadoSeGuardaConSusCambiosAnotados() {
        const QString ruta = EstudioGuardado();
        // The leftover must be newer than the study to be offered. Moving the study's time back 60
        // seconds makes that certain even on a file system that keeps times coarsely, where two
        // files written in a row could carry the same time.
        QFile estudio(ruta);
        QVERIFY(estudio.open(QIODevice::ReadWrite));
        QVERIFY(estudio.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
        estudio.close();
        Estudio mas = EstudioEjemplo();
        mas.PonDato(1, 2, "98.7");
        // The leftover's name is a dot, the study's name, and a random-looking ending, in the same
        // folder. It has to keep this form to be recognised as the rest of a save of this study.
        const QString resto = Ruta(QStringLiteral(".ejemplo.w06.Nu3v0s"));
        QFile f(resto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(EscribeArchivoEstudio(mas)));
        f.close();
        // Taken before opening, so that the "abierto" event can be shown to carry the hash of the
        // file on disk and not that of the leftover the user chose.
        const std::string antes = Sha(Lee(ruta));

        // Sí accepts the newer study. Exactly one question is expected, and no warning, since the
        // file and its trail still agree.
        b_->cuadros.respuestas = {Respuesta::Si};
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        QCOMPARE(b_->cuadros.TextosPreguntas().size(), std::size_t{1});
        QVERIFY(b_->Errores().isEmpty());
        QVERIFY(b_->Mensajes().isEmpty());
        // Nobody set this flag here: what is in the window differs from the file from the start,
        // so the opening itself has to mark it as modified.
        QVERIFY(principal_->VentanaEstudioActual()->estudio().Modificado);
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        motivo_.respuestas = {std::string("Dato reprocesado")};
        ArchivoGuardar(*principal_);
        QVERIFY(b_->Errores().isEmpty());
        // Once its contents are saved under the real name the leftover is gone, so the next
        // opening has nothing to offer.
        QVERIFY(!QFile::exists(resto));

        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        std::vector<std::string> acciones;
        for (const EventoAuditoria& e : r.eventos) acciones.push_back(e.accion);
        // An event for changes made outside the program would appear as a fourth entry, so
        // comparing the full list of actions also proves that none was written.
        QCOMPARE(acciones, (std::vector<std::string>{"creado", "abierto", "guardado"}));
        QCOMPARE(r.eventos[1].estudioSha256, antes);
        // The change is measured from the file, 99, to what was saved, 98.7, even though the user
        // typed neither value in this session.
        QCOMPARE(r.eventos[2].cambios, (std::vector<CambioCampo>{{"Dato[1,2]", "99", "98.7"}}));
        QCOMPARE(r.eventos[2].motivo, std::string("Dato reprocesado"));
        const VeredictoAuditoria v = Verifica(r, Sha(Lee(ruta)));
        QVERIFY(v.coincide);
        QCOMPARE(v.motivo, std::string());
    }

    void cancelarElMotivoCancelaElGuardado() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        // Both files are read after opening, because opening appends its own event to the trail.
        // Any later difference can then come only from the cancelled save.
        const QByteArray antes = Lee(ruta);
        const QByteArray registroAntes = Lee(ruta + ".auditoria");
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->VentanaEstudioActual()->estudio().Metodo = "Otro";
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        ArchivoGuardar(*principal_);  // no answer: Cancelar
        QCOMPARE(motivo_.veces, 1);
        QCOMPARE(Lee(ruta), antes);
        QCOMPARE(Lee(ruta + ".auditoria"), registroAntes);
        // The edit stays in the window as unsaved, so the user can still save it with a reason.
        QVERIFY(principal_->VentanaEstudioActual()->estudio().Modificado);
        QVERIFY(b_->Errores().isEmpty());
    }

    void unRegistroQueNoSePuedeEscribirHaceFallarElGuardado() {
        const QString ruta = Ruta(QStringLiteral("bloqueado.w06"));
        // A folder in the trail's place makes the write fail for any user. Taking away permissions
        // wouldn't do, because root may write regardless of them.
        QVERIFY(QDir(b_->carpeta.path()).mkdir(QStringLiteral("bloqueado.w06.auditoria")));
        NuevoCon(EstudioEjemplo());
        b_->dialogosArchivo.respuestasGuardar.push_back(ruta);
        ArchivoGuardar(*principal_);
        QCOMPARE(b_->Errores().size(), 1);
        QVERIFY2(b_->Errores().front().startsWith(QString::fromUtf8("El registro de auditoría no se puede escribir: ")),
                 qPrintable(b_->Errores().front()));
        // A save that can't be recorded must leave no study file behind; otherwise there would be
        // a study whose creation the trail doesn't know.
        QVERIFY(!QFile::exists(ruta));
        QVERIFY(principal_->VentanaEstudioActual()->estudio().Modificado);
        // The failed save must not adopt the chosen name either: the study stays new, and the next
        // save asks for a name again.
        QCOMPARE(principal_->VentanaEstudioActual()->estudio().NombreArchivo, std::string(kNombreNuevo));
    }

    void alAbrirUnEstudioCambiadoFueraSeAvisaYSeAnota() {
        const QString ruta = EstudioGuardado();
        QByteArray bytes = Lee(ruta);
        // The replaced text has the same length and stops just before the accented letter, so the
        // edit works whatever encoding the file uses and the study can still be read.
        bytes.replace("Valoraci", "VALORACI");
        Escribe(ruta, bytes);
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        // The message names event 1 because that is the last save on record. The study was created
        // and closed, and nothing else was written until this opening.
        QCOMPARE(b_->Mensajes(),
                 QStringList{QString::fromUtf8("El registro de auditoría de '%1' no coincide: el estudio no es el "
                                               "del último guardado registrado (evento 1)")
                                 .arg(ruta)});
        QVERIFY(principal_->VentanaEstudioActual() != nullptr);  // the study still opens
        const LecturaRegistro r = Registro(ruta);
        // The opening is recorded under this action in place of "abierto", with the hash of the
        // altered bytes. It isn't a save, so it doesn't turn the altered file into the accepted
        // one.
        QCOMPARE(r.eventos.back().accion, std::string("registro no coincide"));
        QCOMPARE(r.eventos.back().estudioSha256, Sha(bytes));
    }

    void alAbrirUnRegistroEditadoSeAvisa() {
        const QString ruta = EstudioGuardado();
        // This opening adds event 2, which the test needs: each event is linked to the one before
        // it, so an edit to event 1 shows in the link that event 2 holds.
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->VentanaEstudioActual()->close();
        QByteArray registro = Lee(ruta + ".auditoria");
        registro.replace("\"creado\"", "\"CREADO\"");
        Escribe(ruta + ".auditoria", registro);
        // Clears what the first opening left in the boxes, so that the list compared below belongs
        // to the second opening alone.
        b_->cuadros.Limpia();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        QCOMPARE(b_->Mensajes(),
                 QStringList{QString::fromUtf8("El registro de auditoría de '%1' no coincide: el evento 2 no "
                                               "encadena con el anterior")
                                 .arg(ruta)});
    }

    // The last event this account wrote, changed or removed where the chain
    // cannot see it, is named by the command line and on opening; a trail a
    // colleague appended to is still whole.
    void elUltimoEventoEscritoCambiadoOBorradoSeNombra() {
        // The number is 2 in each case because a round creates the study, event 1, and opens it
        // once, event 2. Anything done to event 2 leaves no later event whose link would break, so
        // it has to be noticed from the record of this account's last event.
        const std::string motivo =
            "el último evento que esta cuenta escribió en este equipo (evento 2) fue cambiado o borrado";
        // How the trail is changed, what the command line's verification
        // names (empty: it is whole) and whether opening warns.
        struct Caso {
            const char* nombre;
            std::function<QByteArray(QByteArray)> cambia;
            std::string enLinea;
            bool avisa;
        };
        // The last line ends in a newline at size - 1, so the search starts at size - 2 to find
        // the newline before it. For "a\nb\n", of size 4, it finds index 1 and keeps the first 2
        // bytes, "a\n". With a single line the search gives -1 and nothing is kept.
        const auto sinUltima = [](QByteArray r) { return r.left(r.lastIndexOf('\n', r.size() - 2) + 1); };
        // The replacement is limited to the last line, so event 1 stays as it was and the chain up
        // to there still holds.
        const auto ultimaCambiada = [](QByteArray r) {
            const qsizetype inicio = r.lastIndexOf('\n', r.size() - 2) + 1;
            return r.left(inicio) + r.mid(inicio).replace("\"abierto\"", "\"impreso\"");
        };
        // The new line is linked to the real end of the chain and signed with another user and
        // machine. The chain therefore stays valid, and event 2 is still the last one written by
        // this account on this machine, though no longer the last in the file.
        const auto colega = [](QByteArray r) {
            const LecturaRegistro l = LeeRegistro(std::string_view(r.constData(), r.size()), Sha256Hex, false);
            EventoAuditoria e = NuevoEvento({"mruiz", "Marta Ruiz", "LAB-QC-02", "3.1", {}}, Ahora(), kAccionInforme);
            return r + QByteArray::fromStdString(LineaParaAnadir(std::move(e), l.fin));
        };
        const std::vector<Caso> casos = {
            {"último evento cambiado", ultimaCambiada, "no coincide en el evento 2: " + motivo, true},
            {"último evento borrado", sinUltima, "no coincide en el evento 2: " + motivo, true},
            // The command line names the missing trail first; opening names the event.
            {"registro borrado", [](QByteArray) { return QByteArray(); },
             "no coincide en el evento 0: el estudio no tiene registro de auditoría", true},
            {"crecido por un colega", colega, "", false},
            {"intacto", [](QByteArray r) { return r; }, "", false}};
        // The last events of this account are kept in this file, outside the study's folder. The
        // command line has to be given the same file the program writes, or it would have nothing
        // to compare event 2 with.
        const std::string cabezas = RutaCabezasDelPrograma();
        for (const Caso& c : casos) {
            const QString ruta = EstudioGuardado();
            QVERIFY(AbreArchivoEstudio(*principal_, ruta));
            principal_->VentanaEstudioActual()->close();
            const QString registro = ruta + QStringLiteral(".auditoria");
            const QByteArray cambiado = c.cambia(Lee(registro));
            // An empty result means that the trail is deleted, which is a different case from a
            // trail that exists with no events.
            if (cambiado.isEmpty()) QVERIFY(QFile::remove(registro));
            else Escribe(registro, cambiado);
            std::ostringstream salida, errores;
            const int estado = EjecutaAuditoria(ruta.toStdString(), cabezas, false, Sha256Hex, salida, errores);
            // A whole trail is reported against event 1, since the last save is the creation;
            // event 2 is an opening and changes nothing in the study.
            const std::string verificacion =
                c.enLinea.empty()
                    ? "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento 1)."
                    : "Verificación: " + c.enLinea + ".";
            // The verdict must be the last line, whether events are listed before it or it is the
            // whole output. Looking for it just anywhere would let text after it go unnoticed.
            QVERIFY2(salida.str().ends_with("\n" + verificacion + "\n") || salida.str() == verificacion + "\n",
                     c.nombre);
            QVERIFY2(estado == (c.enLinea.empty() ? kSalidaBien : kSalidaError), c.nombre);
            // The second opening tests the same alteration through the window. Messages from
            // earlier steps are cleared so that the comparison covers this opening alone.
            b_->cuadros.Limpia();
            QVERIFY(AbreArchivoEstudio(*principal_, ruta));
            principal_->VentanaEstudioActual()->close();
            const QStringList esperados =
                c.avisa ? QStringList{QString::fromStdString(MensajeNoCoincide(ruta.toStdString(), motivo))}
                        : QStringList{};
            QVERIFY2(b_->Mensajes() == esperados, c.nombre);
            // The opening after the alteration adds its own event, so the last action tells
            // whether the mismatch was put on record and not just shown.
            QCOMPARE(Registro(ruta).eventos.back().accion,
                     std::string(c.avisa ? "registro no coincide" : "abierto"));
            // Both files go, so that the next round creates the study anew and its events are
            // numbered 1 and 2 again, as the expected texts require.
            QVERIFY(QFile::remove(ruta));
            QVERIFY(QFile::remove(registro));
        }
    }

    // Where the trail should be, what is no plain file is refused at once
    // (a FIFO would block a plain open: the test's timeout is the guard) and
    // named, on opening and on saving; the study still opens.
    void unRegistroQueNoEsUnArchivoSeRechazaEnSeguida() {
        const struct {
            const char* nombre;
            const char* es;
        } casos[] = {{"carpeta", "es una carpeta"},
#ifndef Q_OS_WIN
                     {"tuberia", "es una tubería (FIFO)"},
                     {"enlace", "es un enlace simbólico"}
#endif
        };
        for (const auto& c : casos) {
            const QString ruta = Ruta(QString::fromUtf8(c.nombre) + QStringLiteral(".w06"));
            const QString registro = ruta + QStringLiteral(".auditoria");
            // The study is written directly and not saved by the program, so no trail exists yet
            // and its place is free for the folder, pipe or link.
            Escribe(ruta, QByteArray::fromStdString(EscribeArchivoEstudio(EstudioEjemplo())));
            const std::string r = registro.toStdString();
            if (std::string_view(c.nombre) == "carpeta") QVERIFY(QDir().mkdir(registro));
#ifndef Q_OS_WIN
            if (std::string_view(c.nombre) == "tuberia") QCOMPARE(::mkfifo(r.c_str(), 0600), 0);
            if (std::string_view(c.nombre) == "enlace") {
                // The link points to a real, writable file. Following it would succeed without any
                // error, so the refusal has to come from noticing the link itself; the check after
                // the loop confirms that the target wasn't written to.
                Escribe(Ruta(QStringLiteral("otro")), "x\n");
                QVERIFY(QFile::link(Ruta(QStringLiteral("otro")), registro));
            }
#endif
            // The same text is expected inside three messages: the failed verification, the
            // opening event that couldn't be written, and the refused save.
            const QString rechazo = QString::fromUtf8("'%1' %2, no un archivo").arg(registro, QString::fromUtf8(c.es));
            b_->cuadros.Limpia();
            QVERIFY(AbreArchivoEstudio(*principal_, ruta));
            // Two messages, in this order: the trail is checked first and then the opening is to
            // be recorded, and both steps meet the same obstacle.
            QCOMPARE(b_->Mensajes(),
                     (QStringList{QString::fromUtf8("El registro de auditoría de '%1' no coincide: el registro de "
                                                    "auditoría %2")
                                      .arg(ruta, rechazo),
                                  QString::fromUtf8("El registro de auditoría no se pudo escribir: %1.").arg(rechazo)}));
            QVERIFY(principal_->VentanaEstudioActual() != nullptr);  // the study still opens
            principal_->VentanaEstudioActual()->estudio().Metodo += "!";
            principal_->VentanaEstudioActual()->estudio().Modificado = true;
            const QByteArray antes = Lee(ruta);
            // A reason is supplied so that the save can't stop for lack of one; what ends it has
            // to be the trail.
            motivo_.respuestas = {std::string("Corrección de captura")};
            ArchivoGuardar(*principal_);
            QVERIFY(!b_->Errores().isEmpty());
            QCOMPARE(b_->Errores().front(),
                     QString::fromUtf8("El registro de auditoría no se puede escribir: %1. El estudio no se guardó.")
                         .arg(rechazo));
            QCOMPARE(Lee(ruta), antes);
            // The refused save leaves the study modified. Clearing the flag leaves no pending edit
            // when the window closes, so the next case starts from a plain state.
            principal_->VentanaEstudioActual()->estudio().Modificado = false;
            principal_->VentanaEstudioActual()->close();
        }
        QCOMPARE(Lee(Ruta(QStringLiteral("otro"))), QByteArray("x\n"));
    }

    void unEstudioSinRegistroEmpiezaUno() {
        const QString ruta = Ruta(QStringLiteral("antiguo.w06"));
        // Writing the file without the save command gives a study that has never had a trail.
        Escribe(ruta, QByteArray::fromStdString(EscribeArchivoEstudio(EstudioEjemplo())));
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        QVERIFY(b_->Mensajes().isEmpty());
        const LecturaRegistro r = Registro(ruta);
        QCOMPARE(r.eventos.size(), std::size_t{1});
        // The action has its own name because nothing is known of what happened to the study
        // before this event. Its hash serves as the starting point, which is why the verification
        // below agrees although no save is on record.
        QCOMPARE(r.eventos[0].accion, std::string("abierto sin registro previo"));
        QVERIFY(Verifica(r, Sha(Lee(ruta))).coincide);
    }

    void guardarComoEmpiezaElRegistroNuevoDesdeElDeOrigen() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        // The end of the source's chain is taken before saving under the new name, because the
        // copy's trail must point to the source as it stood at that moment.
        const FinCadena origen = Registro(ruta).fin;
        const QString copia = Ruta(QStringLiteral("copia.w06"));
        b_->dialogosArchivo.respuestasGuardar.push_back(copia);
        ArchivoGuardarComo(*principal_);
        QCOMPARE(motivo_.veces, 0);  // nothing changed
        const LecturaRegistro r = Registro(copia);
        QVERIFY(r.integro);
        // The earlier events aren't copied into the new trail. It starts with one event that names
        // the source file and the last hash of its chain, which is enough to find and check the
        // history there.
        QCOMPARE(r.eventos.size(), std::size_t{1});
        QCOMPARE(r.eventos[0].accion, std::string("guardado como"));
        QCOMPARE(Detalle(r.eventos[0], "origen"), ruta.toStdString());
        QCOMPARE(Detalle(r.eventos[0], "registro de origen"), origen.ultimoHash);
        QVERIFY(Verifica(r, Sha(Lee(copia))).coincide);
    }

    // Guardar over a file that another program changed: what the user chose
    // is recorded before the save itself.
    void unCambioDeFueraAlGuardarSeAnotaConLaDecision() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        f->estudio().PonDato(1, 2, "99.5");
        f->estudio().Modificado = true;
        // The file is changed after the study was opened, so the program holds an edit based on
        // contents that are no longer on disk. This is what makes the save ask.
        QByteArray ajenos = Lee(ruta);
        ajenos.replace("Valoraci", "VALORACI");
        Escribe(ruta, ajenos);
        // Sí replaces the file on disk, and the trail puts that choice in words as "reemplazarlo".
        b_->cuadros.respuestas = {Respuesta::Si};
        motivo_.respuestas = {std::string("Corrección de captura")};
        ArchivoGuardar(*principal_);
        QVERIFY(!f->estudio().Modificado);
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        // The five events are the creation, the opening, the user's decision, the outside edit and
        // the save. One command wrote the last three.
        QCOMPARE(r.eventos.size(), std::size_t{5});
        QCOMPARE(r.eventos[2].accion, std::string("cambiado fuera del programa"));
        QCOMPARE(Detalle(r.eventos[2], "decisión"), std::string("reemplazarlo"));
        // The edit made without the program is on record, and so is its undoing.
        QCOMPARE(r.eventos[3].accion, std::string("cambios hechos fuera del programa"));
        QCOMPARE(r.eventos[3].cambios,
                 (std::vector<CambioCampo>{{"Metodo", "Valoración por HPLC", "VALORACIón por HPLC"}}));
        QCOMPARE(r.eventos[3].estudioSha256, Sha(ajenos));
        QCOMPARE(r.eventos[4].accion, std::string("guardado"));
        // The save is compared with the file it replaces and not with what was opened. Putting
        // Metodo back is therefore listed as a change, next to the user's own 99 to 99.5.
        QCOMPARE(r.eventos[4].cambios, (std::vector<CambioCampo>{{"Metodo", "VALORACIón por HPLC", "Valoración por HPLC"},
                                                                 {"Dato[1,2]", "99", "99.5"}}));
        const VeredictoAuditoria v = Verifica(r, Sha(Lee(ruta)));
        // The file matches the last save, yet the verdict stays negative and names event 4, index
        // 3 in the list, because an edit made outside is part of the history from then on.
        // Signatures can still be checked in spite of it.
        QVERIFY(!v.coincide);
        QCOMPARE(v.evento, std::int64_t{4});
        QVERIFY(v.firmasVerificables);

        // Cancelar saves nothing, yet what was seen is on record.
        Escribe(ruta, ajenos);
        f->estudio().Modificado = true;
        b_->cuadros.respuestas = {Respuesta::Cancelar};
        ArchivoGuardar(*principal_);
        QCOMPARE(Lee(ruta), ajenos);
        const LecturaRegistro otra = Registro(ruta);
        // Only the decision is added, as event 6: the outside edit isn't listed again, because
        // nothing was saved over it.
        QCOMPARE(otra.eventos.size(), std::size_t{6});
        QCOMPARE(Detalle(otra.eventos[5], "decisión"), std::string("cancelar"));
    }

    // A value changed in the file with an editor is not laundered by the next
    // save: the save lists it as a change made outside the program, with the
    // reason, and the verdict keeps naming that event after later saves.
    void unCambioHechoFueraNoSeBlanqueaAlGuardar() {
        const QString ruta = EstudioGuardado();
        // Reading and rewriting the study with the program's own functions gives a file that is
        // perfectly well formed, so only its hash can give the edit away.
        Estudio editado = LeeArchivoEstudio(Lee(ruta).toStdString());
        editado.PonDato(0, 1, "97.7");
        const QByteArray editados = QByteArray::fromStdString(EscribeArchivoEstudio(editado));
        Escribe(ruta, editados);
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        QCOMPARE(b_->Mensajes().size(), 1);
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        // The user's edit goes to a different cell from the outside one, so the two can be told
        // apart in the box and in the trail.
        f->estudio().PonDato(2, 1, "104");
        f->estudio().Modificado = true;
        motivo_.respuestas = {std::string("Dato reprocesado")};
        ArchivoGuardar(*principal_);
        QVERIFY(b_->Errores().isEmpty());
        QVERIFY(!f->estudio().Modificado);
        // The reason box showed both the user's change and the one made outside.
        QCOMPARE(motivo_.veces, 1);
        // The user's own change comes first and the outside one second, marked by a prefix. The
        // check stops at the opening bracket, since the names of the cell's condition and
        // replicate follow it.
        QCOMPARE(motivo_.cambiosMostrados.size(), std::size_t{2});
        QVERIFY(motivo_.cambiosMostrados[1].campo.starts_with("Fuera del programa: Dato[0,1] ("));
        QCOMPARE(motivo_.cambiosMostrados[1].anterior, std::string(EstudioEjemplo().Dato(0, 1)));
        QCOMPARE(motivo_.cambiosMostrados[1].nuevo, std::string("97.7"));

        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        // Indices are counted back from the end, so the test doesn't depend on how many events the
        // opening wrote. The outside change is at index n - 2, which is event number n - 1: with 4
        // events that is index 2, event 3.
        const std::size_t n = r.eventos.size();
        QCOMPARE(r.eventos[n - 2].accion, std::string("cambios hechos fuera del programa"));
        QCOMPARE(r.eventos[n - 2].cambios,
                 (std::vector<CambioCampo>{{"Dato[0,1]", EstudioEjemplo().Dato(0, 1), "97.7"}}));
        // One reason was given, and it is stored with the outside change as well as with the save.
        QCOMPARE(r.eventos[n - 2].motivo, std::string("Dato reprocesado"));
        QCOMPARE(r.eventos[n - 1].cambios, (std::vector<CambioCampo>{{"Dato[2,1]", EstudioEjemplo().Dato(2, 1), "104"}}));

        // Saved again, and checked from the command line: still named.
        f->estudio().PonDato(2, 1, "105");
        f->estudio().Modificado = true;
        motivo_.respuestas = {std::string("Dato reprocesado")};
        ArchivoGuardar(*principal_);
        std::ostringstream salida, errores;
        // A different path is given here for the file of last events. The outside change is named
        // from the trail's own contents and doesn't need this account's record.
        const int estado =
            EjecutaAuditoria(ruta.toStdString(), Ruta("cabezas").toStdString(), false, Sha256Hex, salida, errores);
        QCOMPARE(estado, 1);
        const std::string esperado = "Verificación: no coincide en el evento " + std::to_string(n - 1) +
                                     ": el estudio se cambió fuera del programa";
        QVERIFY2(salida.str().find(esperado) != std::string::npos, salida.str().c_str());

        // Opened again: the mismatch is said, yet nothing more is listed.
        principal_->VentanaEstudioActual()->close();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        // The flag is set without changing a value, so the save goes through but has nothing to
        // list. That is why the count stays at 2, one request for each of the two earlier saves.
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        ArchivoGuardar(*principal_);
        QCOMPARE(motivo_.veces, 2);
        QCOMPARE(Registro(ruta).eventos.back().accion, std::string("guardado"));
        // The event before the save is the mismatch found on opening. Another list of outside
        // changes would stand here if the same edit were recorded twice.
        QCOMPARE(Registro(ruta).eventos[Registro(ruta).eventos.size() - 2].accion, std::string("registro no coincide"));
    }

    // A study taken back from a recovery copy says so in its own trail.
    void unEstudioRecuperadoSeAnota() {
        const QString ruta = EstudioGuardado();
        // The copies have a folder of their own, apart from the study's, and it is deleted when
        // the test ends.
        QTemporaryDir copias;
        RecuperacionEstudio recuperacion(*principal_, copias.path());
        CopiaRecuperacion copia = CopiaConUnCambio(ruta);
        // The copy is written as if an earlier run had left it there; OfreceCopias then finds it
        // and asks, and the queued Sí takes it back.
        Escribe(QDir(copias.path()).filePath(QStringLiteral("estudio-1-1.recuperacion")),
                QByteArray::fromStdString(EscribeCopiaRecuperacion(copia)));
        b_->cuadros.respuestas = {Respuesta::Si};
        recuperacion.OfreceCopias();
        QVERIFY(principal_->VentanaEstudioActual() != nullptr);
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        QCOMPARE(r.eventos.back().accion, std::string("recuperado"));
        // The time is the text stored in the copy, passed on as it stands, so the trail shows how
        // old the recovered state was.
        QCOMPARE(Detalle(r.eventos.back(), "copia de"), std::string("16/12/2026 01:02:03"));

        // Its save lists what the copy changed from the file it came from.
        motivo_.respuestas = {std::string("Recuperación tras un corte")};
        ArchivoGuardar(*principal_);
        QVERIFY(b_->Errores().isEmpty());
        const LecturaRegistro guardado = Registro(ruta);
        QCOMPARE(guardado.eventos.back().accion, std::string("guardado"));
        // The flag isn't set by hand in this test: a recovered study already counts as unsaved.
        // Its difference from the file is listed as an ordinary change of this save.
        QCOMPARE(guardado.eventos.back().cambios, (std::vector<CambioCampo>{{"Dato[1,2]", "99", "98.7"}}));
    }

    // The program was killed after writing the study and before its copy was
    // gone: the file already holds the copy's study, and saving the recovered
    // study asks nothing about a change on disk.
    void trasUnGuardadoPropioCortadoNoSePreguntaPorElDisco() {
        const QString ruta = EstudioGuardado();
        QTemporaryDir copias;
        RecuperacionEstudio recuperacion(*principal_, copias.path());
        CopiaRecuperacion copia = CopiaConUnCambio(ruta);
        const QByteArray antes = Lee(ruta);
        // The fingerprint describes the file as it was before the interrupted save, while the next
        // line puts the copy's study on disk. Fingerprint and file therefore disagree, which would
        // normally lead to a question, but the contents are the ones about to be saved.
        copia.huella = HuellaArchivo{antes.size(), 0, Sha(antes)};
        Escribe(ruta, QByteArray::fromStdString(EscribeArchivoEstudio(copia.estudio)));
        Escribe(QDir(copias.path()).filePath(QStringLiteral("estudio-1-1.recuperacion")),
                QByteArray::fromStdString(EscribeCopiaRecuperacion(copia)));
        b_->cuadros.respuestas = {Respuesta::Si};
        recuperacion.OfreceCopias();
        QVERIFY(principal_->VentanaEstudioActual() != nullptr);
        // Counted after the offer to recover, which is itself a question, so that the comparison
        // below concerns the save alone.
        const int preguntas = b_->cuadros.Preguntas();
        motivo_.respuestas = {std::string("Recuperación tras un corte")};
        ArchivoGuardar(*principal_);
        QCOMPARE(b_->cuadros.Preguntas(), preguntas);
        QVERIFY(b_->Errores().isEmpty());
        QVERIFY(!principal_->VentanaEstudioActual()->estudio().Modificado);
        // The value that reached the file without its event is on record now,
        // with the reason the user gave.
        QCOMPARE(motivo_.veces, 1);
        const LecturaRegistro r = Registro(ruta);
        // The last event belongs to the save, so the one found on disk is just before it. It lists
        // 99 to 98.7, a difference between the file and what the trail had last recorded.
        const EventoAuditoria& hallado = r.eventos[r.eventos.size() - 2];
        QCOMPARE(hallado.accion, std::string("cambios hechos fuera del programa"));
        QCOMPARE(hallado.cambios, (std::vector<CambioCampo>{{"Dato[1,2]", "99", "98.7"}}));
        QCOMPARE(hallado.motivo, std::string("Recuperación tras un corte"));
    }

    void informeYAnalisisSeAnotan() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::UltimaCelda);
        QVERIFY(AbreInforme(*principal_) != nullptr);
        QVERIFY(AbreAnalisisAmpliado(*principal_) != nullptr);
        const LecturaRegistro r = Registro(ruta);
        // After the creation and the opening, the report and the analysis add one event each, in
        // the order they were opened.
        QCOMPARE(r.eventos.size(), std::size_t{4});
        QCOMPARE(r.eventos[2].accion, std::string("informe"));
        QCOMPARE(r.eventos[3].accion, std::string("análisis ampliado"));
        // The test sets no margin, so this is the default the analysis starts with; changing that
        // default means changing this text.
        QCOMPARE(Detalle(r.eventos[3], "margen"), std::string("2 %"));
    }

    void impresionYExportacionSeAnotanConSuDestino() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::UltimaCelda);
        // The dialog is built and accepted by direct calls, since running it modally would wait
        // for a user.
        DialogoContenidoImpresion dialogo(DisenoImpresion::DeskJet, principal_);
        // Option 1 of the page group is the results page, as the "página" detail below shows.
        dialogo.grupoPagina->PonItemIndex(1);
        dialogo.Acepta();
        QVERIFY(b_->Errores().isEmpty());
        VentanaAnalisis* analisis = AbreAnalisisAmpliado(*principal_);
        QVERIFY(analisis != nullptr);
        const QString pdf = Ruta(QStringLiteral("analisis.pdf"));
        b_->exportar.respuestas = {pdf};
        QVERIFY(analisis->ExportaPdf());
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        // The report window isn't opened in this test, so there is no "informe" event and the
        // print comes right after the opening.
        QCOMPARE(r.eventos.size(), std::size_t{5});
        const EventoAuditoria& impreso = r.eventos[2];
        QCOMPARE(impreso.accion, std::string("impreso"));
        // The order of the details is compared too. The printer appears as "PDF: " and a path
        // because the bench prints to a file.
        QCOMPARE(impreso.detalles, (Detalles{{"página", "Imprime Resultados"},
                                             {"formato", "Deskjet"},
                                             {"impresora", "PDF: " + b_->impresion.archivoPdf.toStdString()}}));
        QCOMPARE(r.eventos[3].accion, std::string("análisis ampliado"));
        QCOMPARE(r.eventos[4].accion, std::string("exportado"));
        QCOMPARE(Detalle(r.eventos[4], "archivo"), pdf.toStdString());
        QCOMPARE(Detalle(r.eventos[4], "formato"), std::string("PDF"));
    }

    void elAnalisisDeDatosSinGuardarLoDiceYSuEventoGuardaLaHuellaDeLoMostrado() {
        // With this service set, events about what was shown carry the hash of the study in the
        // window, which can then be compared with the hash of the file.
        b_->servicios.sha256Estudio = Sha256DelEstudio;
        const QString ruta = EstudioGuardado();
        const std::string nombre = ruta.toStdString();
        struct Caso {
            bool cambia;
            const char* datos;
        };
        // The unsaved case comes last because it ends by saving "Otro" into the same file that
        // both rounds share.
        for (const Caso c : {Caso{false, "guardados"}, Caso{true, "sin guardar"}}) {
            QVERIFY(AbreArchivoEstudio(*principal_, ruta));
            principal_->AplicaEvento(EventoComandos::RejillaEntrada);
            if (c.cambia) {
                principal_->VentanaEstudioActual()->estudio().Metodo = "Otro";
                principal_->VentanaEstudioActual()->estudio().Modificado = true;
            }
            // Both rounds write to the same trail, so positions are counted from its length after
            // the opening and not from the start.
            const std::size_t antes = Registro(ruta).eventos.size();
            VentanaAnalisis* analisis = AbreAnalisisAmpliado(*principal_);
            QVERIFY(analisis != nullptr);
            // The bool is formatted as 0 or 1, so the rounds write analisis-0.pdf and
            // analisis-1.pdf and neither can read the other's text.
            const QString pdf = Ruta(QStringLiteral("analisis-%1.pdf").arg(c.cambia));
            b_->exportar.respuestas = {pdf};
            QVERIFY(analisis->ExportaPdf());
            const QString texto = TextoPdf(pdf);
            // This check also guards the next two: when pdftotext fails the text is empty, and the
            // absence of "datos sin guardar" would then prove nothing.
            QVERIFY2(texto.contains(QString::fromStdString("Estudio: " + nombre)), qPrintable(texto));
            QCOMPARE(texto.contains(QString::fromStdString("Estudio: " + nombre + " (datos sin guardar)")), c.cambia);
            QCOMPARE(texto.contains(QStringLiteral("datos sin guardar")), c.cambia);

            const LecturaRegistro r = Registro(ruta);
            QVERIFY(r.integro);
            QCOMPARE(r.eventos.size(), antes + 2);
            const EventoAuditoria& ampliado = r.eventos[antes];
            const EventoAuditoria& exportado = r.eventos[antes + 1];
            QCOMPARE(ampliado.accion, std::string("análisis ampliado"));
            QCOMPARE(exportado.accion, std::string("exportado"));
            QCOMPARE(Detalle(exportado, "archivo"), pdf.toStdString());
            for (const EventoAuditoria* e : {&ampliado, &exportado}) {
                QCOMPARE(Detalle(*e, "datos"), std::string(c.datos));
                QCOMPARE(Detalle(*e, "sha256_mostrado").size(), std::size_t{64});
                // With saved data the hash shown equals that of the file; with unsaved data it
                // must differ, or the event would claim that the sheet came from the file.
                QCOMPARE(Detalle(*e, "sha256_mostrado") == Sha(Lee(ruta)), !c.cambia);
            }
            // What was shown is what the file holds once saved.
            if (c.cambia) {
                motivo_.respuestas = {std::string("Corrección del método")};
                ArchivoGuardar(*principal_);
                QVERIFY(b_->Errores().isEmpty());
                QVERIFY(!principal_->VentanaEstudioActual()->estudio().Modificado);
                // `exportado` refers to the list read before this save, so its hash is the one
                // recorded at export time. It equals the hash of the file written later, which
                // links the earlier sheet to the saved study.
                QCOMPARE(Detalle(exportado, "sha256_mostrado"), Sha(Lee(ruta)));
            }
            analisis->close();
            principal_->VentanaEstudioActual()->close();
        }
    }

    void lasHojasDelVisorDeDatosSinGuardarLoDicen() {
        b_->servicios.sha256Estudio = Sha256DelEstudio;
        const QString ruta = EstudioGuardado();
        // The two sheets write the path differently: the trail's uses it as given, while the
        // signatures' uses the system's separators. On systems where those are forward slashes
        // both are the same text.
        const QString nativa = QDir::toNativeSeparators(ruta);
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->VentanaEstudioActual()->estudio().Metodo = "Otro";
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        const std::string mostrado = Sha256DelEstudio(principal_->VentanaEstudioActual()->estudio());
        // Makes sure the two hashes really differ, so that the last check of the test can't pass
        // with the hash of the file.
        QVERIFY(mostrado != Sha(Lee(ruta)));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        const QString registro = Ruta(QStringLiteral("registro.pdf"));
        const QString firmas = Ruta(QStringLiteral("firmas.pdf"));
        // The answers are used in order, one for each export: first the trail's sheet, then the
        // signatures'.
        b_->exportar.respuestas = {registro, firmas};
        QVERIFY(v->ExportaPdf());
        QVERIFY(v->ExportaPdfFirmas());
        QVERIFY2(TextoPdf(registro).contains(QStringLiteral("Estudio: ") + ruta + QStringLiteral(" (datos sin guardar)")),
                 qPrintable(TextoPdf(registro)));
        QVERIFY2(TextoPdf(firmas).contains(QStringLiteral("Archivo: ") + nativa + QStringLiteral(" (datos sin guardar)")),
                 qPrintable(TextoPdf(firmas)));
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(r.integro);
        // The last event is the second export, so the details checked below belong to the
        // signatures' sheet.
        const EventoAuditoria& exportado = r.eventos.back();
        QCOMPARE(exportado.accion, std::string("exportado"));
        QCOMPARE(Detalle(exportado, "archivo"), firmas.toStdString());
        QCOMPARE(Detalle(exportado, "datos"), std::string("sin guardar"));
        QCOMPARE(Detalle(exportado, "sha256_mostrado"), mostrado);
    }

    void desactivadoNoEscribeNada() {
        // init() has already started a bench with the trail active. It is taken down in full
        // before another is built, so no window is left pointing to the old trail.
        cleanup();
        Inicia(false);
        const QString ruta = EstudioGuardado();
        QVERIFY(QFile::exists(ruta));
        QVERIFY(!QFile::exists(ruta + ".auditoria"));
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->VentanaEstudioActual()->estudio().Metodo = "Otro";
        ArchivoGuardar(*principal_);
        // With the trail inactive there is nowhere to store a reason, so none is asked for.
        QCOMPARE(motivo_.veces, 0);
        QVERIFY(!QFile::exists(ruta + ".auditoria"));
    }

    void laVentanaMuestraFiltraYExporta() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::UltimaCelda);
        QVERIFY(AbreInforme(*principal_) != nullptr);
        QVERIFY(b_->Activo("mnuauditoria"));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        // The verdict names event 1 although there are three: the opening and the report aren't
        // saves, so the last save is still the creation.
        QCOMPARE(v->etiquetaVerificacion->text(),
                 QString::fromUtf8("Verificación: el registro está íntegro y el estudio es el de su último "
                                   "guardado (evento 1)."));
        // One row per event: "creado", "abierto", "informe". The columns used here are 0 for the
        // number, 3 for the machine and 4 for the action.
        QCOMPARE(v->tablaEventos->model()->rowCount(), 3);
        QCOMPARE(v->tablaEventos->model()->index(2, 4).data().toString(), QStringLiteral("informe"));
        QCOMPARE(v->tablaEventos->model()->index(0, 3).data().toString(), QString::fromStdString(IdentidadDelSistema().equipo));
        v->filtroAccion->setCurrentText(QStringLiteral("abierto"));
        QCOMPARE(v->tablaEventos->model()->rowCount(), 1);
        // The filtered row keeps its number in the trail, 2, although it is now the first row. The
        // CSV checks below rely on this too, because the export writes just the visible events.
        QCOMPARE(v->tablaEventos->model()->index(0, 0).data().toString(), QStringLiteral("2"));

        const QString csv = Ruta(QStringLiteral("registro.csv"));
        b_->exportar.respuestas = {csv, Ruta(QStringLiteral("registro.pdf"))};
        QVERIFY(v->ExportaCsv());
        const QList<QByteArray> lineas = Lee(csv).split('\n');
        QCOMPARE(lineas.size(), 3);  // the titles, one event, and the empty rest after the last line end
        QVERIFY(lineas[1].startsWith("\"2\","));
        QVERIFY(lineas[1].contains("\"abierto\""));
        QVERIFY(v->ExportaPdf());
        QVERIFY(Lee(Ruta(QStringLiteral("registro.pdf"))).startsWith("%PDF"));
        QVERIFY(v->ImprimeRegistro());
        // Printing takes no answer from the export queue: the output goes to the bench's print
        // file.
        QVERIFY(Lee(b_->impresion.archivoPdf).startsWith("%PDF"));
        QVERIFY(b_->Errores().isEmpty());
        // A CSV that cannot be written: the error box names the file and the system's cause.
        const QString sinCarpeta = Ruta(QStringLiteral("no/existe/registro.csv"));
        b_->exportar.respuestas = {sinCarpeta};
        QVERIFY(!v->ExportaCsv());
        QCOMPARE(b_->Errores().size(), 1);
        QCOMPARE(b_->Errores().front(),
                 QStringLiteral("No se pudo escribir el archivo '%1': No such file or directory.").arg(sinCarpeta));
    }

    // The trail's and the signatures' PDFs on the paper every page of the
    // program takes (not the printer's own default), the lab's name from the
    // settings on them.
    void lasHojasEnPdfVanEnElPapelDeLasPaginas() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        const QString registro = Ruta(QStringLiteral("registro.pdf")), firmas = Ruta(QStringLiteral("firmas.pdf"));
        b_->exportar.respuestas = {registro, firmas};
        QVERIFY(v->ExportaPdf());
        QVERIFY(v->ExportaPdfFirmas());
        // Points are the unit of a PDF's page box, so the two sizes can be compared directly. If
        // the paper were A4, for example, the expected numbers would be 595 and 842.
        const QRectF hoja = PapelPredeterminado().rect(QPageSize::Point);
        const QRegularExpression caja(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        for (const QString& pdf : {registro, firmas}) {
            // Latin-1 turns each byte into one character, so the binary parts of the PDF can't
            // upset the search. Both sides are rounded because the file may hold fractions of a
            // point.
            const QRegularExpressionMatch m = caja.match(QString::fromLatin1(Lee(pdf)));
            QVERIFY2(m.hasMatch(), qPrintable(pdf));
            QCOMPARE(qRound(m.captured(1).toDouble()), qRound(hoja.width()));
            QCOMPARE(qRound(m.captured(2).toDouble()), qRound(hoja.height()));
        }
        QVERIFY(b_->Errores().isEmpty());
    }

    // On a full disk the CSV already there stays as it was, and the box names
    // the full folder (a tmpfs mounted for the test, so only as root).
    void unCsvEnUnDiscoLlenoConservaElAnterior() {
        const QString lleno = Ruta(QStringLiteral("lleno"));
        CarpetaLlena carpeta(lleno);
        // Without the means to mount the folder the test is skipped with the reason given, instead
        // of failing.
        if (!carpeta.Falta().isEmpty()) QSKIP(qPrintable(carpeta.Falta()));
        const QString csv = lleno + QStringLiteral("/registro.csv");
        {
            // The inner block closes this file before the disk is filled, so its 9 bytes are
            // stored while there is still room.
            QFile anterior(csv);
            QVERIFY(anterior.open(QIODevice::WriteOnly));
            QCOMPARE(anterior.write("anterior\n"), qint64(9));
        }
        QVERIFY(carpeta.Llena());
        // The study lives outside the full folder, so it and its trail can be written normally and
        // the export is the one step that meets the full disk.
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        b_->exportar.respuestas = {csv};
        QVERIFY(!v->ExportaCsv());
        QCOMPARE(Lee(csv), QByteArray("anterior\n"));
        QCOMPARE(b_->Errores().size(), 1);
        QVERIFY2(b_->Errores().front().contains(QStringLiteral("está llena")), qPrintable(b_->Errores().front()));
        // The CSV is the one file listed: the failed export also has to remove any partly written
        // file it made.
        QCOMPARE(carpeta.Archivos(), QStringList{QStringLiteral("registro.csv")});
    }

    void laVentanaDeUnEstudioSinGuardar() {
        NuevoCon(EstudioEjemplo());
        // The command is available although nothing has been saved: the viewer opens with no rows
        // and a label that says why. It goes off once the study is closed.
        QVERIFY(b_->Activo("mnuauditoria"));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        QCOMPARE(v->etiquetaVerificacion->text(), QString::fromUtf8(kEstudioSinGuardar));
        QCOMPARE(v->tablaEventos->model()->rowCount(), 0);
        principal_->VentanaEstudioActual()->close();
        QVERIFY(!b_->Activo("mnuauditoria"));
    }

    // The reason box and the viewer name a cell's condition and replicate;
    // the trail keeps the coordinates alone.
    void elMotivoYElVisorNombranLasCeldas() {
        const QString ruta = EstudioGuardado();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        Estudio& estudio = principal_->VentanaEstudioActual()->estudio();
        // The title of the column changes in the same save as one of its values, which decides
        // which title should name the cell.
        estudio.TitulosColumna[1] = "40 °C";
        estudio.PonDato(1, 2, "99.5");
        estudio.Modificado = true;
        motivo_.respuestas = {std::string("Error de transcripción")};
        ArchivoGuardar(*principal_);
        QCOMPARE(motivo_.veces, 1);
        // The cell is named with the title it has after the edit, 40 °C, although the title's own
        // change is listed first with both names.
        QCOMPARE(motivo_.cambiosMostrados, (std::vector<CambioCampo>{{"TituloColumna[1]", "CondTiemp1", "40 °C"},
                                                                     {"Dato[1,2] (40 °C, Muestra 2)", "99", "99.5"}}));
        const LecturaRegistro r = Registro(ruta);
        QVERIFY(Verifica(r, Sha(Lee(ruta))).coincide);
        // The added names are for reading only. Storing the bare coordinates keeps an entry the
        // same whatever the column is called later.
        QCOMPARE(r.eventos.back().cambios, (std::vector<CambioCampo>{{"TituloColumna[1]", "CondTiemp1", "40 °C"},
                                                                     {"Dato[1,2]", "99", "99.5"}}));

        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        QCOMPARE(v->tablaEventos->model()->rowCount(), 3);
        // Each event with the titles of its own save.
        const QString creado = v->tablaEventos->model()->index(0, 5).data().toString();
        QVERIFY2(creado.contains(QString::fromUtf8("Dato[1,2] (CondTiemp1, Muestra 2): '' → '99'")), qPrintable(creado));
        QVERIFY2(creado.contains(QString::fromUtf8("Dato[0,1] (Inicial, Muestra 1): '' → '100'")), qPrintable(creado));
        const QString guardado = v->tablaEventos->model()->index(2, 5).data().toString();
        QVERIFY2(guardado.endsWith(QString::fromUtf8("TituloColumna[1]: 'CondTiemp1' → '40 °C'; "
                                                     "Dato[1,2] (40 °C, Muestra 2): '99' → '99.5'")),
                 qPrintable(guardado));

        // The CSV: byte-order mark, then the list separator of the user's
        // locale (a point here), the cells named as on the screen.
        const QString csv = Ruta(QStringLiteral("punto.csv"));
        b_->exportar.respuestas = {csv};
        QVERIFY(v->ExportaCsv());
        const QByteArray punto = Lee(csv);
        QVERIFY(punto.startsWith("\xEF\xBB\xBF\"N.\xC2\xBA\",\"Hora local\","));
        // The literal is split after \xB0 because a hexadecimal escape takes in all the digits
        // that follow, and the C would be read as one of them.
        QVERIFY(punto.contains("; Dato[1,2] (40 \xC2\xB0" "C, Muestra 2): '99' \xE2\x86\x92 '99.5'\","));
        // Where the decimal separator is a comma, fields go by semicolons.
        VentanaAuditoria coma(ruta.toStdString(), "v", true, v->EventosVisibles(), b_->servicios, ',');
        const QString csvComa = Ruta(QStringLiteral("coma.csv"));
        b_->exportar.respuestas = {csvComa};
        QVERIFY(coma.ExportaCsv());
        const QByteArray conComa = Lee(csvComa);
        QVERIFY(conComa.startsWith("\xEF\xBB\xBF\"N.\xC2\xBA\";\"Hora local\";"));
        // Swapping the separator between closing and opening quotes turns one file exactly into
        // the other, which shows that nothing inside the fields changes.
        QCOMPARE(conComa, QByteArray(punto).replace("\",\"", "\";\""));
        QVERIFY(b_->Errores().isEmpty());
    }

    void elCuadroDelMotivoExigeUnMotivo() {
        CuadroMotivo cuadro;
        QCOMPARE(cuadro.windowTitle(), QStringLiteral("Motivo del cambio"));
        QCOMPARE(cuadro.listaMotivo->count(), 3);
        QCOMPARE(cuadro.listaMotivo->itemText(0), QString::fromUtf8("Error de transcripción"));
        // The box starts with no reason chosen, so one of the offered texts can't be accepted by
        // just pressing the button.
        QCOMPARE(cuadro.listaMotivo->currentText(), QString());
        // The box is shown and not run modally, so the test can press its buttons and look at it
        // in between.
        cuadro.show();
        cuadro.botonAceptar->click();
        // An empty reason keeps the box open and explains why; the same box can then be completed,
        // as the following lines do.
        QVERIFY(cuadro.isVisible());
        QCOMPARE(cuadro.etiquetaFalla->text(), QStringLiteral("Escriba o elija el motivo del cambio."));
        cuadro.listaMotivo->setCurrentIndex(2);
        cuadro.botonAceptar->click();
        QVERIFY(!cuadro.isVisible());
        QCOMPARE(cuadro.result(), int(QDialog::Accepted));
        QCOMPARE(cuadro.Motivo(), std::string("Dato reprocesado"));

        CuadroMotivo escrito;
        escrito.show();
        // A typed reason is accepted as well as a listed one, and the blanks around it are removed
        // before it is stored.
        escrito.listaMotivo->setEditText(QStringLiteral("  Pesada repetida  "));
        escrito.botonAceptar->click();
        QCOMPARE(escrito.Motivo(), std::string("Pesada repetida"));
        QCOMPARE(escrito.result(), int(QDialog::Accepted));
        // No more than 200 characters can be typed.
        QCOMPARE(escrito.listaMotivo->lineEdit()->maxLength(), 200);

        CuadroMotivo cancelado;
        cancelado.show();
        cancelado.botonCancelar->click();
        QCOMPARE(cancelado.result(), int(QDialog::Rejected));
    }
};

// This makes the program's main function, with the application object that windows need, and runs
// the private slots. The class is declared in a .cpp file, so the code that moc generates for
// Q_OBJECT has to be included here, after the class.
QTEST_MAIN(PruebaRegistroAuditoria)
#include "RegistroAuditoriaQtTest.moc"
