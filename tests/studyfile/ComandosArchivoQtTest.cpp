// Abrir..., Guardar and Guardar como... from the main window, with file
// dialogs and boxes answered by the test.
#include "app/BancoVentanas.h"

#include "audit/BloqueoArchivo.h"
#include "audit/CadenaAuditoria.h"
#include "audit/DialogoMotivo.h"
#include "audit/RegistroAuditoria.h"
#include "base/GuardadoSeguro.h"
#include "base/Sha256.h"
#include "capture/Servicios.h"
#include "base/SistemaArchivos.h"
#include "capture/VentanaEstudio.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/PreguntasAbrir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "ArchivosDePrueba.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A results window over the study of the current window.
void AbreResultadosDe(VentanaPrincipal& principal) {
    principal.AplicaEvento(EventoComandos::UltimaCelda);
    principal.Ejecuta(Comando::IntervaloConfianza);
}

Estudio EstudioLleno(int k, int n) {
    Estudio e;
    e.Metodo = "Valoración ácido ñ";
    e.Analista = "Analista " + std::to_string(k);
    e.Fecha = "31/12/1999";
    // Written as typed and read back to the same count (the field holds two characters).
    e.Condiciones = k < 10 ? " " + std::to_string(k) : std::to_string(k);
    e.Replicas = std::to_string(n);
    e.AceptaReplicaciones();
    e.TitulosColumna[1] = "Mes uno";
    e.PonTituloMuestra(n, "Última");
    for (int c = 0; c <= k; ++c)
        for (int r = 1; r <= n; ++r)
            e.PonDato(c, r, std::to_string(100 + c) + "." + std::to_string(r));
    return e;
}

// The platform's files, but the process dies (SIGKILL, as at a crash or a
// power cut) when it would cut the file it is writing in place: the new bytes
// are already over the old ones, the old tail still after them.
class SistemaQueMuere final : public SistemaArchivos {
public:
    Tipo TipoDe(const Ruta& r) override { return real_.TipoDe(r); }
    Ruta Destino(const Ruta& r) override { return real_.Destino(r); }
    bool RenombrarConserva(const Ruta& r) override { return real_.RenombrarConserva(r); }
    bool Lee(const Ruta& r, std::string& b, FalloSistema& f) override { return real_.Lee(r, b, f); }
    bool CreaJunto(const Ruta& j, Ruta& c, Manejador& m, FalloSistema& f) override {
        return real_.CreaJunto(j, c, m, f);
    }
    std::vector<Ruta> HechosJunto(const Ruta& j) override { return real_.HechosJunto(j); }
    std::optional<std::filesystem::file_time_type> Modificado(const Ruta& r) override { return real_.Modificado(r); }
    bool Crea(const Ruta& r, Manejador& m, FalloSistema& f) override { return real_.Crea(r, m, f); }
    bool AbreExistente(const Ruta& r, Manejador& m, FalloSistema& f) override { return real_.AbreExistente(r, m, f); }
    bool Escribe(Manejador m, std::string_view b, FalloSistema& f) override { return real_.Escribe(m, b, f); }
    bool Trunca(Manejador, std::uint64_t, FalloSistema&) override {
        ::raise(SIGKILL);
        return false;
    }
    bool Sincroniza(Manejador m, FalloSistema& f) override { return real_.Sincroniza(m, f); }
    bool Cierra(Manejador m, FalloSistema& f) override { return real_.Cierra(m, f); }
    bool Renombra(const Ruta& de, const Ruta& a, FalloSistema& f) override { return real_.Renombra(de, a, f); }
    bool Borra(const Ruta& r, FalloSistema& f) override { return real_.Borra(r, f); }
    bool SincronizaCarpeta(const Ruta& c, FalloSistema& f) override { return real_.SincronizaCarpeta(c, f); }
    std::uint64_t EspacioLibre(const Ruta& c) override { return real_.EspacioLibre(c); }
    bool SoloAnade(const Ruta& c) override { return real_.SoloAnade(c); }

private:
    SistemaArchivos& real_ = SistemaArchivosDelSistema();
};

// A reason box that is answered after a colleague saved the same study
// while it was open (`alPedir`, the first time only).
class MotivoMientrasOtroGuarda final : public DialogoMotivo {
public:
    std::function<void()> alPedir;
    int veces = 0;
    std::optional<std::string> Pide(QWidget*, const std::vector<CambioCampo>&) override {
        if (veces++ == 0 && alPedir) alPedir();
        return std::string("Corrección del lote");
    }
};

}  // namespace

class PruebaComandosArchivo : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    VentanaPrincipal* principal_ = nullptr;

    QString Ruta(const QString& nombre) const { return QDir(b_->carpeta.path()).filePath(nombre); }
    int Hijas() const { return static_cast<int>(principal_->AreaHijas()->subWindowList().size()); }

    // Nuevo with a study given whole, then the grid entered (which makes the
    // save commands available) and a change typed.
    VentanaEstudio* NuevoCon(Estudio estudio) {
        VentanaEstudio* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Nuevo);
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->PonEstado("Modificado");
        f->estudio().Modificado = true;
        return f;
    }

    // The study at `ruta` opened, and cell (c, r) typed over with `valor`;
    // nothing when it does not open.
    VentanaEstudio* AbreYCambia(const QString& ruta, int c, int r, const char* valor) {
        if (!AbreArchivoEstudio(*principal_, ruta)) return nullptr;
        VentanaEstudio* ventana = principal_->VentanaEstudioActual();
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        ventana->estudio().PonDato(c, r, valor);
        ventana->estudio().Modificado = true;
        principal_->PonEstado("Modificado");
        return ventana;
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        QVERIFY(b_->Muestra(QSize(1200, 800)));
        principal_ = b_->principal.get();
    }
    void cleanup() {
        // The cursor is back to normal whatever the command did.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        principal_ = nullptr;
        b_.reset();
    }

    void guardarCerrarYAbrir_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("n");
        QTest::newRow("3 x 3") << 3 << 3;
        QTest::newRow("10 x 10") << 10 << 10;
    }
    void guardarCerrarYAbrir() {
        QFETCH(int, k);
        QFETCH(int, n);
        const Estudio original = EstudioLleno(k, n);
        VentanaEstudio* f = NuevoCon(original);
        const QString ruta = Ruta("estudio.w06");

        b_->dialogosArchivo.respuestasGuardar = {ruta};
        principal_->Ejecuta(Comando::GuardarComo);
        QCOMPARE(b_->dialogosArchivo.propuestosGuardar, QStringList{"Nuevo"});
        QCOMPARE(Contenido(ruta), QByteArray::fromStdString(EscribeArchivoEstudio(original)));
        QCOMPARE(principal_->TextoEstado(), QString());
        QCOMPARE(f->windowTitle(), ruta);
        QCOMPARE(QString::fromStdString(f->estudio().NombreArchivo), ruta);
        QVERIFY(!f->estudio().Modificado);
        QVERIFY(b_->cuadros.mostrados.empty());

        // Closing asks nothing: the study has no unsaved changes.
        QVERIFY(f->close());
        QCOMPARE(b_->cuadros.Preguntas(), 0);
        QCOMPARE(Hijas(), 0);
        const QString estadoAntes = principal_->TextoEstado();

        b_->dialogosArchivo.respuestasAbrir = {ruta};
        principal_->Ejecuta(Comando::Abrir);
        VentanaEstudio* abierta = principal_->VentanaEstudioActual();
        QVERIFY(abierta);
        QCOMPARE(Hijas(), 1);
        Estudio esperado = original;
        esperado.NombreArchivo = ruta.toStdString();
        esperado.Modificado = false;
        QVERIFY(abierta->estudio() == esperado);
        QCOMPARE(abierta->windowTitle(), ruta);
        QCOMPARE(b_->dialogosArchivo.NombreGuardar(), ruta);
        QCOMPARE(principal_->TextoEstado(), estadoAntes);
        // The grid shows what was read.
        auto* rejilla = abierta->findChild<QTableWidget*>("stgdatos");
        QVERIFY(rejilla);
        QCOMPARE(rejilla->columnCount(), k + 2);
        QCOMPARE(rejilla->rowCount(), n + 1);
        QCOMPARE(rejilla->item(0, 2)->text(), QStringLiteral("Mes uno"));
        QCOMPARE(rejilla->item(n, 0)->text(), QStringLiteral("Última"));
        QCOMPARE(rejilla->item(n, k + 1)->text(), QString::fromStdString(original.Dato(k, n)));
        // The column Abrir.
        const auto& estado = principal_->EstadoActual();
        QVERIFY(!Disponible(estado, Comando::Nuevo));
        QVERIFY(!Disponible(estado, Comando::Abrir));
        QVERIFY(Disponible(estado, Comando::Cerrar));
        QVERIFY(Disponible(estado, Comando::Lasser));
        QVERIFY(Disponible(estado, Comando::IntervaloConfianza));
        QVERIFY(Disponible(estado, Comando::Informe));
        QVERIFY(Disponible(estado, Comando::TDunnett));
        QVERIFY(Disponible(estado, Comando::Mosaico));
        QVERIFY(b_->cuadros.mostrados.empty());
    }

    // Guardar on a new study asks for a name once; later it writes without
    // asking.
    void guardarNuevoPideNombreUnaVez() {
        VentanaEstudio* f = NuevoCon(EstudioLleno(2, 2));
        const QString ruta = Ruta("uno.w06");
        b_->dialogosArchivo.respuestasGuardar = {ruta};
        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->dialogosArchivo.propuestosGuardar, QStringList{"Nuevo"});
        QCOMPARE(QString::fromStdString(f->estudio().NombreArchivo), ruta);
        QCOMPARE(Contenido(ruta), QByteArray::fromStdString(EscribeArchivoEstudio(f->estudio())));

        f->estudio().PonDato(1, 1, "55.5");
        principal_->PonEstado("Modificado");
        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->dialogosArchivo.propuestosGuardar.size(), 1);
        QVERIFY(Contenido(ruta).contains("55.5\r\n"));
        QCOMPARE(principal_->TextoEstado(), QString());
        QCOMPARE(f->windowTitle(), ruta);
    }

    // Guardar como... proposes the last name of the run; a cancel changes
    // nothing.
    void guardarComoCancelado() {
        VentanaEstudio* f = NuevoCon(EstudioLleno(2, 2));
        b_->dialogosArchivo.PonNombreGuardar(Ruta("anterior.w06"));
        principal_->Ejecuta(Comando::GuardarComo);
        QCOMPARE(b_->dialogosArchivo.propuestosGuardar, QStringList{Ruta("anterior.w06")});
        QCOMPARE(f->estudio().NombreArchivo, std::string("Nuevo"));
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
        QVERIFY(QDir(b_->carpeta.path()).entryList(QDir::Files).isEmpty());
        // Guardar on a study still named "Nuevo" proposes "Nuevo" again.
        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->dialogosArchivo.propuestosGuardar.last(), QStringLiteral("Nuevo"));
    }

    // A study the completeness check refuses is not written and no dialog
    // is shown.
    void guardarEstudioIncompleto() {
        Estudio e = EstudioLleno(2, 2);
        e.PonDato(1, 2, "");
        NuevoCon(e);
        principal_->Ejecuta(Comando::Guardar);
        principal_->Ejecuta(Comando::GuardarComo);
        QVERIFY(b_->dialogosArchivo.propuestosGuardar.isEmpty());
        QCOMPARE(b_->cuadros.Mensajes().size(), std::size_t(2));
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
    }

    // A save that fails half-way leaves the old file whole, says why, and the
    // study stays modified under its old name.
    void guardarFallidoConservaElArchivo() {
        const QString ruta = Ruta("viejo.w06");
        const QByteArray anterior = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2)));
        Escribe(ruta, anterior);
        b_->dialogosArchivo.respuestasAbrir = {ruta};
        principal_->Ejecuta(Comando::Abrir);
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        QVERIFY(f);
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        f->estudio().PonDato(0, 1, "123.456");
        principal_->PonEstado("Modificado");
        {
            LimiteTamano limite(20);
            principal_->Ejecuta(Comando::Guardar);
        }
        QCOMPARE(b_->cuadros.Errores(), std::vector<std::string>{"File too large."});
        QCOMPARE(Contenido(ruta), anterior);
        QCOMPARE(QDir(b_->carpeta.path()).entryList(QDir::Files), QStringList{"viejo.w06"});
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
        QCOMPARE(QString::fromStdString(f->estudio().NombreArchivo), ruta);
    }

    // Showing a study changes none of its bytes: texts longer than the fields
    // let the user type, and counts written with leading zeros, come back
    // whole from a save; the limit still stops the user from typing more.
    void abrirYGuardarDevuelveCadaByte() {
        Estudio e = EstudioLleno(3, 10);
        e.Metodo = std::string(70, 'm') + "ñ";
        e.Analista = std::string(100000, 'a');
        e.Fecha = "lunes 31 de diciembre de 1999";
        e.Condiciones = "003";
        e.Replicas = "010";
        const QString ruta = Ruta("largo.w06");
        const QByteArray bytes = QByteArray::fromStdString(EscribeArchivoEstudio(e));
        Escribe(ruta, bytes);
        b_->dialogosArchivo.respuestasAbrir = {ruta};
        principal_->Ejecuta(Comando::Abrir);
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        QVERIFY(f);
        auto* metodo = f->findChild<QLineEdit*>("emetodo");
        auto* replica = f->findChild<QLineEdit*>("ereplica");
        QVERIFY(metodo && replica);
        QCOMPARE(metodo->text(), QString::fromStdString(e.Metodo));
        QCOMPARE(f->findChild<QLineEdit*>("eanalista")->text().size(), 100000);
        QCOMPARE(replica->text(), QStringLiteral("010"));
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->Ejecuta(Comando::Guardar);
        QVERIFY(b_->cuadros.mostrados.empty());
        QCOMPARE(Contenido(ruta), bytes);

        // Typing: the long text takes no more characters; what the user
        // changes reaches the study.
        metodo->setFocus();
        metodo->end(false);
        QTest::keyClick(metodo, Qt::Key_X);
        QCOMPARE(metodo->text(), QString::fromStdString(e.Metodo));
        QTest::keyClick(metodo, Qt::Key_Backspace);
        QCOMPARE(f->estudio().Metodo, std::string(70, 'm'));
        replica->setFocus();
        replica->end(false);
        QTest::keyClick(replica, Qt::Key_Backspace);
        QCOMPARE(f->estudio().Replicas, std::string("01"));
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
    }

    // A file with a second name is written in place; when that write fails
    // the old bytes are back under both names, the box says why, and the
    // study stays modified under its old name.
    void guardarEnSitioFallidoConservaElArchivo() {
        const QString ruta = Ruta("enlazado.w06");
        const QString otro = Ruta("otro-nombre.w06");
        Escribe(ruta, "viejo\r\n");
        QVERIFY(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(otro).constData()) == 0);
        VentanaEstudio* f = NuevoCon(EstudioLleno(2, 2));
        b_->dialogosArchivo.respuestasGuardar = {ruta};
        {
            LimiteTamano limite(20);
            principal_->Ejecuta(Comando::GuardarComo);
        }
        QCOMPARE(b_->cuadros.Errores(), std::vector<std::string>{"File too large."});
        QCOMPARE(Contenido(ruta), QByteArray("viejo\r\n"));
        QCOMPARE(Contenido(otro), QByteArray("viejo\r\n"));
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
        QCOMPARE(f->estudio().NombreArchivo, std::string("Nuevo"));
        // With room, both names see the study.
        b_->dialogosArchivo.respuestasGuardar = {ruta};
        principal_->Ejecuta(Comando::GuardarComo);
        QCOMPARE(Contenido(otro), QByteArray::fromStdString(EscribeArchivoEstudio(f->estudio())));
        QCOMPARE(principal_->TextoEstado(), QString());
    }

    // A folder that cannot take the file: the error box, and the study keeps
    // its name.
    void guardarComoEnCarpetaImposible() {
        Escribe(Ruta("archivo"), "intacto");
        VentanaEstudio* f = NuevoCon(EstudioLleno(2, 2));
        b_->dialogosArchivo.respuestasGuardar = {Ruta("archivo/estudio.w06")};
        principal_->Ejecuta(Comando::GuardarComo);
        QCOMPARE(b_->cuadros.Errores().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(b_->cuadros.Errores().front()).endsWith('.'));
        QCOMPARE(f->estudio().NombreArchivo, std::string("Nuevo"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Nuevo"));
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
        QCOMPARE(Contenido(Ruta("archivo")), QByteArray("intacto"));
    }

    // The close question of a modified study, by Cerrar and by Salir: the
    // window goes only after No, or after Sí when the save wrote the file;
    // Cancelar, a cancelled save dialog, a refused or a failed save keep it
    // open, modified, and the program running.
    void preguntaDeCierre_data() {
        QTest::addColumn<bool>("salir");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QString>("destino");  // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("incompleto");
        QTest::addColumn<bool>("cierra");
        QTest::addColumn<bool>("escrito");
        const int si = static_cast<int>(Respuesta::Si);
        const int no = static_cast<int>(Respuesta::No);
        const int cancelar = static_cast<int>(Respuesta::Cancelar);
        for (const bool salir : {false, true}) {
            const QByteArray orden = salir ? "Salir: " : "Cerrar: ";
            QTest::newRow(orden + "Cancelar") << salir << cancelar << "e.w06" << false << false << false;
            QTest::newRow(orden + "No") << salir << no << "e.w06" << false << true << false;
            QTest::newRow(orden + "Sí y guardado") << salir << si << "e.w06" << false << true << true;
            QTest::newRow(orden + "Sí y diálogo cancelado") << salir << si << "" << false << false << false;
            QTest::newRow(orden + "Sí e incompleto") << salir << si << "e.w06" << true << false << false;
            QTest::newRow(orden + "Sí y escritura fallida")
                << salir << si << "archivo/e.w06" << false << false << false;
        }
    }
    void preguntaDeCierre() {
        QFETCH(bool, salir);
        QFETCH(int, respuesta);
        QFETCH(QString, destino);
        QFETCH(bool, incompleto);
        QFETCH(bool, cierra);
        QFETCH(bool, escrito);
        Escribe(Ruta("archivo"), "un archivo, no una carpeta");
        QPointer<VentanaEstudio> f = NuevoCon(EstudioLleno(2, 2));
        AbreResultadosDe(*principal_);
        QCOMPARE(Hijas(), 2);
        if (incompleto) f->estudio().PonDato(1, 2, "");
        b_->cuadros.respuestas = {static_cast<Respuesta>(respuesta)};
        if (!destino.isEmpty()) b_->dialogosArchivo.respuestasGuardar = {Ruta(destino)};
        principal_->setAttribute(Qt::WA_DeleteOnClose, false);
        if (salir) {
            principal_->Accion("FileExitItem")->trigger();
        } else {
            principal_->AreaHijas()->setActiveSubWindow(f);
            principal_->CierraEstudio();
        }
        QCOMPARE(b_->cuadros.Preguntas(), 1);
        QCOMPARE(QFile::exists(Ruta("e.w06")), escrito);
        if (cierra) {
            QCOMPARE(principal_->VentanaEstudioActual(), nullptr);
            QCOMPARE(principal_->TextoEstado(), QStringLiteral(" "));
            QCOMPARE(principal_->isVisible(), !salir);
            return;
        }
        QCOMPARE(principal_->VentanaEstudioActual(), f.data());
        QVERIFY(f->estudio().Modificado);
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
        // Nothing else closed either: the study window and the results window stay.
        QCOMPARE(Hijas(), 2);
        QVERIFY(principal_->isVisible());
        QVERIFY(Disponible(principal_->EstadoActual(), Comando::Cerrar));
        // Asked again, No closes it.
        b_->cuadros.respuestas = {false};
        QVERIFY(f->close());
        QCOMPARE(principal_->VentanaEstudioActual(), nullptr);
    }

    // Guardar over a file that somebody else changed (or deleted) since this
    // window read or wrote it asks first: Sí writes over it, No goes to
    // Guardar como..., Cancelar writes nothing. A file written again with
    // the same bytes, or last written by this window, asks nothing.
    void guardarSobreArchivoCambiado_data() {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("pregunta");
        const int si = static_cast<int>(Respuesta::Si);
        const int no = static_cast<int>(Respuesta::No);
        const int cancelar = static_cast<int>(Respuesta::Cancelar);
        QTest::newRow("otros bytes, Sí") << "otros" << si << true;
        QTest::newRow("otros bytes, No") << "otros" << no << true;
        QTest::newRow("otros bytes, Cancelar") << "otros" << cancelar << true;
        QTest::newRow("borrado, Sí") << "borrado" << si << true;
        QTest::newRow("los mismos bytes") << "mismos" << cancelar << false;
        QTest::newRow("sin cambio") << "" << cancelar << false;
    }
    void guardarSobreArchivoCambiado() {
        QFETCH(QString, cambio);
        QFETCH(int, respuesta);
        QFETCH(bool, pregunta);
        const QString ruta = Ruta("compartido.w06");
        const QByteArray leidos = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2)));
        Escribe(ruta, leidos);
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        f->estudio().PonDato(0, 1, "555");
        f->estudio().Modificado = true;
        principal_->PonEstado("Modificado");
        const QByteArray otros = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 3)));
        if (cambio == "otros") Escribe(ruta, otros);
        if (cambio == "mismos") Escribe(ruta, leidos);
        if (cambio == "borrado") QVERIFY(QFile::remove(ruta));
        const QString otra = Ruta("otra.w06");
        b_->dialogosArchivo.respuestasGuardar = {otra};
        b_->cuadros.respuestas = {static_cast<Respuesta>(respuesta)};

        principal_->Ejecuta(Comando::Guardar);
        const QByteArray mios = QByteArray::fromStdString(EscribeArchivoEstudio(f->estudio()));
        if (!pregunta) {
            QCOMPARE(b_->cuadros.Preguntas(), 0);
            QCOMPARE(Contenido(ruta), mios);
            return;
        }
        QCOMPARE(b_->cuadros.TextosPreguntas(),
                 std::vector<std::string>{"El archivo '" + ruta.toStdString() +
                                          "' cambió en el disco desde que se abrió o guardó (otro usuario u otro "
                                          "programa pudo modificarlo). ¿Reemplazarlo con su versión?"});
        switch (static_cast<Respuesta>(respuesta)) {
        case Respuesta::Si:
            QCOMPARE(Contenido(ruta), mios);
            QCOMPARE(principal_->TextoEstado(), QString());
            break;
        case Respuesta::No:
            QCOMPARE(b_->dialogosArchivo.propuestosGuardar, QStringList{ruta});
            QCOMPARE(Contenido(ruta), otros);
            QCOMPARE(Contenido(otra), mios);
            QCOMPARE(f->windowTitle(), otra);
            break;
        case Respuesta::Cancelar:
            QCOMPARE(Contenido(ruta), otros);
            QVERIFY(!QFile::exists(otra));
            QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
            break;
        }
        if (static_cast<Respuesta>(respuesta) == Respuesta::Cancelar) return;
        // What this window wrote last is not asked about again.
        b_->cuadros.Limpia();
        f->estudio().PonDato(0, 2, "666");
        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->cuadros.Preguntas(), 0);
        QVERIFY(Contenido(QString::fromStdString(f->estudio().NombreArchivo)).contains("666\r\n"));
    }

    // With the trail on: a colleague saves the same study before Guardar or
    // while its reason box is open. The question comes either way (at the
    // write, under the lock, in the second case) and lists the differences;
    // Sí records every value it overwrites, the colleague's correction
    // undone included, with the reason; Cancelar writes nothing.
    void guardarSobreElGuardadoDeUnColega_data() {
        QTest::addColumn<bool>("durante");
        QTest::addColumn<int>("respuesta");
        const int si = static_cast<int>(Respuesta::Si);
        const int cancelar = static_cast<int>(Respuesta::Cancelar);
        QTest::newRow("antes, Sí") << false << si;
        QTest::newRow("durante el motivo, Sí") << true << si;
        QTest::newRow("durante el motivo, Cancelar") << true << cancelar;
    }
    void guardarSobreElGuardadoDeUnColega() {
        QFETCH(bool, durante);
        QFETCH(int, respuesta);
        MotivoMientrasOtroGuarda motivo;
        RegistroAuditoria registro(true, b_->cuadros, motivo, [] { return nullptr; });
        b_->servicios.auditoria = &registro;
        struct Quita {
            Servicios& s;
            ~Quita() { s.auditoria = nullptr; }
        } quita{b_->servicios};
        const QString ruta = Ruta("lote.w06");
        Escribe(ruta, QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 3))));
        VentanaEstudio* f = AbreYCambia(ruta, 2, 3, "97.1");
        QVERIFY(f != nullptr);
        Estudio suyo = EstudioLleno(2, 3);
        suyo.PonDato(0, 1, "100.9");
        const QByteArray delColega = QByteArray::fromStdString(EscribeArchivoEstudio(suyo));
        auto colega = [&] { Escribe(ruta, delColega); };
        if (durante) motivo.alPedir = colega;
        else colega();
        b_->cuadros.respuestas = {static_cast<Respuesta>(respuesta)};

        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->cuadros.Preguntas(), 1);
        QCOMPARE(b_->cuadros.detalles.size(), std::size_t{1});
        QVERIFY2(b_->cuadros.detalles[0].find("Dato[0,1]") != std::string::npos &&
                     b_->cuadros.detalles[0].find(": 100.9 → 100.1") != std::string::npos,
                 b_->cuadros.detalles[0].c_str());
        const QByteArray bytesRegistro = Contenido(ruta + ".auditoria");
        const LecturaRegistro lectura =
            LeeRegistro(std::string_view(bytesRegistro.constData(), bytesRegistro.size()), Sha256Hex);
        std::vector<EventoAuditoria> guardados;
        for (const EventoAuditoria& e : lectura.eventos)
            if (e.accion == kAccionGuardado) guardados.push_back(e);
        QCOMPARE(lectura.eventos.back().accion == kAccionGuardado, respuesta == static_cast<int>(Respuesta::Si));
        if (respuesta != static_cast<int>(Respuesta::Si)) {
            QCOMPARE(Contenido(ruta), delColega);
            QVERIFY(guardados.empty());
            QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
            return;
        }
        const QByteArray mios = QByteArray::fromStdString(EscribeArchivoEstudio(f->estudio()));
        QCOMPARE(Contenido(ruta), mios);
        QCOMPARE(guardados.size(), std::size_t{1});
        QCOMPARE(guardados[0].cambios,
                 (std::vector<CambioCampo>{{"Dato[0,1]", "100.9", "100.1"}, {"Dato[2,3]", "102.3", "97.1"}}));
        QCOMPARE(guardados[0].motivo, std::string("Corrección del lote"));
        QCOMPARE(guardados[0].estudioSha256, Sha256Hex(std::string_view(mios.constData(), mios.size())));
        // Asked again for the reason when the changes grew under it.
        QCOMPARE(motivo.veces, durante ? 2 : 1);
    }

    // A failed Abrir... leaves no window behind and changes no command.
    void abrirFallido_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("no existe") << "falta.w06" << QByteArray() << "No such file or directory.";
        QTest::newRow("conteo no entero")
            << "malo.w06" << QByteArray("m\r\na\r\nf\r\n2x\r\n3\r\n") << "'2x' is not a valid integer value.";
        QTest::newRow("demasiadas condiciones")
            << "grande.w06" << QByteArray("m\r\na\r\nf\r\n11\r\n3\r\n")
            << "El archivo indica 11 condiciones de almacenaje-tiempo; el máximo es 10.";
        QTest::newRow("demasiadas replicaciones") << "alto.w06" << QByteArray("m\r\na\r\nf\r\n2\r\n21\r\n")
                                                  << "El archivo indica 21 replicaciones; el máximo es 20.";
    }
    void abrirFallido() {
        QFETCH(QString, nombre);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        if (!bytes.isEmpty()) Escribe(Ruta(nombre), bytes);
        const auto estado = principal_->EstadoActual();
        b_->dialogosArchivo.respuestasAbrir = {Ruta(nombre)};
        principal_->Ejecuta(Comando::Abrir);
        QCOMPARE(b_->cuadros.Errores(), std::vector<std::string>{error.toStdString()});
        QCOMPARE(Hijas(), 0);
        QCOMPARE(principal_->VentanaEstudioActual(), nullptr);
        QVERIFY(principal_->EstadoActual() == estado);
        QCOMPARE(b_->dialogosArchivo.NombreGuardar(), QStringLiteral("Nuevo"));
    }

    void abrirCancelado() {
        const auto estado = principal_->EstadoActual();
        principal_->Ejecuta(Comando::Abrir);
        QCOMPARE(b_->dialogosArchivo.vecesAbrir, 1);
        QCOMPARE(Hijas(), 0);
        QVERIFY(principal_->EstadoActual() == estado);
        QVERIFY(b_->cuadros.mostrados.empty());
    }

    // Counts outside the capture's range still open (only the reader's tables
    // limit them); the completeness check then refuses the study.
    void abrirConteosFueraDeRango_data() {
        QTest::addColumn<QByteArray>("conteos");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<int>("renglones");
        QTest::newRow("20 replicaciones") << QByteArray("2\r\n20\r\n") << 3 << 20;
        QTest::newRow("ninguna condición") << QByteArray("0\r\n3\r\n") << 1 << 3;
        QTest::newRow("conteos negativos") << QByteArray("-4\r\n-2\r\n") << 0 << 0;
        QTest::newRow("hexadecimal") << QByteArray("$2\r\n0x3\r\n") << 3 << 3;
    }
    void abrirConteosFueraDeRango() {
        QFETCH(QByteArray, conteos);
        QFETCH(int, columnas);
        QFETCH(int, renglones);
        Escribe(Ruta("raro.w06"), "m\r\na\r\nf\r\n" + conteos);
        b_->dialogosArchivo.respuestasAbrir = {Ruta("raro.w06")};
        principal_->Ejecuta(Comando::Abrir);
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        QVERIFY(f);
        QCOMPARE(f->estudio().ColumnasDatos(), columnas);
        QCOMPARE(f->estudio().RenglonesDatos(), renglones);
        QVERIFY(b_->cuadros.mostrados.empty());
        principal_->Ejecuta(Comando::IntervaloConfianza);
        QCOMPARE(Hijas(), 1);
        QCOMPARE(b_->cuadros.mostrados.size(), std::size_t(1));
    }

    // A short file opens with empty cells; the commands guarded by the
    // completeness check then stop at it.
    void abrirArchivoCorto() {
        Escribe(Ruta("corto.w06"), "m\r\na\r\nf\r\n2\r\n2\r\nInicial \r\n");
        QVERIFY(AbreArchivoEstudio(*principal_, Ruta("corto.w06")));
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        QVERIFY(f);
        QCOMPARE(f->estudio().ColumnasDatos(), 3);
        QCOMPARE(f->estudio().Dato(2, 2), std::string());
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->Ejecuta(Comando::Guardar);
        QVERIFY(b_->dialogosArchivo.propuestosGuardar.isEmpty());
        QCOMPARE(b_->cuadros.Mensajes().size(), std::size_t(1));
    }

    // A save in place killed half-way leaves the study's file a mix of new
    // and old bytes, and the old ones whole in the backup beside it; the next
    // open offers the backup, and Sí opens its study, modified, under the
    // file's name; saving it then writes it back and the backup goes.
    void guardadoInterrumpidoOfreceElRespaldo() {
        const QString ruta = Ruta("enlazado.w06");
        const QString otro = Ruta("otro-nombre.w06");
        const Estudio viejo = EstudioLleno(10, 10);
        const QByteArray bytesViejos = QByteArray::fromStdString(EscribeArchivoEstudio(viejo));
        const std::string bytesNuevos = EscribeArchivoEstudio(EstudioLleno(2, 2));
        Escribe(ruta, bytesViejos);
        // A second name: a rename would cut it, so the save goes in place.
        QVERIFY(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(otro).constData()) == 0);
        const pid_t hijo = ::fork();
        QVERIFY(hijo >= 0);
        if (hijo == 0) {
            SistemaQueMuere sistema;
            GuardaArchivo(sistema, QFile::encodeName(ruta).toStdString(), bytesNuevos);
            ::_exit(0);  // not reached: the save dies first
        }
        int estado = 0;
        QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
        QVERIFY(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL);
        const QString respaldo = ruta + QStringLiteral(".respaldo");
        const QByteArray mezcla = Contenido(ruta);
        QVERIFY(mezcla.startsWith(QByteArray::fromStdString(bytesNuevos)));
        QVERIFY(mezcla != bytesViejos);
        QCOMPARE(Contenido(respaldo), bytesViejos);

        b_->cuadros.respuestas = {Respuesta::Si};
        QVERIFY(AbreArchivoEstudio(*principal_, ruta));
        QCOMPARE(b_->cuadros.Preguntas(), 1);
        QCOMPARE(b_->cuadros.TextosPreguntas().front(),
                 PreguntaRespaldo(QDir::toNativeSeparators(ruta).toStdString(),
                                  QDir::toNativeSeparators(respaldo).toStdString()));
        QVERIFY(QString::fromStdString(b_->cuadros.TextosPreguntas().front())
                    .startsWith(QStringLiteral("Se encontró una copia de seguridad de un guardado interrumpido")));
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        QVERIFY(f);
        Estudio esperado = viejo;
        esperado.NombreArchivo = ruta.toStdString();
        esperado.Modificado = true;
        QVERIFY(f->estudio() == esperado);
        QCOMPARE(f->windowTitle(), ruta);
        QCOMPARE(principal_->TextoEstado(), QStringLiteral("Modificado"));
        // Nothing on the disk changed yet.
        QCOMPARE(Contenido(ruta), mezcla);
        QVERIFY(QFile::exists(respaldo));

        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->cuadros.Errores(), std::vector<std::string>{});
        QCOMPARE(Contenido(ruta), bytesViejos);
        QCOMPARE(Contenido(otro), bytesViejos);
        QVERIFY(!QFile::exists(respaldo));
        QCOMPARE(principal_->TextoEstado(), QString());
    }

    // No opens the file as it is and keeps the backup for the next open;
    // Cancelar opens nothing; a backup equal to the file is not offered.
    void respaldoNoOCancelar_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("igual");
        QTest::newRow("No") << static_cast<int>(Respuesta::No) << false;
        QTest::newRow("Cancelar") << static_cast<int>(Respuesta::Cancelar) << false;
        QTest::newRow("igual al archivo") << static_cast<int>(Respuesta::Si) << true;
    }
    void respaldoNoOCancelar() {
        QFETCH(int, respuesta);
        QFETCH(bool, igual);
        const QString ruta = Ruta("estudio.w06");
        const QString respaldo = ruta + QStringLiteral(".respaldo");
        const QByteArray archivo = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(3, 3)));
        const QByteArray anterior = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2)));
        Escribe(ruta, archivo);
        Escribe(respaldo, igual ? archivo : anterior);
        b_->cuadros.respuestas = {static_cast<Respuesta>(respuesta)};
        const bool abierto = AbreArchivoEstudio(*principal_, ruta);
        QCOMPARE(b_->cuadros.Preguntas(), igual ? 0 : 1);
        QCOMPARE(abierto, static_cast<Respuesta>(respuesta) != Respuesta::Cancelar);
        QCOMPARE(Hijas(), abierto ? 1 : 0);
        if (abierto) {
            Estudio esperado = EstudioLleno(3, 3);
            esperado.NombreArchivo = ruta.toStdString();
            QVERIFY(principal_->VentanaEstudioActual()->estudio() == esperado);
            QCOMPARE(principal_->TextoEstado(), QString());
        }
        QCOMPARE(Contenido(ruta), archivo);
        QVERIFY(QFile::exists(respaldo));
    }

    // What a save killed before its rename left beside the study: at the
    // next open the leftovers with nothing worth keeping (cut short, not a
    // study, the file's own bytes, older than the file) go without a word;
    // a newer study is offered (Sí: opened, modified, under the file's name,
    // and gone once saved; No: the file opened, the leftover kept; Cancelar:
    // nothing opened); with the study's lock held by another nothing is
    // touched. Files not named as a save names its own are never touched.
    void restosDeUnGuardadoInterrumpido_data() {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("bloqueado");
        QTest::newRow("Sí") << static_cast<int>(Respuesta::Si) << false;
        QTest::newRow("No") << static_cast<int>(Respuesta::No) << false;
        QTest::newRow("Cancelar") << static_cast<int>(Respuesta::Cancelar) << false;
        QTest::newRow("bloqueo de otro") << static_cast<int>(Respuesta::Si) << true;
    }
    void restosDeUnGuardadoInterrumpido() {
        QFETCH(int, respuesta);
        QFETCH(bool, bloqueado);
        const QString ruta = Ruta("estudio.w06");
        const Estudio nuevo = EstudioLleno(3, 3);
        const QByteArray archivo = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2)));
        const QByteArray nuevos = QByteArray::fromStdString(EscribeArchivoEstudio(nuevo));
        const QDateTime ahora = QDateTime::currentDateTimeUtc();
        Escribe(ruta, archivo);
        const QString masNuevo = Ruta(".estudio.w06.Nu3v0s");
        const std::vector<std::pair<QString, QByteArray>> sobrantes = {
            {Ruta(".estudio.w06.a1B2c3"), nuevos.left(nuevos.size() / 2)},
            {Ruta(".estudio.w06.XXXXXX"), archivo},
            {Ruta(".estudio.w06.000000"), QByteArray("no es un estudio")},
            {Ruta(".estudio.w06.vIejo9"), nuevos},
        };
        const std::vector<std::pair<QString, QByteArray>> ajenos = {
            {Ruta(".estudio.w06.abcdefg"), nuevos},
            {Ruta(".otro.w06.Nu3v0s"), nuevos},
            {Ruta("estudio.w06.Nu3v0s"), nuevos},
        };
        for (const auto& [nombre, bytes] : sobrantes) Escribe(nombre, bytes);
        for (const auto& [nombre, bytes] : ajenos) Escribe(nombre, bytes);
        Escribe(masNuevo, nuevos);
        const auto fecha = [](const QString& nombre, const QDateTime& cuando) {
            QFile f(nombre);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(cuando, QFileDevice::FileModificationTime));
        };
        fecha(ruta, ahora.addSecs(-60));
        fecha(Ruta(".estudio.w06.vIejo9"), ahora.addSecs(-120));
        std::optional<Resultado<BloqueoArchivo>> otro;
        if (bloqueado) otro.emplace(BloqueoArchivo::Toma(ruta, std::chrono::milliseconds(0)));
        if (otro) QVERIFY(otro->Bien());

        b_->cuadros.respuestas = {static_cast<Respuesta>(respuesta)};
        const bool abierto = AbreArchivoEstudio(*principal_, ruta);
        const bool si = !bloqueado && static_cast<Respuesta>(respuesta) == Respuesta::Si;
        QCOMPARE(abierto, bloqueado || static_cast<Respuesta>(respuesta) != Respuesta::Cancelar);
        QCOMPARE(b_->cuadros.Errores(), std::vector<std::string>{});
        const std::vector<std::string> preguntas =
            bloqueado ? std::vector<std::string>{}
                      : std::vector<std::string>{PreguntaResto(QDir::toNativeSeparators(ruta).toStdString(),
                                                               QDir::toNativeSeparators(masNuevo).toStdString())};
        QCOMPARE(b_->cuadros.TextosPreguntas(), preguntas);
        for (const auto& [nombre, bytes] : sobrantes) QCOMPARE(QFile::exists(nombre), bloqueado);
        for (const auto& [nombre, bytes] : ajenos) QCOMPARE(Contenido(nombre), bytes);
        QCOMPARE(Contenido(masNuevo), nuevos);
        QCOMPARE(Contenido(ruta), archivo);
        QCOMPARE(Hijas(), abierto ? 1 : 0);
        if (!abierto) return;
        Estudio esperado = si ? nuevo : EstudioLleno(2, 2);
        esperado.NombreArchivo = ruta.toStdString();
        esperado.Modificado = si;
        QVERIFY(principal_->VentanaEstudioActual()->estudio() == esperado);
        QCOMPARE(principal_->TextoEstado(), si ? QStringLiteral("Modificado") : QString());
        if (!si) return;
        otro.reset();
        principal_->AplicaEvento(EventoComandos::RejillaEntrada);
        principal_->Ejecuta(Comando::Guardar);
        QCOMPARE(b_->cuadros.Errores(), std::vector<std::string>{});
        QCOMPARE(Contenido(ruta), nuevos);
        QVERIFY(!QFile::exists(masNuevo));
        for (const auto& [nombre, bytes] : ajenos) QCOMPARE(Contenido(nombre), bytes);
    }
};

QTEST_MAIN(PruebaComandosArchivo)
#include "ComandosArchivoQtTest.moc"
