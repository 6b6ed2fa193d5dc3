// The recovery copy of unsaved work, with the real main window and study
// window: written while the study is modified, removed once it is saved or
// closed without saving, and offered back at the next start.
#include "app/BancoVentanas.h"

#include "capture/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/CopiaRecuperacion.h"
#include "studyfile/RecuperacionEstudio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QtTest>

#include "ArchivosDePrueba.h"

#include <memory>

class PruebaRecuperacion : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    std::unique_ptr<RecuperacionEstudio> r_;
    QString carpeta_;

    // A study window made from `estudio`, with unsaved changes.
    VentanaEstudio* Modificado(Estudio estudio) {
        VentanaEstudio* f = b_->principal->CreaVentanaEstudio(std::move(estudio));
        b_->principal->AplicaEvento(EventoComandos::Nuevo);
        b_->principal->AplicaEvento(EventoComandos::RejillaEntrada);
        f->estudio().Modificado = true;
        b_->principal->PonEstado("Modificado");
        return f;
    }

    QStringList Copias() const {
        return QDir(carpeta_).entryList({QStringLiteral("*.recuperacion")}, QDir::Files);
    }

    // A copy left by a run that is gone: no lock held on it.
    QString Dejada(const QString& nombre, const std::string& texto) {
        QDir().mkpath(carpeta_);
        const QString ruta = QDir(carpeta_).filePath(nombre);
        Escribe(ruta, QByteArray::fromStdString(texto));
        return ruta;
    }

    static CopiaRecuperacion Incompleta() {
        CopiaRecuperacion copia;
        copia.estudio = EstudioEjemplo();
        copia.estudio.PonDato(2, 3, "");
        copia.estudio.Metodo = "Método a medias";
        copia.estudio.NombreArchivo = "/lab/lote 7.w06";
        copia.guardada = "15/12/2026 18:40:12";
        copia.huella = HuellaArchivo{10, 20, "ab"};
        return copia;
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        QVERIFY(b_->Muestra(QSize(1000, 700)));
        carpeta_ = QDir(b_->carpeta.path()).filePath(QStringLiteral("recuperacion"));
        r_ = std::make_unique<RecuperacionEstudio>(*b_->principal, carpeta_);
        connect(b_->principal.get(), &VentanaPrincipal::EstadoPuesto, r_.get(), &RecuperacionEstudio::EstudioCambia);
    }
    void cleanup() {
        r_.reset();
        b_.reset();
    }

    // A change gets its copy within the interval, whole; saving removes it.
    void CopiaMientrasHayCambiosYSeBorraAlGuardar() {
        Estudio e = EstudioEjemplo();
        e.PonDato(1, 2, "");  // incomplete work is kept too
        VentanaEstudio* f = Modificado(e);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(r_->ArchivoCopia()), 2 * RecuperacionEstudio::kIntervaloMs + 1000);
        const QByteArray texto = Contenido(r_->ArchivoCopia());
        const auto copia = LeeCopiaRecuperacion(std::string_view(texto.constData(), texto.size()));
        QVERIFY(copia);
        QVERIFY(copia->estudio == f->estudio());
        QVERIFY(QFile::exists(r_->ArchivoCopia() + ".bloqueo"));

        f->estudio().PonDato(0, 3, "777");
        r_->Actualiza();
        QVERIFY(Contenido(r_->ArchivoCopia()).contains("777"));

        f->estudio().PonDato(1, 2, "99");
        b_->dialogosArchivo.respuestasGuardar = {QDir(b_->carpeta.path()).filePath("e.w06")};
        b_->principal->Ejecuta(Comando::Guardar);
        QVERIFY(!f->estudio().Modificado);
        QVERIFY(Copias().isEmpty());
        QVERIFY(!QFile::exists(r_->ArchivoCopia() + ".bloqueo"));
    }

    // No to the close question removes the copy; a study never changed has none.
    void NoAlCerrarBorraLaCopia() {
        VentanaEstudio* f = Modificado(EstudioEjemplo());
        r_->Actualiza();
        QCOMPARE(Copias().size(), 1);
        b_->cuadros.respuestas = {false};
        QVERIFY(f->close());
        QVERIFY(Copias().isEmpty());
        r_->Actualiza();
        QVERIFY(Copias().isEmpty());
    }

    // Sí opens the copy as a modified study under its own name, with its
    // fingerprint; the copy left behind goes, this run keeps its own.
    void SiRecuperaElEstudio() {
        const CopiaRecuperacion copia = Incompleta();
        const QString dejada = Dejada("estudio-1-1.recuperacion", EscribeCopiaRecuperacion(copia));
        b_->cuadros.respuestas = {true};
        r_->OfreceCopias();
        QCOMPARE(b_->cuadros.TextosPreguntas(),
                 std::vector<std::string>{"Se encontró un estudio sin guardar de 15/12/2026 18:40:12 (/lab/lote "
                                          "7.w06). ¿Recuperarlo?"});
        VentanaEstudio* f = b_->principal->VentanaEstudioActual();
        QVERIFY(f != nullptr);
        Estudio esperado = copia.estudio;
        esperado.Modificado = true;
        QVERIFY(f->estudio() == esperado);
        QCOMPARE(f->windowTitle(), QStringLiteral("/lab/lote 7.w06"));
        QCOMPARE(f->Huella(), copia.huella);
        QCOMPARE(b_->principal->TextoEstado(), QStringLiteral("Modificado"));
        QCOMPARE(b_->dialogosArchivo.NombreGuardar(), QStringLiteral("/lab/lote 7.w06"));
        QVERIFY(!QFile::exists(dejada));
        QCOMPARE(Copias(), QStringList{QFileInfo(r_->ArchivoCopia()).fileName()});
    }

    // No deletes the copy; a damaged copy is reported and kept aside; the
    // copy of a run still going (its lock held) is not offered.
    void NoDanadaYEnUso() {
        const QString no = Dejada("estudio-1-1.recuperacion", EscribeCopiaRecuperacion(Incompleta()));
        const QString danada = Dejada("estudio-2-2.recuperacion", "{\"formato\": \"estabilidad-recuperacion\"");
        const QString enUso = Dejada("estudio-3-3.recuperacion", EscribeCopiaRecuperacion(Incompleta()));
        QLockFile bloqueo(enUso + ".bloqueo");
        QVERIFY(bloqueo.tryLock(0));
        b_->cuadros.respuestas = {false};
        r_->OfreceCopias();
        QCOMPARE(b_->cuadros.Preguntas(), 1);
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"La copia de recuperación '" + danada.toStdString() +
                                          "' está dañada y no se puede recuperar; se dejó aparte como '" +
                                          danada.toStdString() + ".danada'."});
        QVERIFY(!QFile::exists(no));
        QVERIFY(QFile::exists(danada + ".danada"));
        QVERIFY(QFile::exists(enUso));
        QCOMPARE(b_->principal->VentanaEstudioActual(), nullptr);
    }

    // While a study window is open nothing is offered.
    void ConEstudioAbiertoNoOfrece() {
        const QString dejada = Dejada("estudio-1-1.recuperacion", EscribeCopiaRecuperacion(Incompleta()));
        Modificado(EstudioEjemplo());
        r_->OfreceCopias();
        QCOMPARE(b_->cuadros.Preguntas(), 0);
        QVERIFY(QFile::exists(dejada));
    }
};

QTEST_MAIN(PruebaRecuperacion)
#include "RecuperacionEstudioQtTest.moc"
