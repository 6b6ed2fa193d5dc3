#include "audit/TextosAuditoria.h"

#include <gtest/gtest.h>

namespace {

EventoAuditoria Guardado() {
    EventoAuditoria e;
    e.secuencia = 3;
    e.local = "2026-12-15T10:00:00.000-06:00";
    e.usuario = "jlopez";
    e.nombreUsuario = "José López";
    e.equipo = "LAB-QC-07";
    e.accion = kAccionGuardado;
    e.estudioSha256 = "ab";
    e.cambios = {{"Dato[1,2]", "99", "99.5"}, {"Metodo", "HPLC", "HPLC \"B\""}};
    e.motivo = "Error de transcripción";
    return e;
}

TEST(TextosAuditoria, LineaDeTextoConCambiosYMotivo) {
    EXPECT_EQ(LineaTextoEvento(Guardado()),
              "3  2026-12-15T10:00:00.000-06:00  jlopez (José López) en LAB-QC-07  guardado — SHA-256 del "
              "estudio: ab; Dato[1,2]: '99' → '99.5'; Metodo: 'HPLC' → 'HPLC \"B\"' — motivo: Error de "
              "transcripción");
    EventoAuditoria impreso;
    impreso.secuencia = 4;
    impreso.usuario = "ana";
    impreso.equipo = "PC";
    impreso.local = "L";
    impreso.accion = kAccionImpreso;
    impreso.detalles = {{"página", "Resultados"}};
    EXPECT_EQ(LineaTextoEvento(impreso), "4  L  ana en PC  impreso — página: Resultados");
}

TEST(TextosAuditoria, LaPantallaAcortaLaHuellaDelEstudio) {
    EventoAuditoria e = Guardado();
    e.estudioSha256 = std::string(64, 'f');
    e.cambios.clear();
    EXPECT_EQ(TextoDetalles(e, true), "SHA-256 del estudio: ffffffffffff…");
    EXPECT_EQ(TextoDetalles(e), "SHA-256 del estudio: " + std::string(64, 'f'));
    EXPECT_EQ(FilaAuditoria(e, true)[5], "SHA-256 del estudio: ffffffffffff…");
}

TEST(TextosAuditoria, CsvConTitulosYComillasDobladas) {
    const std::string csv = CsvAuditoria({Guardado()});
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "\"N.º\",\"Hora local\",\"Usuario\",\"Equipo\",\"Acción\",\"Detalles\",\"Motivo\"");
    EXPECT_NE(csv.find("'HPLC \"\"B\"\"'"), std::string::npos);
    EXPECT_EQ(csv.substr(csv.size() - 28), ",\"Error de transcripción\"\r\n");
}

// Excel reads the file when it starts with the UTF-8 byte-order mark and
// separates fields with the list separator of the user's locale.
TEST(TextosAuditoria, ArchivoCsvConMarcaYSeparadorDelLocal) {
    struct Caso {
        char decimal;
        char lista;
    };
    const Caso casos[] = {{'.', ','}, {',', ';'}};
    const std::string bom = "\xEF\xBB\xBF";
    for (const Caso& caso : casos) {
        EXPECT_EQ(SeparadorListaCsv(caso.decimal), caso.lista);
        const std::string archivo = ArchivoCsvAuditoria({Guardado()}, caso.decimal);
        ASSERT_EQ(archivo.substr(0, 3), bom);
        EXPECT_EQ(archivo.find(bom, 3), std::string::npos);
        const std::string s(1, caso.lista);
        EXPECT_EQ(archivo.substr(3, archivo.find("\r\n") - 3),
                  "\"N.º\"" + s + "\"Hora local\"" + s + "\"Usuario\"" + s + "\"Equipo\"" + s + "\"Acción\"" + s +
                      "\"Detalles\"" + s + "\"Motivo\"")
            << caso.decimal;
        EXPECT_EQ(archivo.substr(3), CsvAuditoria({Guardado()}, caso.lista));
        EXPECT_EQ(archivo.substr(archivo.size() - 28), s + "\"Error de transcripción\"\r\n");
    }
}

// Every field in quotes: separators, quotes and line breaks inside a field
// stay in it.
TEST(TextosAuditoria, CsvCitaCadaCampo) {
    struct Caso {
        const char* motivo;
        const char* campo;
    };
    const Caso casos[] = {
        {"", "\"\""},
        {"a;b", "\"a;b\""},
        {"a,b", "\"a,b\""},
        {"dijo \"no\"", "\"dijo \"\"no\"\"\""},
        {"\"", "\"\"\"\""},
        {"línea\r\notra", "\"línea\r\notra\""},
        {"  blancos  ", "\"  blancos  \""},
    };
    for (const Caso& caso : casos)
        for (const char separador : {',', ';'}) {
            EventoAuditoria e = Guardado();
            e.motivo = caso.motivo;
            const std::string csv = CsvAuditoria({e}, separador);
            const std::string fin = std::string(1, separador) + caso.campo + "\r\n";
            EXPECT_EQ(csv.substr(csv.size() - fin.size()), fin) << caso.motivo;
        }
}

TEST(TextosAuditoria, AccionesPresentesUnaVezEnOrden) {
    EventoAuditoria a, b, c;
    a.accion = "creado";
    b.accion = "impreso";
    c.accion = "creado";
    EXPECT_EQ(AccionesPresentes({a, b, c}), (std::vector<std::string>{"creado", "impreso"}));
}

}  // namespace
