#include "audit/HojaAuditoria.h"
#include "audit/HojaFirmas.h"

#include "printing/LienzoGrabador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

FirmaEstudio Firma(const char* usuario, const char* nombre, const char* significado, const char* sha,
                   const char* comentario = "") {
    return {7, usuario, nombre, significado, comentario, "2026-12-15T16:00:00.000Z", "2026-12-15T10:00:00.000-06:00",
            sha};
}

const DatosHojaFirmas kDatos = {"Valoración HPLC", "Q. Ana Ruiz", "15/12/2026", "C:\\QC\\lote 24-117.w06",
                                std::string(64, 'a'), true};

std::vector<std::string> TextosDe(const LienzoGrabador& l) {
    std::vector<std::string> textos;
    for (const TextoGrabado& t : l.Textos()) textos.push_back(t.texto);
    return textos;
}

bool Contiene(const std::vector<std::string>& textos, const std::string& buscado) {
    for (const std::string& t : textos)
        if (t == buscado) return true;
    return false;
}

TEST(HojaFirmas, ElEstudioYCadaFirmaConNombreSignificadoFechaYValidez) {
    const std::vector<FirmaEstudio> firmas = {
        Firma("ana", "Ana Ruiz", kSignificadoElaborado, std::string(64, 'b').c_str()),
        Firma("eva", "Eva Sanz", kSignificadoAprobado, std::string(64, 'a').c_str(), "conforme con la norma"),
    };
    LienzoGrabador l(8.0);
    l.ComienzaDocumento();
    int saltos = 0;
    EXPECT_EQ(ImprimeHojaFirmas(l, kDatos, firmas, 3000, [&] { ++saltos; }), 1);
    l.TerminaDocumento();
    EXPECT_EQ(saltos, 0);
    const std::vector<std::string> textos = TextosDe(l);
    for (const std::string& esperado :
         {std::string(kTituloHojaFirmas), std::string("Método: Valoración HPLC"), std::string("Analista: Q. Ana Ruiz"),
          std::string("Fecha: 15/12/2026"), std::string("Archivo: C:\\QC\\lote 24-117.w06"),
          "SHA-256 del estudio: " + std::string(64, 'a'), std::string("Elaborado por"),
          std::string("Nombre: Ana Ruiz (ana)"), std::string("Fecha y hora: 2026-12-15 10:00:00 -06:00 (UTC "
                                                               "2026-12-15T16:00:00.000Z)"),
          std::string("Validez: no vigente (el estudio cambió después de firmarse)"), std::string("Aprobado por"),
          std::string("Nombre: Eva Sanz (eva)"), std::string("Validez: vigente"),
          std::string("Comentario: conforme con la norma"), std::string("Página 1")})
        EXPECT_TRUE(Contiene(textos, esperado)) << esperado;
    // Every text inside the page, the title centred.
    for (const TextoGrabado& t : l.Textos()) {
        EXPECT_GE(t.x, 0) << t.texto;
        EXPECT_LE(t.x + l.AnchoTexto(t.texto), l.AnchoPagina()) << t.texto;
        EXPECT_LT(t.y, 3000) << t.texto;
    }
    const TextoGrabado titulo = l.Textos().front();
    EXPECT_EQ(titulo.texto, kTituloHojaFirmas);
    EXPECT_EQ(titulo.tamano, 12);
    EXPECT_EQ(titulo.x, (l.AnchoPagina() - CuentaCaracteres(kTituloHojaFirmas) * AltoFuenteEnPixeles(12, 300) / 2) / 2);
}

TEST(HojaFirmas, SobreUnRegistroQueNoCoincideNingunaFirmaEsVigente) {
    const std::vector<FirmaEstudio> firmas = {
        Firma("ana", "Ana Ruiz", kSignificadoElaborado, std::string(64, 'b').c_str()),
        Firma("eva", "Eva Sanz", kSignificadoAprobado, std::string(64, 'a').c_str()),
    };
    for (const bool coincide : {true, false}) {
        DatosHojaFirmas datos = kDatos;
        datos.registroCoincide = coincide;
        std::vector<std::string> validez;
        for (const std::string& linea : LineasHojaFirmas(datos, firmas))
            if (linea.find("Validez: ") != std::string::npos) validez.push_back(linea.substr(linea.find("Validez: ")));
        const std::vector<std::string> esperadas =
            coincide ? std::vector<std::string>{"Validez: no vigente (el estudio cambió después de firmarse)",
                                                "Validez: vigente"}
                     : std::vector<std::string>{"Validez: no verificable (el registro de auditoría no coincide)",
                                                "Validez: no verificable (el registro de auditoría no coincide)"};
        EXPECT_EQ(validez, esperadas) << coincide;
    }
}

TEST(HojaFirmas, SinFirmasLoDice) {
    const auto lineas = LineasHojaFirmas(kDatos, {});
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), kSinFirmas), lineas.end());
}

TEST(HojaFirmas, MuchasFirmasOcupanVariasPaginasNumeradas) {
    std::vector<FirmaEstudio> firmas(40, Firma("ana", "Ana Ruiz", kSignificadoRevisado, "x"));
    LienzoGrabador l(8.0);
    l.ComienzaDocumento();
    int saltos = 0;
    const int paginas = ImprimeHojaFirmas(l, kDatos, firmas, 1500, [&] { ++saltos; });
    l.TerminaDocumento();
    EXPECT_GT(paginas, 1);
    EXPECT_EQ(saltos, paginas - 1);
    const auto textos = TextosDe(l);
    EXPECT_TRUE(Contiene(textos, "Página " + std::to_string(paginas)));
    int nombres = 0;
    for (const std::string& t : textos) nombres += t == "Nombre: Ana Ruiz (ana)";
    EXPECT_EQ(nombres, 40);  // none lost across the page breaks
    for (const TextoGrabado& t : l.Textos()) EXPECT_LT(t.y, 1500) << t.texto;
}

// Both sheets printed with the lab's name and the print date under the title,
// and each foot with its page and the total, as the window prints them.
TEST(HojaFirmas, LasHojasLlevanLaboratorioFechaYPaginaDeTotal) {
    const std::vector<FirmaEstudio> firmas(40, Firma("ana", "Ana Ruiz", kSignificadoRevisado, "x"));
    std::vector<EventoAuditoria> eventos(60);
    for (std::size_t i = 0; i < eventos.size(); ++i) {
        eventos[i].secuencia = static_cast<int>(i + 1);
        eventos[i].accion = "guardado";
        eventos[i].motivo = "corrección de transcripción";
    }
    using Hoja = std::function<int(Lienzo&, const ImpresionHoja&, const std::function<void()>&)>;
    const Hoja hojas[] = {
        [&](Lienzo& l, const ImpresionHoja& i, const std::function<void()>& salto) {
            return ImprimeHojaFirmas(l, kDatos, firmas, 1500, salto, i);
        },
        [&](Lienzo& l, const ImpresionHoja& i, const std::function<void()>& salto) {
            return ImprimeHojaAuditoria(l, "lote.w06", "íntegro", eventos, 1500, salto, i);
        },
    };
    for (const Hoja& hoja : hojas) {
        LienzoGrabador contado(8.0);
        contado.ComienzaDocumento();
        const int paginas = hoja(contado, {}, [] {});
        ASSERT_GT(paginas, 1);
        LienzoGrabador l(8.0);
        l.ComienzaDocumento();
        EXPECT_EQ(hoja(l, {"Laboratorio Central de Calidad", "18/12/2026 09:05", paginas}, [] {}), paginas);
        l.TerminaDocumento();
        const auto textos = TextosDe(l);
        EXPECT_TRUE(Contiene(textos, "Laboratorio Central de Calidad    Impreso: 18/12/2026 09:05"));
        for (int p = 1; p <= paginas; ++p)
            EXPECT_TRUE(Contiene(textos, "Página " + std::to_string(p) + " de " + std::to_string(paginas))) << p;
        EXPECT_FALSE(Contiene(textos, "Página 1"));
    }
}

}  // namespace
