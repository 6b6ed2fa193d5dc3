// Signing a study through the real command, dialog, trail and viewer, with the
// password checked by a fake and the boxes answered by the test.
#include "app/BancoVentanas.h"
#include "audit/CadenaAuditoria.h"
#include "audit/DialogoFirma.h"
#include "audit/RegistroAuditoria.h"
#include "audit/ReglasFirma.h"
#include "audit/VentanaAuditoria.h"
#include "base/IdentidadSistema.h"
#include "base/Sha256.h"
#include "base/TemasAyuda.h"
#include "base/VerificadorClaveFalso.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/ComandosFirma.h"

#include "../audit/DialogoMotivoFalso.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A file that can't be opened reads as empty bytes, so a caller can't tell a missing file from an
// empty one.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The size is passed along with the pointer, so zero bytes inside the study count towards the
// hash.
std::string Sha(const QByteArray& bytes) { return Sha256Hex(std::string_view(bytes.constData(), bytes.size())); }

// Runs `pasos` on the signing dialog once it is up (the command waits in it).
void EnElDialogo(std::function<void(DialogoFirma&)> pasos) {
    // The timer has to be queued before the command runs: the command blocks in the modal dialog,
    // and that dialog's event loop is what fires it. EnElDialogo itself returns at once, so
    // `pasos` is moved into the timer, and whatever a test captures by reference must live until
    // the command returns.
    QTimer::singleShot(0, [pasos = std::move(pasos)] {
        auto* d = qobject_cast<DialogoFirma*>(QApplication::activeModalWidget());
        QVERIFY2(d != nullptr, "el diálogo de firma no se abrió");
        pasos(*d);
        // A dialog left open would keep the command waiting for good. A failed check inside
        // `pasos` returns from `pasos` alone, so this line still runs after it.
        if (d->isVisible()) d->reject();
    });
}

// Fills in the whole form again and presses Firmar. The click is handled before click() returns,
// so the caller can check the dialog's visibility and message right after.
void Intenta(DialogoFirma& d, const char* significado, const char* clave, const char* comentario = "") {
    d.listaSignificado->setCurrentText(QString::fromUtf8(significado));
    d.campoComentario->setText(QString::fromUtf8(comentario));
    d.campoClave->setText(QString::fromUtf8(clave));
    d.botonFirmar->click();
}

}  // namespace

// Each test starts from a study that init has saved and reopened, with its trail switched on. The
// tests drive the real window through principal_, then judge the result mostly from the files on
// disk and the status text.
class PruebaComandosFirma : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    // Handed to registro_ when that is built; CambiaYGuarda loads the answer just before the save
    // that asks for it.
    DialogoMotivoFalso motivo_;
    VerificadorClaveFalso verificador_;
    // The services in b_ hold a raw pointer to this object, so it has to outlive b_; cleanup
    // resets them in that order.
    std::unique_ptr<RegistroAuditoria> registro_;
    // Borrowed from b_, which owns the window.
    VentanaPrincipal* principal_ = nullptr;
    // Path of the study on disk; its trail lies beside it under the same name plus ".auditoria".
    QString ruta_;

    QString Ruta(const QString& nombre) const { return QDir(b_->carpeta.path()).filePath(nombre); }

    // Reads the trail from disk on each call, so a test sees what was really written, with the
    // chain checked by the same SHA-256 function the tests use.
    LecturaRegistro Registro() const {
        const QByteArray bytes = Lee(ruta_ + QStringLiteral(".auditoria"));
        return LeeRegistro(std::string_view(bytes.constData(), bytes.size()), Sha256Hex);
    }

    // Keeps the trail's order, so front() is the earliest match. The matches are copied because
    // the reading they come from is gone once the loop ends.
    std::vector<EventoAuditoria> EventosDe(const char* accion) const {
        std::vector<EventoAuditoria> eventos;
        for (const EventoAuditoria& e : Registro().eventos)
            if (e.accion == accion) eventos.push_back(e);
        return eventos;
    }

    // The worked example saved as a new study, then opened again.
    void AbreGuardado() {
        ruta_ = Ruta(QStringLiteral("ejemplo.w06"));
        principal_->CreaVentanaEstudio(EstudioEjemplo());
        principal_->AplicaEvento(EventoComandos::Nuevo);
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        // The answer to the save dialog must be waiting before ArchivoGuardar asks where to put
        // the new study.
        b_->dialogosArchivo.respuestasGuardar.push_back(ruta_);
        ArchivoGuardar(*principal_);
        // Closed first, so that the current study afterwards is the one loaded from the file and
        // not the one built in memory.
        principal_->VentanaEstudioActual()->close();
        QVERIFY(AbreArchivoEstudio(*principal_, ruta_));
    }

    // Changes a value and saves it with a reason.
    void CambiaYGuarda(const char* valor) {
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        // The value goes straight into the study, past the grid, so the modified flag and the
        // status have to be set by hand below.
        principal_->VentanaEstudioActual()->estudio().PonDato(1, 2, valor);
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        principal_->PonEstado(QStringLiteral("Modificado"));
        // Unsaved changes must already have switched the sign command off, before the save brings
        // it back.
        QVERIFY(!b_->Activo("mnufirmar"));
        motivo_.respuestas = {std::string("Dato reprocesado")};
        ArchivoGuardar(*principal_);
        QVERIFY(b_->Errores().isEmpty());
    }

private slots:
    void init() {
        // Fresh fakes for each test, so neither queued answers nor the list of users asked about
        // carry over from the one before.
        motivo_ = DialogoMotivoFalso();
        verificador_ = VerificadorClaveFalso();
        b_ = std::make_unique<BancoVentanas>();
        // Needs the message boxes of b_, so the bench comes first; both services are then in place
        // before the window is shown. The first argument switches the trail on.
        registro_ = std::make_unique<RegistroAuditoria>(true, b_->cuadros, motivo_, [] { return nullptr; });
        b_->servicios.auditoria = registro_.get();
        b_->servicios.verificadorClave = &verificador_;
        QVERIFY(b_->Muestra(QSize(1200, 800)));
        principal_ = b_->principal.get();
        AbreGuardado();
    }
    void cleanup() {
        principal_ = nullptr;
        b_.reset();
        registro_.reset();
    }

    // Follows one study through signing, changing, signing again, viewing and exporting. The count
    // of signature events goes from 1, through a save that leaves it at 1, to 2.
    void firmarDejaUnEventoUnidoALosBytesDelEstudio() {
        QVERIFY(b_->Activo("mnufirmar"));
        QCOMPARE(principal_->TextoFirmas(), QString());
        const IdentidadSistema yo = IdentidadDelSistema();
        EnElDialogo([&](DialogoFirma& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Firmar estudio"));
            QCOMPARE(PaginaTema(d.property("ayuda").toInt()), std::string("firmar.html"));  // F1
            QCOMPARE(d.campoUsuario->text(), QString::fromStdString(yo.usuario));
            QVERIFY(d.campoUsuario->isReadOnly());
            QVERIFY(d.campoNombre->isReadOnly());
            QCOMPARE(d.listaSignificado->count(), 3);
            QCOMPARE(d.campoClave->echoMode(), QLineEdit::Password);
            Intenta(d, "Elaborado por", "clave-buena", "lote 24-117");
            QVERIFY(!d.isVisible());
            // The password is wiped from the field once the signature is accepted.
            QCOMPARE(d.campoClave->text(), QString());
        });
        // Goes through the menu action, and returns after the dialog has closed, so the checks in
        // the steps above have run by the next line.
        principal_->Accion(QStringLiteral("mnufirmar"))->trigger();
        QVERIFY(b_->Errores().isEmpty());
        QCOMPARE(verificador_.usuarios, std::vector<std::string>{yo.usuario});
        const auto firmados = EventosDe(kAccionFirmado);
        QCOMPARE(firmados.size(), std::size_t{1});
        const EventoAuditoria& e = firmados.front();
        QCOMPARE(e.usuario, yo.usuario);
        // The signature is tied to the file's exact bytes: the hash in the event must equal that
        // of the study as it lies on disk after signing.
        QCOMPARE(e.estudioSha256, Sha(Lee(ruta_)));
        QCOMPARE(Detalle(e, "significado"), std::string("Elaborado por"));
        QCOMPARE(Detalle(e, "comentario"), std::string("lote 24-117"));
        QVERIFY(!e.utc.empty() && !e.local.empty());
        QVERIFY(!Lee(ruta_ + ".auditoria").contains("clave-buena"));
        QVERIFY(Registro().integro);
        // An account may have no full name; the status line then shows the user name instead.
        const QString nombre = QString::fromStdString(yo.nombreCompleto.empty() ? yo.usuario : yo.nombreCompleto);
        QVERIFY2(principal_->TextoFirmas().startsWith(QStringLiteral("Firmado: Elaborado por ") + nombre + ", "),
                 qPrintable(principal_->TextoFirmas()));
        QVERIFY(!principal_->TextoFirmas().contains(QStringLiteral("no vigente")));

        // Changed and saved: the signature stays in the trail, no longer in force.
        CambiaYGuarda("99.5");
        QVERIFY(b_->Activo("mnufirmar"));
        QVERIFY(principal_->TextoFirmas().endsWith(QString::fromUtf8(kFirmaNoVigente)));
        QCOMPARE(EventosDe(kAccionFirmado).size(), std::size_t{1});

        // Signed again: in force again; the viewer lists both on top.
        EnElDialogo([](DialogoFirma& d) { Intenta(d, "Elaborado por", "clave-buena"); });
        FirmaEstudioAbierto(*principal_);
        QCOMPARE(EventosDe(kAccionFirmado).size(), std::size_t{2});
        QVERIFY(!principal_->TextoFirmas().contains(QStringLiteral("no vigente")));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        QCOMPARE(v->tablaFirmas->rowCount(), 2);
        // Rows follow the order of signing: row 0 holds the signature on the bytes before the
        // change, row 1 the one on the current bytes. Column 4 is the state and column 5 the
        // comment.
        QCOMPARE(v->tablaFirmas->item(0, 4)->text(), QString::fromUtf8(kFirmaNoVigente));
        QCOMPARE(v->tablaFirmas->item(1, 4)->text(), QStringLiteral("vigente"));
        QCOMPARE(v->tablaFirmas->item(0, 5)->text(), QStringLiteral("lote 24-117"));
        QVERIFY(v->etiquetaFirmas->text().contains(QStringLiteral("alguna no vigente")));
        const QString pdf = Ruta(QStringLiteral("firmas.pdf"));
        b_->exportar.respuestas = {pdf};
        QVERIFY(v->ExportaPdfFirmas());
        QVERIFY(Lee(pdf).startsWith("%PDF"));
        QVERIFY(v->ImprimeHojaDeFirmas());
        QVERIFY(Lee(b_->impresion.archivoPdf).startsWith("%PDF"));
        QVERIFY(b_->Errores().isEmpty());
        // Printing and exporting are recorded; the signatures stay in force.
        QCOMPARE(EventosDe(kAccionExportado).size(), std::size_t{1});
        QCOMPARE(Detalle(EventosDe(kAccionExportado).front(), "página"), std::string("Hoja de firmas"));
        // The export has added to the trail since the last signature, so the text is worked out
        // again here: a later event of that kind must not put a signature out of force.
        MuestraFirmas(*principal_);
        QVERIFY(!principal_->TextoFirmas().contains(QStringLiteral("no vigente")));
    }

    // A trail whose chain breaks under the signature, or a study changed
    // outside the program: the status line, the viewer and its sheet call
    // the signature not verifiable, never in force.
    void sobreUnRegistroQueNoCoincideLaFirmaNoEsVerificable() {
        EnElDialogo([](DialogoFirma& d) { Intenta(d, "Elaborado por", "clave-buena"); });
        FirmaEstudioAbierto(*principal_);
        QCOMPARE(EventosDe(kAccionFirmado).size(), std::size_t{1});
        const QByteArray registro = Lee(ruta_ + ".auditoria");
        const QByteArray estudio = Lee(ruta_);
        QByteArray cadenaRota = registro;
        // The 10 bytes replaced are the key, colon and opening quote, so an X lands at the start
        // of the first "equipo" value: "PC1" would become "XPC1". The line keeps its form and just
        // its content stops matching the chain.
        cadenaRota.replace(cadenaRota.indexOf("\"equipo\":\""), 10, "\"equipo\":\"X");
        QByteArray estudioCambiado = estudio;
        estudioCambiado.append("x");
        // Each case spoils one file and leaves the other as signed, so either mismatch alone must
        // be enough.
        const struct {
            const char* nombre;
            QByteArray registro, estudio;
        } casos[] = {{"cadena rota", cadenaRota, estudio}, {"estudio cambiado fuera", registro, estudioCambiado}};
        auto escribe = [](const QString& ruta, const QByteArray& bytes) {
            // The file closes when the lambda ends, so the bytes are on disk before anything reads
            // them back.
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        for (const auto& c : casos) {
            // Both files are written on each pass, which also undoes the damage of the case
            // before.
            escribe(ruta_ + ".auditoria", c.registro);
            escribe(ruta_, c.estudio);
            MuestraFirmas(*principal_);
            QVERIFY2(principal_->TextoFirmas().endsWith(QString::fromUtf8(kFirmaNoVerificable)),
                     qPrintable(principal_->TextoFirmas()));
            VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
            QVERIFY(v != nullptr);
            QCOMPARE(v->tablaFirmas->item(0, 4)->text(), QString::fromUtf8(kFirmaNoVerificable));
            QCOMPARE(v->etiquetaFirmas->text(),
                     QString::fromUtf8("Firmas (no verificables: el registro de auditoría no coincide):"));
            // Closed so that the next case doesn't meet a viewer filled from this one's files.
            v->close();
        }
        // Put back as signed: in force again.
        escribe(ruta_ + ".auditoria", registro);
        escribe(ruta_, estudio);
        MuestraFirmas(*principal_);
        QVERIFY(!principal_->TextoFirmas().contains(QStringLiteral("no vigente")));
        QVERIFY(!principal_->TextoFirmas().contains(QStringLiteral("no verificable")));
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        QCOMPARE(v->tablaFirmas->item(0, 4)->text(), QStringLiteral("vigente"));
        QCOMPARE(v->etiquetaFirmas->text(), QStringLiteral("Firmas (todas vigentes):"));
    }

    // All three attempts happen in one dialog: the message counts 2 left, then 1, and the third
    // refusal closes it with Agotado() set.
    void tresContrasenasRechazadasCierranElDialogoYQuedanAnotadas() {
        EnElDialogo([](DialogoFirma& d) {
            Intenta(d, "Revisado por", "mala-1");
            QVERIFY(d.isVisible());
            QCOMPARE(d.etiquetaMensaje->text(),
                     QString::fromUtf8("La contraseña no se aceptó: contraseña incorrecta. Quedan 2 intentos."));
            Intenta(d, "Revisado por", "mala-2");
            QVERIFY(d.etiquetaMensaje->text().endsWith(QStringLiteral("Quedan 1 intento.")));
            Intenta(d, "Revisado por", "mala-3");
            QVERIFY(!d.isVisible());
            QVERIFY(d.Agotado());
        });
        FirmaEstudioAbierto(*principal_);
        QCOMPARE(b_->Errores(),
                 QStringList{QString::fromUtf8("La contraseña no se aceptó 3 veces: el estudio no se firmó.")});
        // Each refusal leaves its own event, with the cause and the meaning that was asked for.
        const auto fallidas = EventosDe(kAccionFirmaFallida);
        QCOMPARE(fallidas.size(), std::size_t{3});
        for (const EventoAuditoria& e : fallidas) {
            QCOMPARE(e.usuario, IdentidadDelSistema().usuario);
            QCOMPARE(e.equipo, IdentidadDelSistema().equipo);
            QCOMPARE(Detalle(e, "causa"), std::string("contraseña incorrecta"));
            QCOMPARE(Detalle(e, "significado"), std::string("Revisado por"));
        }
        QVERIFY(EventosDe(kAccionFirmado).empty());
        // The shared prefix covers all three passwords tried.
        QVERIFY(!Lee(ruta_ + ".auditoria").contains("mala-"));
        QCOMPARE(principal_->TextoFirmas(), QString());
        // Refused attempts are no signatures: the viewer says there are none.
        VentanaAuditoria* v = RegistroDeAuditoria(*principal_);
        QVERIFY(v != nullptr);
        QCOMPARE(v->etiquetaFirmas->text(), QString::fromUtf8(kSinFirmas));
        // Without signatures the viewer has no table at all, so the pointer must be checked before
        // use.
        QVERIFY(v->tablaFirmas == nullptr);
    }

    void lasReglasRechazanSinPedirLaContrasena() {
        EnElDialogo([](DialogoFirma& d) { Intenta(d, "Elaborado por", "clave-buena"); });
        FirmaEstudioAbierto(*principal_);
        EnElDialogo([](DialogoFirma& d) {
            // Approval needs a signature in force from another user, and the one on this study is
            // the same user's.
            Intenta(d, "Aprobado por", "clave-buena");
            QVERIFY(d.isVisible());
            QVERIFY(d.etiquetaMensaje->text().contains(QStringLiteral("vigente de otro usuario")));
            Intenta(d, "Elaborado por", "clave-buena");
            QVERIFY(d.isVisible());
            QVERIFY(d.etiquetaMensaje->text().contains(QString::fromUtf8("ya firmó esta versión")));
            d.campoComentario->setText(QString(201, QLatin1Char('x')));
            QCOMPARE(d.campoComentario->text().size(), 200);  // the field takes no more
        });
        FirmaEstudioAbierto(*principal_);
        // The single question to the verifier is from the first signature: both later attempts
        // carried a good password but were stopped by the rules before it was checked.
        QCOMPARE(verificador_.usuarios.size(), std::size_t{1});
        QCOMPARE(EventosDe(kAccionFirmado).size(), std::size_t{1});
        // A refusal by the rules is not recorded as a failed signature.
        QVERIFY(EventosDe(kAccionFirmaFallida).empty());
    }

    // The rules are checked against the trail as it is when Firmar is
    // pressed: a signature made meanwhile by the same user through another
    // instance counts, for the same meaning and for any other.
    void lasReglasVenLasFirmasHechasMientrasElDialogoEstabaAbierto_data() {
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("pedida");
        QTest::addColumn<QString>("rechazo");
        QTest::newRow("el mismo significado") << "Elaborado por" << "Elaborado por" << "ya firmó esta versión";
        QTest::newRow("aprobó y luego elabora")
            << "Aprobado por" << "Elaborado por" << "cada persona firma con un solo significado";
    }
    void lasReglasVenLasFirmasHechasMientrasElDialogoEstabaAbierto() {
        QFETCH(QString, otra);
        QFETCH(QString, pedida);
        QFETCH(QString, rechazo);
        const std::string ruta = ruta_.toStdString();
        // Nothing changes the study during the test, so the other instance signs the same bytes
        // the dialog is about to sign.
        const std::string sha = Sha(Lee(ruta_));
        QString mensaje;
        EnElDialogo([&](DialogoFirma& d) {
            DialogoMotivoFalso otroMotivo;
            // A second trail object over the same file stands in for another running instance, and
            // writes its signature after the dialog has opened but before Firmar is pressed.
            RegistroAuditoria otraInstancia(true, b_->cuadros, otroMotivo, [] { return nullptr; });
            QVERIFY(otraInstancia.RegistraFirma(ruta, kAccionFirmado, DetallesFirma(otra.toStdString(), ""), sha));
            Intenta(d, pedida.toUtf8().constData(), "clave-buena");
            QVERIFY(d.isVisible());
            // Copied out because the dialog is gone when the command returns. If a check above
            // fails first, this stays empty and the comparison after the command fails too.
            mensaje = d.etiquetaMensaje->text();
        });
        FirmaEstudioAbierto(*principal_);
        QVERIFY2(mensaje.contains(rechazo), qPrintable(mensaje));
        QVERIFY(verificador_.usuarios.empty());
        // The one signature is the other instance's.
        QCOMPARE(EventosDe(kAccionFirmado).size(), std::size_t{1});
    }

    void sinGuardarOCambiadoEnElDiscoNoSeFirma() {
        // Unsaved changes: the command is off, and refuses if reached anyway.
        principal_->VentanaEstudioActual()->estudio().Modificado = true;
        principal_->PonEstado(QStringLiteral("Modificado"));
        QVERIFY(!b_->Activo("mnufirmar"));
        FirmaEstudioAbierto(*principal_);
        QCOMPARE(b_->Errores(), QStringList{QStringLiteral("Guarde el estudio antes de firmarlo.")});
        // Cleared so that the next refusal comes from the file on disk and not from unsaved
        // changes.
        principal_->VentanaEstudioActual()->estudio().Modificado = false;
        // Another program wrote the file since it was opened.
        {
            // The inner block closes the file, so the extra byte is written out before the command
            // looks at it.
            QFile f(ruta_);
            QVERIFY(f.open(QIODevice::Append));
            f.write("x");
        }
        FirmaEstudioAbierto(*principal_);
        // The list of errors builds up over the test: one for the unsaved study and one for the
        // changed file.
        QCOMPARE(b_->Errores().size(), 2);
        QVERIFY(b_->Errores().last().contains(QString::fromUtf8("cambió en el disco")));
        QVERIFY(verificador_.usuarios.empty());
        QVERIFY(EventosDe(kAccionFirmado).empty());
    }

    void sinRegistroActivoNoSeFirma() {
        // The study was opened with the trail on; from here it is off. The assignment destroys the
        // earlier object, so the service pointer must be set again before the command runs.
        registro_ = std::make_unique<RegistroAuditoria>(false, b_->cuadros, motivo_, [] { return nullptr; });
        b_->servicios.auditoria = registro_.get();
        FirmaEstudioAbierto(*principal_);
        QCOMPARE(b_->Errores(),
                 QStringList{QString::fromUtf8("El registro de auditoría está desactivado: el estudio no se puede "
                                               "firmar.")});
    }
};

QTEST_MAIN(PruebaComandosFirma)
#include "ComandosFirmaQtTest.moc"
