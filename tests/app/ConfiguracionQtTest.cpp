// The settings file: defaults, every key, and files that cannot be read.
#include "app/LecturaConfiguracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// The slots share one temporary folder, so each test writes under file names of its own; reusing a
// name would let one test read another's settings. Qt Test runs initTestCase before the others,
// and a folder that could not be made stops the run there.
class PruebaConfiguracion : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The file is closed and flushed when `f` goes out of scope, before the caller reads it. If it
    // cannot be opened the path comes back empty, and LeeConfiguracion answers an empty path with
    // the defaults, so tests that expect other values fail.
    QString Escribe(const QString& nombre, const QByteArray& contenido) {
        const QString ruta = dir_.filePath(nombre);
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(contenido);
        return ruta;
    }

    // Compares the six text fields below; margin, audit switch and print heading have their own
    // tests. A failed QCOMPARE returns from this helper only, so the calling slot goes on to its
    // next line.
    static void EsPredeterminada(const Configuracion& c) {
        const Configuracion p = ConfiguracionPredeterminada();
        QCOMPARE(c.carpetaAyuda, p.carpetaAyuda);
        QCOMPARE(c.creditos, p.creditos);
        QCOMPARE(c.organizacion, p.organizacion);
        QCOMPARE(c.registro, p.registro);
        QCOMPARE(c.autor, p.autor);
        QCOMPARE(c.programador, p.programador);
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The defaults must work with no settings file at all: the help folder has to exist with its
    // contents page, and no presentation text may be empty.
    void laCarpetaPredeterminadaTieneLaAyuda() {
        const Configuracion p = ConfiguracionPredeterminada();
        QVERIFY2(QFileInfo(QDir(p.carpetaAyuda).filePath("contenido.html")).isFile(),
                 qPrintable(p.carpetaAyuda));
        for (const QString& t : {p.creditos, p.organizacion, p.registro, p.autor, p.programador})
            QVERIFY(!t.isEmpty());
    }

    // A path to nothing and an empty path are both ordinary cases, not errors.
    void sinArchivoValoresPredeterminados() {
        EsPredeterminada(LeeConfiguracion(dir_.filePath("no-existe.ini")));
        EsPredeterminada(LeeConfiguracion(QString()));
    }

    void todasLasClaves() {
        const QString ayuda = dir_.filePath("otra-ayuda");
        // The credits hold a comma without quotes and the organization one inside quotes. Both
        // must come back whole, the second without its quotes, and the accents are read as UTF-8.
        const QString ruta = Escribe("todo.ini", "[Ayuda]\nCarpeta=" + ayuda.toUtf8() +
                                                     "\n\n[Presentacion]\n"
                                                     "Creditos=Desarrolló: Área de Sistemas, 1999\n"
                                                     "Organizacion=\"Laboratorios Ñandú, S.A.\"\n"
                                                     "Registro=SSA-123\n"
                                                     "Autor=María López\n"
                                                     "Programador=Juan García\n");
        const Configuracion c = LeeConfiguracion(ruta);
        QCOMPARE(c.carpetaAyuda, ayuda);
        QCOMPARE(c.creditos, QStringLiteral("Desarrolló: Área de Sistemas, 1999"));
        QCOMPARE(c.organizacion, QStringLiteral("Laboratorios Ñandú, S.A."));
        QCOMPARE(c.registro, QStringLiteral("SSA-123"));
        QCOMPARE(c.autor, QStringLiteral("María López"));
        QCOMPARE(c.programador, QStringLiteral("Juan García"));
    }

    // Saved by an editor that writes Windows-1252 (older Notepad): read as
    // such, a relative help folder still taken from the file's own folder.
    void archivoEnWindows1252() {
        // The literals are split after \xd1 and \xed because a hex escape would otherwise swallow
        // the following "a" as another digit. Byte 80 is the euro sign in Windows-1252 but a
        // control character in Latin-1, so the last name tells the two encodings apart.
        const QString ruta = Escribe("ansi.ini", QByteArray("[Ayuda]\nCarpeta=p\xe1ginas\n\n[Presentacion]\n"
                                                            "Organizacion=Laboratorios \xd1" "and\xfa\n"
                                                            "Autor=Mar\xed" "a L\xf3pez \x80\n"));
        const Configuracion c = LeeConfiguracion(ruta);
        QCOMPARE(c.organizacion, QStringLiteral("Laboratorios Ñandú"));
        QCOMPARE(c.autor, QStringLiteral("María López €"));
        QCOMPARE(c.carpetaAyuda, QDir::cleanPath(dir_.filePath(QStringLiteral("páginas"))));
    }

    void clavesQueFaltanQuedanPredeterminadas() {
        // A missing key keeps its default, while an empty Autor replaces it. An empty help folder
        // or print heading behaves differently and goes back to the default, as later tests check.
        const QString ruta = Escribe("parcial.ini", "[Presentacion]\nRegistro=R-7\nAutor=\n");
        const Configuracion c = LeeConfiguracion(ruta);
        const Configuracion p = ConfiguracionPredeterminada();
        QCOMPARE(c.registro, QStringLiteral("R-7"));
        QCOMPARE(c.autor, QString());  // set, though empty
        QCOMPARE(c.carpetaAyuda, p.carpetaAyuda);
        QCOMPARE(c.creditos, p.creditos);
        QCOMPARE(c.organizacion, p.organizacion);
        QCOMPARE(c.programador, p.programador);
    }

    void carpetaRelativaAlArchivo() {
        QDir(dir_.path()).mkpath("conf");
        // The file is in conf, so "../paginas" means paginas directly under the temporary folder,
        // whatever the working directory is. That folder is not created: the path is resolved
        // without needing to exist.
        const QString ruta = Escribe("conf/relativa.ini", "[Ayuda]\nCarpeta=../paginas\n");
        QCOMPARE(LeeConfiguracion(ruta).carpetaAyuda, QDir::cleanPath(dir_.filePath("paginas")));
        // An empty folder must not resolve to the settings file's own folder, which is what
        // joining it as a relative path would give.
        const QString vacia = Escribe("vacia.ini", "[Ayuda]\nCarpeta=\n");
        QCOMPARE(LeeConfiguracion(vacia).carpetaAyuda, ConfiguracionPredeterminada().carpetaAyuda);
    }

    void archivoIlegibleValoresPredeterminados() {
        // A folder where the file should be.
        QDir(dir_.path()).mkpath("carpeta.ini");
        EsPredeterminada(LeeConfiguracion(dir_.filePath("carpeta.ini")));

        // A file without read permission (root reads it anyway).
        const QString ruta = Escribe("cerrado.ini", "[Presentacion]\nAutor=Nadie\n");
        // Only the owner's write permission is left, so opening the file to read fails for an
        // ordinary user.
        QFile::setPermissions(ruta, QFileDevice::WriteOwner);
        if (::geteuid() != 0) EsPredeterminada(LeeConfiguracion(ruta));
        // Reached even after a failed comparison, because QCOMPARE leaves only the helper.
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    void basuraNoDetieneElPrograma() {
        QByteArray basura;
        // 37 shares no factor with 256, so every 256 steps give each byte value once: 11, 48, 85
        // and so on, 16 rounds in all. The bytes are the same on each run, so a failure can be
        // repeated.
        for (int i = 0; i < 4096; ++i)
            basura.append(char((i * 37 + 11) % 256));
        const Configuracion c = LeeConfiguracion(Escribe("basura.ini", basura));
        QVERIFY(!c.carpetaAyuda.isEmpty());
    }

    // The margin must be a number above 0, with point or comma as its decimal sign. Zero, a
    // negative number, a word or a missing key gives 2.0.
    void margenDeAceptacion() {
        QCOMPARE(ConfiguracionPredeterminada().margenAceptacion, 2.0);
        struct Caso {
            const char* ini;
            double margen;
        };
        const Caso casos[] = {
            {"[Analisis]\nMargenAceptacion=2.5\n", 2.5},
            {"[Analisis]\nMargenAceptacion=3,5\n", 3.5},  // unquoted, read back as a list
            {"[Analisis]\nMargenAceptacion=\"1,25\"\n", 1.25},
            {"[Analisis]\nMargenAceptacion=0\n", 2.0},
            {"[Analisis]\nMargenAceptacion=-1\n", 2.0},
            {"[Analisis]\nMargenAceptacion=mucho\n", 2.0},
            {"[Presentacion]\nAutor=A\n", 2.0},
        };
        int i = 0;
        for (const Caso& c : casos) {
            // The counter gives each case a new file, margen0.ini onwards, so no case reads the
            // contents of the one before.
            const Configuracion leida = LeeConfiguracion(Escribe(QString("margen%1.ini").arg(i++), c.ini));
            QCOMPARE(leida.margenAceptacion, c.margen);
        }
    }

    // Auditing stays on unless the value is 0 once the blanks around it are removed; a missing key
    // or another word leaves it on.
    void auditoriaActiva() {
        QVERIFY(ConfiguracionPredeterminada().auditoriaActiva);
        struct Caso {
            const char* ini;
            bool activa;
        };
        const Caso casos[] = {
            {"[Auditoria]\nActiva=0\n", false},
            {"[Auditoria]\nActiva= 0 \n", false},
            {"[Auditoria]\nActiva=1\n", true},
            {"[Auditoria]\nActiva=no\n", true},  // only a plain 0 turns it off
            {"[Presentacion]\nAutor=A\n", true},
        };
        int i = 0;
        for (const Caso& c : casos) {
            const Configuracion leida = LeeConfiguracion(Escribe(QString("auditoria%1.ini").arg(i++), c.ini));
            QCOMPARE(leida.auditoriaActiva, c.activa);
        }
    }

    // Runs of white space in the heading become one blank and the ends are trimmed. The file holds
    // \t and \n as escapes, so "  Línea\tuno \n dos  " is read as "Línea uno dos"; a heading with
    // nothing left after trimming gives the default.
    void encabezadoDeImpresion() {
        QCOMPARE(ConfiguracionPredeterminada().encabezado, QStringLiteral("Tolvenex"));
        struct Caso {
            const char* ini;
            const char* encabezado;
        };
        const Caso casos[] = {
            {"[Impresion]\nEncabezado=Laboratorio Central\n", "Laboratorio Central"},
            {"[Impresion]\nEncabezado=\"Laboratorios Unidos, S.A.\"\n", "Laboratorios Unidos, S.A."},
            {"[Impresion]\nEncabezado=Laboratorios Unidos, S.A.\n", "Laboratorios Unidos, S.A."},
            {"[Impresion]\nEncabezado=\"  Línea\\tuno \\n dos  \"\n", "Línea uno dos"},
            {"[Impresion]\nEncabezado=\n", "Tolvenex"},  // a record always names its lab
            {"[Impresion]\nEncabezado=\"   \"\n", "Tolvenex"},
            {"[Presentacion]\nOrganizacion=Otra\n", "Tolvenex"},
        };
        int i = 0;
        for (const Caso& c : casos) {
            const Configuracion leida = LeeConfiguracion(Escribe(QString("encabezado%1.ini").arg(i++), c.ini));
            QCOMPARE(leida.encabezado, QString::fromUtf8(c.encabezado));
        }
    }

    void archivoDelUsuario() {
        const QString ruta = Escribe("usuario.ini", "[Presentacion]\nProgramador=Desde variable\n");
        // The variable, when set, names the settings file itself and not its folder.
        qputenv("ESTAB_CONFIGURACION", ruta.toLocal8Bit());
        QCOMPARE(ArchivoConfiguracionUsuario(), ruta);
        QCOMPARE(LeeConfiguracionUsuario().programador, QStringLiteral("Desde variable"));
        qunsetenv("ESTAB_CONFIGURACION");
        // Without the variable the path falls under the user's own settings folder, which differs
        // by machine, so only its end is compared.
        QVERIFY(ArchivoConfiguracionUsuario().endsWith("estabilidad/estabilidad.ini"));
    }
};

QTEST_MAIN(PruebaConfiguracion)
#include "ConfiguracionQtTest.moc"
