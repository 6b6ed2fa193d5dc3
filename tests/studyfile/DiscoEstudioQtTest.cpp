// Study files on disk: whole reads, and saves that never lose the old file.
#include "capture/ErrorArchivo.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/DiscoEstudio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ArchivosDePrueba.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

namespace {

// Builds a study whose grid is full, so that a lost or swapped cell shows when studies are
// compared. Conditions run from 0 to k and replicates from 1 to n, and each cell holds its own
// position: for k = 2 and n = 2 there are six cells, from "0,1" to "2,2".
Estudio EstudioLleno(int k, int n) {
    Estudio e;
    e.Metodo = "Método ñ";
    e.Analista = "Analista";
    e.Fecha = "01/02/2003";
    e.Condiciones = std::to_string(k);
    e.Replicas = std::to_string(n);
    // The counts must be set before this call and the cells filled after it, because the grid
    // takes its size from them here.
    e.AceptaReplicaciones();
    for (int c = 0; c <= k; ++c)
        for (int r = 1; r <= n; ++r)
            e.PonDato(c, r, std::to_string(c) + "," + std::to_string(r));
    return e;
}

// The process acts as another user and group while it lives (only root can
// make it; the tests that need it skip elsewhere).
class ComoOtroUsuario {
public:
    // The group changes first: once the effective user is no longer root, the process may not
    // change its group. If the group cannot be set, the user is left as it was and ok() gives
    // false.
    ComoOtroUsuario(uid_t usuario, gid_t grupo) { ok_ = ::setegid(grupo) == 0 && ::seteuid(usuario) == 0; }
    // Undoes the change in reverse order, since only root may take back group 0. It aborts on
    // failure, because later tests would otherwise run under the wrong identity. The same abort
    // would strike a process that did not start as root, so tests check geteuid() before they
    // create the object.
    ~ComoOtroUsuario() {
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
    }
    // A copy would switch back to root when it is destroyed, while the first object is still in
    // use.
    ComoOtroUsuario(const ComoOtroUsuario&) = delete;
    ComoOtroUsuario& operator=(const ComoOtroUsuario&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// The word struct is needed because the function stat hides the type of the same name. A failed
// call leaves every field zero, which cannot match the nonzero owner and group that the tests
// expect.
struct stat Estado(const QString& ruta) {
    struct stat s {};
    ::stat(QFile::encodeName(ruta).constData(), &s);
    return s;
}

// Makes `carpeta` inside a temporary folder that other users can reach.
QString CarpetaDe(const QTemporaryDir& dir, const char* nombre, uid_t dueno, gid_t grupo, mode_t modo) {
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString carpeta = dir.filePath(QString::fromUtf8(nombre));
    QDir().mkpath(carpeta);
    const QByteArray c = QFile::encodeName(carpeta);
    // The explicit chmod gives the exact mode, whatever the process umask did to the new folder. A
    // failure returns an empty path, which callers check before going on.
    if (::chown(c.constData(), dueno, grupo) != 0 || ::chmod(c.constData(), modo) != 0) return {};
    return carpeta;
}

// Must run as root, before the test changes user. A failed QVERIFY marks the test as failed but
// returns only from this helper.
void PonDueno(const QString& ruta, uid_t dueno, gid_t grupo, mode_t modo) {
    const QByteArray r = QFile::encodeName(ruta);
    QVERIFY(::chown(r.constData(), dueno, grupo) == 0);
    QVERIFY(::chmod(r.constData(), modo) == 0);
}

// Two ordinary users who share one group. The kernel works with the bare numbers, so no such
// accounts need to exist on the machine.
constexpr uid_t kAutor = 4101;
constexpr uid_t kColega = 4102;
constexpr gid_t kGrupo = 4200;

}  // namespace

// Each test works in its own temporary folder, removed when the test ends, so tests share no files
// and can run in any order. A slot ending in _data supplies the rows for the slot of the same
// name, which then runs once per row.
class PruebaDiscoEstudio : public QObject {
    Q_OBJECT

private slots:
    void idaYVuelta_data() {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lineas");
        // Both line counts follow (k + 2) * (n + 1) + 4: 5 * 4 + 4 = 24 here and 12 * 11 + 4 = 136
        // below.
        QTest::newRow("3 x 3") << 3 << 3 << 24;
        QTest::newRow("10 x 10") << 10 << 10 << 136;
    }
    void idaYVuelta() {
        QFETCH(int, k);
        QFETCH(int, n);
        QFETCH(int, lineas);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        const Estudio e = EstudioLleno(k, n);
        GuardaEstudioEnDisco(e, ruta);
        const QByteArray bytes = Contenido(ruta);
        QCOMPARE(bytes.count("\r\n"), lineas);
        QVERIFY(bytes.endsWith("\r\n"));
        Estudio leido = LeeEstudioDeDisco(ruta);
        QCOMPARE(QString::fromStdString(leido.NombreArchivo), QFileInfo(ruta).absoluteFilePath());
        // Reading sets the file name to the absolute path, which the study in memory never had. It
        // is put back so that the comparison covers only what went through the file.
        leido.NombreArchivo = e.NombreArchivo;
        QVERIFY(leido == e);
        // Nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"estudio.w06"});
    }

    void guardarReemplaza() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        // The old file is much longer than the new study, so a save that overwrote the start
        // without cutting the rest would leave x's at the end.
        Escribe(ruta, QByteArray(5000, 'x'));
        GuardaEstudioEnDisco(EstudioLleno(2, 2), ruta);
        QCOMPARE(Contenido(ruta), QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2))));
    }

    // A write that fails half-way (the file-size limit stands in for a full
    // disk, and stops root as well) leaves the old file whole.
    void guardarFallidoConservaElAnterior() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        const QByteArray anterior("viejo\r\ncontenido\r\n");
        Escribe(ruta, anterior);
        std::string mensaje;
        {
            // The study's 110 cells alone need more than 40 bytes, so the save must run into the
            // limit. If nothing is thrown, mensaje stays empty and the comparison below fails.
            LimiteTamano limite(40);
            try {
                GuardaEstudioEnDisco(EstudioLleno(10, 10), ruta);
            } catch (const ErrorArchivo& e) {
                mensaje = e.what();
            }
        }
        QCOMPARE(QString::fromStdString(mensaje), QStringLiteral("File too large"));
        QCOMPARE(Contenido(ruta), anterior);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"estudio.w06"});
    }

    // A file the user may write, in a folder the user may not: saved in place.
    void guardarEnCarpetaSinPermiso() {
        if (::geteuid() != 0) QSKIP("hace falta root para actuar como otro usuario");
        QTemporaryDir dir;
        // Mode 0555 lets the author enter and list the folder but not create or rename files in
        // it, so no new file can take the old one's place. Root would bypass these permissions,
        // hence the change of user.
        const QString carpeta = CarpetaDe(dir, "ajena", 0, 0, 0555);
        QVERIFY(!carpeta.isEmpty());
        const QString ruta = QDir(carpeta).filePath("estudio.w06");
        Escribe(ruta, "viejo\r\n");
        PonDueno(ruta, kAutor, kGrupo, 0664);
        {
            ComoOtroUsuario autor(kAutor, kGrupo);
            QVERIFY(autor.ok());
            GuardaEstudioEnDisco(EstudioLleno(2, 2), ruta);
        }
        QCOMPARE(Contenido(ruta), QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2))));
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList{"estudio.w06"});
    }

    // In a shared group folder (no set-group-ID bit) a colleague's save keeps
    // the author's ownership, group and mode; a save that can keep them
    // replaces the file as before.
    void guardarEnCarpetaDeGrupoConservaDueno() {
        if (::geteuid() != 0) QSKIP("hace falta root para actuar como otro usuario");
        QTemporaryDir dir;
        // The group may write here, so the colleague could replace the file. The replacement would
        // belong to kColega, though, and only root can give a file to another user; keeping the
        // owner therefore means writing into the existing file.
        const QString carpeta = CarpetaDe(dir, "grupo", 0, kGrupo, 0775);
        QVERIFY(!carpeta.isEmpty());
        const QString ruta = QDir(carpeta).filePath("estudio.w06");
        Escribe(ruta, "viejo\r\n");
        PonDueno(ruta, kAutor, kGrupo, 0664);
        // Taken before both saves, to tell a file written in place from a new file under the same
        // name.
        const ino_t nodo = Estado(ruta).st_ino;
        {
            ComoOtroUsuario colega(kColega, kGrupo);
            QVERIFY(colega.ok());
            GuardaEstudioEnDisco(EstudioLleno(2, 2), ruta);
        }
        struct stat despues = Estado(ruta);
        QCOMPARE(despues.st_uid, kAutor);
        QCOMPARE(despues.st_gid, kGrupo);
        // The mask drops the file type and keeps the permission bits with the set-ID and sticky
        // bits.
        QCOMPARE(despues.st_mode & 07777, mode_t(0664));
        QCOMPARE(Contenido(ruta), QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2))));
        {
            ComoOtroUsuario autor(kAutor, kGrupo);
            QVERIFY(autor.ok());
            GuardaEstudioEnDisco(EstudioLleno(3, 3), ruta);
        }
        despues = Estado(ruta);
        QCOMPARE(despues.st_uid, kAutor);
        QCOMPARE(despues.st_gid, kGrupo);
        QCOMPARE(despues.st_mode & 07777, mode_t(0664));
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), QStringList{"estudio.w06"});
        // The author's own save replaced the file by a new one.
        QVERIFY(despues.st_ino != nodo);
    }

    // Every name of a file with several links sees the saved study.
    void guardarConservaEnlaces() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        const QString otro = dir.filePath("copia.w06");
        Escribe(ruta, "viejo\r\n");
        // Replacing the file by renaming would move only one name to the new study: copia.w06
        // would keep the old text and the link count would fall to 1.
        QVERIFY(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(otro).constData()) == 0);
        GuardaEstudioEnDisco(EstudioLleno(2, 2), ruta);
        const QByteArray nuevo = QByteArray::fromStdString(EscribeArchivoEstudio(EstudioLleno(2, 2)));
        QCOMPARE(Contenido(ruta), nuevo);
        QCOMPARE(Contenido(otro), nuevo);
        QCOMPARE(Estado(ruta).st_nlink, nlink_t(2));
    }

    // A write in place that fails half-way puts the old bytes back.
    void guardarEnSitioFallidoRestaura() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        const QString otro = dir.filePath("copia.w06");
        const QByteArray anterior("viejo\r\ncontenido\r\n");
        Escribe(ruta, anterior);
        // The second link is what makes this save write in place, unlike
        // guardarFallidoConservaElAnterior, where the file has a single name. The old content is
        // 18 bytes, so it can be put back while the limit of 40 still holds.
        QVERIFY(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(otro).constData()) == 0);
        std::string mensaje;
        {
            LimiteTamano limite(40);
            try {
                GuardaEstudioEnDisco(EstudioLleno(10, 10), ruta);
            } catch (const ErrorArchivo& e) {
                mensaje = e.what();
            }
        }
        QCOMPARE(QString::fromStdString(mensaje), QStringLiteral("File too large"));
        QCOMPARE(Contenido(ruta), anterior);
        QCOMPARE(Contenido(otro), anterior);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"copia.w06", "estudio.w06"}));
    }

    void guardarEnCarpetaQueNoSirve_data() {
        QTest::addColumn<QString>("relativa");
        // The rows cover a parent that is a regular file, a parent that is missing, and a target
        // that is itself a folder.
        QTest::newRow("carpeta que es un archivo") << "archivo.txt/estudio.w06";
        QTest::newRow("carpeta que no existe") << "no/existe/estudio.w06";
        QTest::newRow("nombre de una carpeta") << "carpeta";
    }
    void guardarEnCarpetaQueNoSirve() {
        QFETCH(QString, relativa);
        QTemporaryDir dir;
        Escribe(dir.filePath("archivo.txt"), "intacto");
        QVERIFY(QDir(dir.path()).mkdir("carpeta"));
        bool fallo = false;
        try {
            GuardaEstudioEnDisco(EstudioLleno(2, 2), dir.filePath(relativa));
        } catch (const ErrorArchivo& e) {
            fallo = true;
            QVERIFY(std::string(e.what()).size() > 0);
        }
        QVERIFY(fallo);
        QCOMPARE(Contenido(dir.filePath("archivo.txt")), QByteArray("intacto"));
        // The folder must survive the row that uses its name as the target.
        QVERIFY(QFileInfo(dir.filePath("carpeta")).isDir());
    }

    // A value the file cannot hold stops the save before anything is written.
    void guardarTextoQueNoCabe() {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("estudio.w06");
        Escribe(ruta, "viejo\r\n");
        Estudio e = EstudioLleno(2, 2);
        // The ñ can be stored, as idaYVuelta shows with the same word; the last character cannot.
        e.Metodo = "Método \u4e2d";
        QVERIFY_THROWS_EXCEPTION(ErrorArchivo, GuardaEstudioEnDisco(e, ruta));
        QCOMPARE(Contenido(ruta), QByteArray("viejo\r\n"));
    }

    void leerFallido_data() {
        QTest::addColumn<QString>("relativa");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("no existe") << "falta.w06" << QByteArray() << "No such file or directory";
        // The fourth line holds the first count, so "dos" is the text that the message quotes.
        QTest::newRow("conteo no entero") << "malo.w06" << QByteArray("m\r\na\r\nf\r\ndos\r\n3\r\n")
                                          << "'dos' is not a valid integer value";
        // A lone LF does not end a line: the whole text counts as one line, and the count is read
        // as empty.
        QTest::newRow("solo LF") << "lf.w06" << QByteArray("m\na\nf\n2\n2\n")
                                 << "'' is not a valid integer value";
    }
    void leerFallido() {
        QFETCH(QString, relativa);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        // The row without bytes creates no file, which is how "no existe" gets its missing path.
        if (!bytes.isEmpty()) Escribe(dir.filePath(relativa), bytes);
        try {
            LeeEstudioDeDisco(dir.filePath(relativa));
            QFAIL("se leyó");
        } catch (const ErrorEstabilidad& e) {
            QCOMPARE(QString::fromStdString(e.what()), mensaje);
        }
    }

    void leerCarpeta() {
        QTemporaryDir dir;
        // POSIX systems let a folder be opened for reading and fail only at the read, so a
        // successful open is not enough to accept a path.
        QVERIFY_THROWS_EXCEPTION(ErrorArchivo, LeeEstudioDeDisco(dir.path()));
    }

#ifndef Q_OS_WIN
    // A named pipe with no writer, or a device, is refused at once with its
    // kind named; the window would otherwise wait on it for ever.
    void leerLoQueNoEsUnArchivo_data() {
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("tubería") << QString() << QString::fromUtf8("es una tubería (FIFO), no un archivo");
        QTest::newRow("dispositivo") << QStringLiteral("/dev/zero") << QStringLiteral("es un dispositivo, no un archivo");
    }
    void leerLoQueNoEsUnArchivo() {
        QFETCH(QString, ruta);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        // The data slot cannot know the temporary folder, so an empty path stands for a pipe
        // created here. Opening a pipe for reading normally blocks until a writer appears, and
        // /dev/zero never ends, so a read that did not refuse them would hang the test.
        if (ruta.isEmpty()) {
            ruta = dir.filePath(QStringLiteral("tuberia.w06"));
            QCOMPARE(::mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        }
        try {
            LeeEstudioDeDisco(ruta);
            QFAIL("se leyó");
        } catch (const ErrorArchivo& e) {
            QCOMPARE(QString::fromStdString(e.what()), mensaje);
        }
    }
#endif
};

QTEST_MAIN(PruebaDiscoEstudio)
#include "DiscoEstudioQtTest.moc"
