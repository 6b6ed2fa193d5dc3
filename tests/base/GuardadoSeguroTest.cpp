// The safe save, step by step, over a folder in memory that fails or loses
// its power at any step: a cut leaves the old or the new content whole (or
// the old one in the backup), a failure leaves the old file as it was.
#include "base/ArchivosPlataforma.h"
#include "base/GuardadoSeguro.h"

#include "base/SistemaArchivosFalso.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Contenido = SistemaArchivosFalso::Contenido;

constexpr const char* kViejo = "viejo\r\ncontenido\r\n";
constexpr const char* kNuevo = "nuevo\r\n";
constexpr const char* kEstudio = "estudio.w06";
constexpr const char* kRespaldo = "estudio.w06.respaldo";
const std::string kMezcla = SistemaArchivosFalso::kIndefinido;

// The study with another name that a rename would cut: saved in place.
SistemaArchivosFalso EnSitio() {
    SistemaArchivosFalso s;
    s.Pon(kEstudio, kViejo);
    s.sinRenombrar.insert(kEstudio);
    return s;
}

SistemaArchivosFalso Renombrando() {
    SistemaArchivosFalso s;
    s.Pon(kEstudio, kViejo);
    return s;
}

ResultadoGuardado Guarda(SistemaArchivosFalso& s) {
    return GuardaArchivo(s, SistemaArchivosFalso::En(kEstudio), kNuevo);
}

const std::vector<std::string> kPasosEnSitio = {
    "lee estudio.w06",
    "crea .estudio.w06.1",
    "escribe .estudio.w06.1",
    "sincroniza .estudio.w06.1",
    "cierra .estudio.w06.1",
    "renombra .estudio.w06.1 estudio.w06.respaldo",
    "sincroniza la carpeta",
    "abre estudio.w06",
    "escribe estudio.w06",
    "trunca estudio.w06",
    "sincroniza estudio.w06",
    "cierra estudio.w06",
    "borra estudio.w06.respaldo",
    "sincroniza la carpeta",
};

const std::vector<std::string> kPasosRenombrando = {
    "crea .estudio.w06.1",
    "escribe .estudio.w06.1",
    "sincroniza .estudio.w06.1",
    "cierra .estudio.w06.1",
    "renombra .estudio.w06.1 estudio.w06",
    "sincroniza la carpeta",
};

// Whether a folder left by a cut gives the user the old or the new study whole.
bool Legible(const Contenido& c) {
    const auto estudio = c.find(kEstudio);
    const auto respaldo = c.find(kRespaldo);
    if (respaldo != c.end()) return respaldo->second == kViejo;
    return estudio != c.end() && (estudio->second == kViejo || estudio->second == kNuevo);
}

}  // namespace

// The order of the steps is the protocol: every file's bytes are synced before
// it takes a name, and the folder after; the backup is on the disk before the
// file is touched, and goes only once the new bytes are.
TEST(GuardadoSeguro, PasosDeCadaCamino) {
    SistemaArchivosFalso enSitio = EnSitio();
    ASSERT_TRUE(Guarda(enSitio).bien);
    EXPECT_EQ(enSitio.pasos, kPasosEnSitio);
    EXPECT_EQ(enSitio.Ahora(), (Contenido{{kEstudio, kNuevo}}));
    EXPECT_EQ(enSitio.TrasCorte(), (Contenido{{kEstudio, kNuevo}}));

    SistemaArchivosFalso renombrando = Renombrando();
    ASSERT_TRUE(Guarda(renombrando).bien);
    EXPECT_EQ(renombrando.pasos, kPasosRenombrando);
    EXPECT_EQ(renombrando.TrasCorte(), (Contenido{{kEstudio, kNuevo}}));
}

// A power cut before each step of a save in place: what the disk holds.
TEST(GuardadoSeguro, CorteEnCadaPasoEnSitio) {
    const Contenido viejo{{kEstudio, kViejo}};
    const Contenido conRespaldo{{kEstudio, kViejo}, {kRespaldo, kViejo}};
    const Contenido mezclado{{kEstudio, kMezcla}, {kRespaldo, kViejo}};
    const Contenido nuevoConRespaldo{{kEstudio, kNuevo}, {kRespaldo, kViejo}};
    const std::vector<Contenido> esperado = {
        viejo,            // 1 lee
        viejo,            // 2 crea
        viejo,            // 3 escribe
        viejo,            // 4 sincroniza
        viejo,            // 5 cierra
        viejo,            // 6 renombra al respaldo
        viejo,            // 7 sincroniza la carpeta
        conRespaldo,      // 8 abre
        conRespaldo,      // 9 escribe
        mezclado,         // 10 trunca
        mezclado,         // 11 sincroniza
        nuevoConRespaldo, // 12 cierra
        nuevoConRespaldo, // 13 borra el respaldo
        nuevoConRespaldo, // 14 sincroniza la carpeta
    };
    ASSERT_EQ(esperado.size(), kPasosEnSitio.size());
    for (std::size_t i = 0; i < esperado.size(); ++i) {
        SCOPED_TRACE("corte antes de " + kPasosEnSitio[i]);
        SistemaArchivosFalso s = EnSitio();
        s.cortaEn = static_cast<int>(i + 1);
        Guarda(s);
        EXPECT_EQ(s.TrasCorte(), esperado[i]);
        EXPECT_TRUE(Legible(s.TrasCorte()));
        EXPECT_TRUE(Legible(s.TrasCorteConNombres()));
    }
}

TEST(GuardadoSeguro, CorteEnCadaPasoRenombrando) {
    for (std::size_t i = 0; i < kPasosRenombrando.size(); ++i) {
        SCOPED_TRACE("corte antes de " + kPasosRenombrando[i]);
        SistemaArchivosFalso s = Renombrando();
        s.cortaEn = static_cast<int>(i + 1);
        Guarda(s);
        EXPECT_EQ(s.TrasCorte(), (Contenido{{kEstudio, kViejo}}));
        EXPECT_TRUE(Legible(s.TrasCorteConNombres()));
        // A draft left by the cut is no study: only its own name holds it.
        EXPECT_EQ(s.TrasCorteConNombres().count(kRespaldo), 0u);
    }
}

// A step that fails: the save says so with the system's text, and the folder
// holds the old file as it was (and no draft, no backup).
TEST(GuardadoSeguro, FalloEnCadaPasoEnSitio) {
    for (std::size_t i = 0; i < kPasosEnSitio.size(); ++i) {
        SCOPED_TRACE("falla " + kPasosEnSitio[i]);
        SistemaArchivosFalso s = EnSitio();
        s.fallan = {static_cast<int>(i + 1)};
        const ResultadoGuardado r = Guarda(s);
        const std::string& paso = kPasosEnSitio[i];
        if (paso == "borra estudio.w06.respaldo") {
            // The new bytes are on the disk: the save is done; the backup
            // that could not go is offered at the next open.
            EXPECT_TRUE(r.bien);
            EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}, {kRespaldo, kViejo}}));
        } else if (i + 1 == kPasosEnSitio.size()) {
            EXPECT_TRUE(r.bien);  // the backup is gone; only its removal may not be on the disk yet
            EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}}));
        } else {
            EXPECT_FALSE(r.bien);
            EXPECT_EQ(r.error, "Input/output error");
            EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kViejo}}));
            EXPECT_EQ(s.TrasCorte().at(kEstudio), kViejo);
        }
    }
}

TEST(GuardadoSeguro, FalloEnCadaPasoRenombrando) {
    for (std::size_t i = 0; i < kPasosRenombrando.size(); ++i) {
        SCOPED_TRACE("falla " + kPasosRenombrando[i]);
        SistemaArchivosFalso s = Renombrando();
        s.fallan = {static_cast<int>(i + 1)};
        const ResultadoGuardado r = Guarda(s);
        EXPECT_FALSE(r.bien);
        EXPECT_EQ(r.error, "Input/output error");
        // Once renamed the new file is there; a folder that cannot be synced
        // is still reported, as the save is not known to be on the disk.
        const bool renombrado = kPasosRenombrando[i] == "sincroniza la carpeta";
        EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, renombrado ? kNuevo : kViejo}}));
    }
}

// Writing back the old bytes fails as well: the error says where they are,
// and the backup stays for the next open.
TEST(GuardadoSeguro, SinPoderDevolverElContenidoQuedaElRespaldo) {
    SistemaArchivosFalso s = EnSitio();
    s.fallan = {9, 11};  // "escribe estudio.w06", then opening it again to write the old bytes back
    const ResultadoGuardado r = Guarda(s);
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(s.pasos[10], "abre estudio.w06");
    // (the backup's path as the platform writes it: '/lab/estudio.w06.respaldo' here)
    EXPECT_EQ(r.error, "Input/output error; el archivo no se pudo devolver a su contenido anterior, que quedó en '" +
                           Utf8DesdeRuta(SistemaArchivosFalso::En(kRespaldo)) + "'");
    EXPECT_EQ(s.Ahora().at(kRespaldo), kViejo);
    EXPECT_EQ(s.TrasCorte().at(kRespaldo), kViejo);
}

// A file that cannot be opened for writing (a colleague's, a read-only one)
// was never touched: the message is the system's cause alone, the backup made
// for it goes, and no old content is written back.
TEST(GuardadoSeguro, UnArchivoQueNoSeAbreNoSeTocaYSeDiceLaCausa) {
    SistemaArchivosFalso s = EnSitio();
    s.fallan = {8};  // "abre estudio.w06"
    s.fallo = {"Permission denied", CausaFallo::SinPermiso};
    const ResultadoGuardado r = Guarda(s);
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.Mensaje(), "Permission denied");
    EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kViejo}}));
    EXPECT_EQ(s.TrasCorte(), (Contenido{{kEstudio, kViejo}}));
    EXPECT_EQ(std::count(s.pasos.begin(), s.pasos.end(), "abre estudio.w06"), 1);
}

// A folder that takes no new file but lets its file be written: saved in
// place with the old bytes kept in memory, as there is nowhere for a backup.
TEST(GuardadoSeguro, CarpetaSinArchivosNuevosGuardaEnSitio) {
    SistemaArchivosFalso s = Renombrando();
    s.fallan = {1, 3};  // the new file, then the backup's
    s.fallo = {"Permission denied", CausaFallo::SinPermiso};
    ResultadoGuardado r = Guarda(s);
    EXPECT_TRUE(r.bien) << r.error;
    EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}}));
    EXPECT_EQ(s.pasos, (std::vector<std::string>{"crea .estudio.w06.1", "lee estudio.w06", "crea .estudio.w06.2",
                                                 "abre estudio.w06", "escribe estudio.w06", "trunca estudio.w06",
                                                 "sincroniza estudio.w06", "cierra estudio.w06"}));

    // A new file there cannot be made at all: the message names the folder.
    SistemaArchivosFalso vacia;
    vacia.fallan = {1};
    vacia.fallo = {"Permission denied", CausaFallo::SinPermiso};
    r = GuardaArchivo(vacia, SistemaArchivosFalso::En("nuevo.pdf"), "x");
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.Mensaje(), "la carpeta '/lab' no admite archivos nuevos (Permission denied)");
    EXPECT_TRUE(vacia.Ahora().empty());
}

TEST(GuardadoSeguro, MensajeNombraLaCarpetaLlena) {
    SistemaArchivosFalso s = Renombrando();
    s.fallan = {2};  // escribe
    s.fallo = {"No space left on device", CausaFallo::SinEspacio};
    const ResultadoGuardado r = Guarda(s);
    EXPECT_EQ(r.Mensaje(), "la carpeta '/lab' está llena (No space left on device)");
    EXPECT_EQ(r.error, "No space left on device");
    EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kViejo}}));
    // Refused access to the file itself says nothing of the folder.
    SistemaArchivosFalso t = EnSitio();
    t.fallan = {8};  // abre
    t.fallo = {"Permission denied", CausaFallo::SinPermiso};
    EXPECT_EQ(Guarda(t).Mensaje(), "Permission denied");
}

// A backup left by an interrupted save is older but whole: a save in place
// keeps it while it writes instead of replacing it with what the file holds
// now, and a save that succeeds removes it.
TEST(GuardadoSeguro, RespaldoHeredado) {
    for (const bool enSitio : {true, false}) {
        SCOPED_TRACE(enSitio ? "en sitio" : "renombrando");
        SistemaArchivosFalso s = enSitio ? EnSitio() : Renombrando();
        s.Pon(kEstudio, "a medias");
        s.Pon(kRespaldo, kViejo);
        ASSERT_TRUE(Guarda(s).bien);
        EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}}));
        for (const std::string& paso : s.pasos)
            EXPECT_NE(paso, "renombra .estudio.w06.1 estudio.w06.respaldo");

        // The save fails: the inherited backup stays.
        SistemaArchivosFalso t = enSitio ? EnSitio() : Renombrando();
        t.Pon(kRespaldo, kViejo);
        t.fallan = {2};
        EXPECT_FALSE(Guarda(t).bien);
        EXPECT_EQ(t.Ahora().at(kRespaldo), kViejo);
    }
}

// Through a symbolic link the target is written; the link stays a link.
TEST(GuardadoSeguro, EnlaceEscribeSuDestino) {
    for (const bool enSitio : {true, false}) {
        SistemaArchivosFalso s = enSitio ? EnSitio() : Renombrando();
        s.enlaces["enlace.w06"] = kEstudio;
        ASSERT_TRUE(GuardaArchivo(s, SistemaArchivosFalso::En("enlace.w06"), kNuevo).bien);
        EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}}));
        EXPECT_EQ(s.enlaces.at("enlace.w06"), kEstudio);
        EXPECT_EQ(RutaRespaldo(s, SistemaArchivosFalso::En("enlace.w06")), SistemaArchivosFalso::En(kRespaldo));
    }
}

// A draft written beside the file takes its place: synced, renamed, the
// folder synced; where a rename would lose what the file has, its bytes are
// written in place and the draft goes.
TEST(GuardadoSeguro, InstalaBorrador) {
    SistemaArchivosFalso s = Renombrando();
    s.Pon(".estudio.w06.x", kNuevo);
    ASSERT_TRUE(InstalaBorrador(s, SistemaArchivosFalso::En(".estudio.w06.x"), SistemaArchivosFalso::En(kEstudio)).bien);
    EXPECT_EQ(s.pasos, (std::vector<std::string>{"abre .estudio.w06.x", "sincroniza .estudio.w06.x",
                                                 "cierra .estudio.w06.x", "renombra .estudio.w06.x estudio.w06",
                                                 "sincroniza la carpeta"}));
    EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}}));

    SistemaArchivosFalso t = EnSitio();
    t.Pon(".estudio.w06.x", kNuevo);
    ASSERT_TRUE(InstalaBorrador(t, SistemaArchivosFalso::En(".estudio.w06.x"), SistemaArchivosFalso::En(kEstudio)).bien);
    EXPECT_EQ(t.Ahora(), (Contenido{{kEstudio, kNuevo}}));
    EXPECT_EQ(t.pasos.front(), "lee .estudio.w06.x");

    // A draft that cannot be put in place goes, and the file stays.
    SistemaArchivosFalso u = Renombrando();
    u.Pon(".estudio.w06.x", kNuevo);
    u.fallan = {4};  // renombra
    EXPECT_FALSE(InstalaBorrador(u, SistemaArchivosFalso::En(".estudio.w06.x"), SistemaArchivosFalso::En(kEstudio)).bien);
    EXPECT_EQ(u.Ahora(), (Contenido{{kEstudio, kViejo}}));
}

namespace {

// A folder that takes new files but lets none be removed or renamed, with
// the study in it; whether the system says so.
SistemaArchivosFalso SoloAnade(bool avisa) {
    SistemaArchivosFalso s = Renombrando();
    s.soloAnade = true;
    s.avisaSoloAnade = avisa;
    return s;
}

ResultadoGuardado GuardaConRespaldos(SistemaArchivosFalso& s) {
    return GuardaArchivo(s, SistemaArchivosFalso::En(kEstudio), kNuevo, SistemaArchivosFalso::Datos());
}

// What a folder holds in the user's data ("/datos/...") and in the study's.
Contenido EnDatos(const Contenido& c, bool datos) {
    Contenido parte;
    for (const auto& [nombre, bytes] : c)
        if ((nombre.front() == '/') == datos) parte[nombre] = bytes;
    return parte;
}

}  // namespace

// In a folder that lets nothing be removed the study is written in place and
// its old bytes are kept in the user's data while it is written; nothing new
// is made beside it when the system tells such a folder, and only the new
// file it could not remove when the system does not (found out when the
// rename is refused).
TEST(GuardadoSeguro, CarpetaSoloAnadeGuardaEnSitioConRespaldoEnLosDatos) {
    struct Caso {
        bool avisa;
        Contenido queda;  // in the study's folder
    };
    const std::vector<Caso> casos = {
        {true, {{kEstudio, kNuevo}}},
        {false, {{kEstudio, kNuevo}, {".estudio.w06.1", kNuevo}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.avisa ? "la carpeta se sabe" : "la carpeta no se sabe");
        SistemaArchivosFalso s = SoloAnade(caso.avisa);
        SistemaArchivosFalso sabida = SoloAnade(true);
        const std::string respaldo =
            RutaRespaldo(sabida, SistemaArchivosFalso::En(kEstudio), SistemaArchivosFalso::Datos()).generic_string();
        const ResultadoGuardado r = GuardaConRespaldos(s);
        ASSERT_TRUE(r.bien) << r.error;
        EXPECT_EQ(s.Ahora(), caso.queda);
        EXPECT_EQ(s.TrasCorte(), caso.queda);
        // The backup was made in the user's data (the caller's folder), and went.
        const auto renombrado = std::find_if(s.pasos.begin(), s.pasos.end(), [&](const std::string& p) {
            return p.rfind("renombra /datos/", 0) == 0 && p.size() > respaldo.size() &&
                   p.compare(p.size() - respaldo.size(), respaldo.size(), respaldo) == 0;
        });
        EXPECT_NE(renombrado, s.pasos.end());
        EXPECT_EQ(s.pasos.back(), "sincroniza la carpeta");
        EXPECT_EQ(s.pasos[s.pasos.size() - 2], "borra " + respaldo);
        EXPECT_EQ(respaldo.rfind("/datos/estudio.w06.", 0), 0u);
    }
}

// A power cut before each step of that save: the study is old or new whole,
// or the user's data holds the old one whole; never a new file beside it.
TEST(GuardadoSeguro, CarpetaSoloAnadeCorteEnCadaPaso) {
    SistemaArchivosFalso completo = SoloAnade(true);
    ASSERT_TRUE(GuardaConRespaldos(completo).bien);
    for (std::size_t i = 0; i < completo.pasos.size(); ++i) {
        SCOPED_TRACE("corte antes de " + completo.pasos[i]);
        SistemaArchivosFalso s = SoloAnade(true);
        s.cortaEn = static_cast<int>(i + 1);
        GuardaConRespaldos(s);
        for (const Contenido& c : {s.TrasCorte(), s.TrasCorteConNombres()}) {
            const Contenido junto = EnDatos(c, false);
            ASSERT_EQ(junto.size(), 1u);
            const std::string& estudio = junto.at(kEstudio);
            if (estudio == kViejo || estudio == kNuevo) continue;
            const Contenido datos = EnDatos(c, true);
            const bool respaldado = std::any_of(datos.begin(), datos.end(), [](const auto& d) {
                return d.first.find(kExtensionRespaldo) != std::string::npos && d.second == kViejo;
            });
            EXPECT_TRUE(respaldado) << estudio;
        }
    }
}

// Without a folder for the backup the old bytes are kept in memory only; a
// file new to the folder is made with its name; a refusal names the file and
// the folder, and leaves no backup.
TEST(GuardadoSeguro, CarpetaSoloAnadeSinRespaldoNuevoYRechazo) {
    SistemaArchivosFalso s = SoloAnade(true);
    ASSERT_TRUE(Guarda(s).bien);
    EXPECT_EQ(s.Ahora(), (Contenido{{kEstudio, kNuevo}}));
    EXPECT_EQ(s.pasos, (std::vector<std::string>{"lee estudio.w06", "abre estudio.w06", "escribe estudio.w06",
                                                 "trunca estudio.w06", "sincroniza estudio.w06",
                                                 "cierra estudio.w06"}));

    SistemaArchivosFalso vacia;
    vacia.soloAnade = true;
    ASSERT_TRUE(GuardaArchivo(vacia, SistemaArchivosFalso::En("nuevo.w06"), kNuevo).bien);
    EXPECT_EQ(vacia.TrasCorte(), (Contenido{{"nuevo.w06", kNuevo}}));
    EXPECT_EQ(vacia.pasos, (std::vector<std::string>{"crea nuevo.w06", "escribe nuevo.w06", "sincroniza nuevo.w06",
                                                     "cierra nuevo.w06", "sincroniza la carpeta"}));

    SistemaArchivosFalso fija = SoloAnade(true);
    fija.fallan = {8};  // "abre estudio.w06", after the backup in the user's data
    fija.fallo = {"Operation not permitted", CausaFallo::SinPermiso};
    const ResultadoGuardado r = GuardaConRespaldos(fija);
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(fija.pasos[7], "abre estudio.w06");
    EXPECT_EQ(r.Mensaje(), "'" + Utf8DesdeRuta(SistemaArchivosFalso::En(kEstudio)) +
                               "' no se pudo escribir en la carpeta '/lab', que admite archivos nuevos "
                               "pero no que se borren ni se renombren (Operation not permitted)");
    EXPECT_EQ(fija.Ahora(), (Contenido{{kEstudio, kViejo}}));
}
