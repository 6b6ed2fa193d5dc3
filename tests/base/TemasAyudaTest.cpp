// The help requests and topics, and the help document's pages.
#include "base/TemasAyuda.h"
#include "capture/ErrorAritmetico.h"
#include "capture/ValidaCaptura.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Page names are joined to this folder, which the build passes in as a macro, so the tests need it
// defined at compile time.
const fs::path kCarpeta = ESTAB_CARPETA_AYUDA_PRUEBA;

// Reads in binary mode so that the bytes reach EsUtf8 without newline translation. A file that
// cannot be opened gives an empty string rather than an error, so a caller sees it as text that
// was not found.
std::string Lee(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Walks the text one sequence at a time: the lead byte gives the length, and each byte after it
// must have 10 as its top bits. An empty text passes.
bool EsUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The top bits of the lead byte select the length. For "é", bytes C3 A9, C3 >> 5 is 6, so
        // the length is 2, and A9 >> 6 is 2, so the second byte is accepted.
        int largo = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Length 0 means a byte that cannot start a sequence, such as a stray continuation byte.
        // The size check must come before the inner loop, which reads up to s[i + largo - 1].
        if (largo == 0 || i + largo > s.size()) return false;
        for (int j = 1; j < largo; ++j)
            if ((static_cast<unsigned char>(s[i + j]) >> 6) != 0x2) return false;
        i += largo;
    }
    return true;
}

// Looks only at the folder itself, not at subfolders. The order of the result is unspecified, so
// callers must not depend on it.
std::vector<fs::path> Paginas() {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(kCarpeta))
        if (e.path().extension() == ".html") r.push_back(e.path());
    return r;
}

// The targets of the page's links, without external ones.
std::vector<std::string> Enlaces(const std::string& html) {
    // Static, so the pattern is compiled once. It matches href in whatever element it appears, but
    // only with a double-quoted value; group 1 is the value without its quotes.
    static const std::regex href(R"re(href\s*=\s*"([^"]*)")re");
    std::vector<std::string> r;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it) {
        const std::string destino = (*it)[1];
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        if (destino.rfind("http:", 0) == 0 || destino.rfind("https:", 0) == 0 ||
            destino.rfind("mailto:", 0) == 0)
            continue;
        r.push_back(destino);
    }
    return r;
}

// A plain text search. The closing quote is part of the searched text, so the anchor "dato" is not
// found in id="datos".
bool TieneAncla(const std::string& html, const std::string& ancla) {
    return html.find("id=\"" + ancla + "\"") != std::string::npos ||
           html.find("name=\"" + ancla + "\"") != std::string::npos;
}

}  // namespace

TEST(TemasAyuda, CadaSolicitudTieneSuPagina) {
    struct Caso {
        SolicitudAyuda solicitud;
        std::string pagina;
    };
    // Topics 0, 9 and -1 fall back to the contents page. So does order 77, although its topic 2
    // has a page under kAyudaTema: the order decides before the topic counts. A search goes to the
    // index page with or without a key.
    const std::vector<Caso> casos = {
        {{kAyudaContenido, 0, ""}, "contenido.html"},
        {{kAyudaBuscaClave, 0, ""}, "indice.html"},
        {{kAyudaBuscaClave, 0, "Dunnett"}, "indice.html"},
        {{kAyudaComoUsar, 0, ""}, "como_usar.html"},
        {{kAyudaTema, 2, ""}, "ventana_estudio.html"},
        {{kAyudaTema, 11, ""}, "resultados.html"},
        {{kAyudaTema, 33, ""}, "acerca.html"},
        {{kAyudaTema, 20, ""}, "menu_ventana.html"},
        {{kAyudaTema, 0, ""}, "contenido.html"},
        {{kAyudaTema, 9, ""}, "contenido.html"},
        {{kAyudaTema, -1, ""}, "contenido.html"},
        {{77, 2, ""}, "contenido.html"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PaginaSolicitud(c.solicitud), c.pagina) << c.solicitud.orden << " " << c.solicitud.tema;
    // The table uses the constant by name and would pass with another number, so the number is
    // pinned here.
    EXPECT_EQ(kAyudaBuscaClave, 261);
}

TEST(DocumentoAyuda, LasPaginasExisten) {
    // Fatal, because without the folder each check below would fail too and bury the cause.
    ASSERT_TRUE(fs::is_directory(kCarpeta)) << kCarpeta;
    for (const char* p : {kPaginaContenido, kPaginaIndice, kPaginaComoUsar})
        EXPECT_TRUE(fs::is_regular_file(kCarpeta / p)) << p;
    for (const TemaAyuda& t : TemasAyuda())
        EXPECT_TRUE(fs::is_regular_file(kCarpeta / t.pagina)) << t.pagina;
}

TEST(DocumentoAyuda, PaginasBienFormadasYEnlacesValidos) {
    const auto paginas = Paginas();
    // Without a minimum, an empty folder would pass, since the loop would check nothing.
    ASSERT_GE(paginas.size(), 20u);
    for (const fs::path& p : paginas) {
        const std::string html = Lee(p);
        const std::string nombre = p.filename().string();
        EXPECT_TRUE(EsUtf8(html)) << nombre;
        EXPECT_NE(html.find("<html lang=\"es\">"), std::string::npos) << nombre;
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << nombre;
        EXPECT_NE(html.find("<title>"), std::string::npos) << nombre;
        for (const std::string& destino : Enlaces(html)) {
            // With no '#', find returns npos and substr keeps the whole target. "a.html#b" gives
            // file "a.html" and anchor "b"; "#b" gives an empty file name, which stands for the
            // page that holds the link.
            const std::string archivo = destino.substr(0, destino.find('#'));
            const std::string ancla =
                destino.find('#') == std::string::npos ? "" : destino.substr(destino.find('#') + 1);
            const fs::path objetivo = archivo.empty() ? p : kCarpeta / archivo;
            // Fatal, so that the anchor is not looked for in a file that does not exist; this also
            // ends the test at the first broken link.
            ASSERT_TRUE(fs::is_regular_file(objetivo)) << nombre << " -> " << destino;
            if (!ancla.empty()) {
                EXPECT_TRUE(TieneAncla(Lee(objetivo), ancla)) << nombre << " -> " << destino;
            }
        }
    }
}

// Follows links from the contents page with a stack of pending names, then requires each page in
// the folder to have been visited.
TEST(DocumentoAyuda, TodoSeAlcanzaDesdeElContenido) {
    std::set<std::string> vistas;
    std::vector<std::string> pendientes = {kPaginaContenido};
    while (!pendientes.empty()) {
        const std::string p = pendientes.back();
        pendientes.pop_back();
        // insert reports false for a name already visited, which ends the walk when pages link to
        // each other in circles. Targets that are not files are skipped here, as the link test
        // reports them.
        if (!vistas.insert(p).second || !fs::is_regular_file(kCarpeta / p)) continue;
        for (const std::string& d : Enlaces(Lee(kCarpeta / p))) {
            const std::string archivo = d.substr(0, d.find('#'));
            if (!archivo.empty()) pendientes.push_back(archivo);
        }
    }
    // Visited names are kept as the links write them, so a page counts as reached only when some
    // link uses its bare file name.
    for (const fs::path& p : Paginas())
        EXPECT_TRUE(vistas.count(p.filename().string())) << p.filename();
}

TEST(DocumentoAyuda, ExplicaCadaMensaje) {
    const std::string verificaciones = Lee(kCarpeta / "verificaciones.html");
    // Messages are searched byte for byte, so the page must write them exactly as the program
    // does. The fragments are searched separately, which lets the page put its own text or numbers
    // between them.
    const std::vector<std::string> mensajes = {
        kMensajeFaltaCondiciones,
        kMensajeRangoCondiciones,
        kMensajeFaltaReplicas,
        kMensajeRangoReplicas,
        kMensajeColumnas,
        kMensajeRenglones,
        "El valor de captura no es un valor numérico.",
        "Falta capturar el dato",
        "Algun dato capturado no es un valor numérico.",
        "Falta capturar la ",
        " ª muestra de la condición ",
        "Se realizaron cambios!",
        "Quiere guardar su información?",
    };
    for (const std::string& m : mensajes)
        EXPECT_NE(verificaciones.find(m), std::string::npos) << m;

    const std::string errores = Lee(kCarpeta / "errores.html");
    // Each element is made a std::string because a braced list in a range-for needs one single
    // element type.
    for (const std::string& m :
         {std::string(kDivisionPorCero), std::string(kOperacionInvalida), std::string(kDesbordamiento),
          std::string("is not a valid integer value"), std::string("is not a valid floating point value"),
          std::string("I/O error"), std::string("condiciones de almacenaje-tiempo; el máximo es"),
          std::string("replicaciones; el máximo es"),
          std::string("no se puede guardar en un archivo de estudio"),
          std::string("contiene un carácter de control"), std::string("no se leería del archivo tal como está")})
        EXPECT_NE(errores.find(m), std::string::npos) << m;
}
