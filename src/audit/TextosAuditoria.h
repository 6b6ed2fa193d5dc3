#pragma once
// The events of a trail as people read them: one line of text each (the
// command line), the columns of the viewer and its CSV export.
#include "audit/EventoAuditoria.h"

#include <array>
#include <string>
#include <vector>

// Columns of the viewer and of the CSV file.
inline constexpr std::array<const char*, 7> kColumnasAuditoria = {
    "N.º", "Hora local", "Usuario", "Equipo", "Acción", "Detalles", "Motivo"};

// "juan (Juan Pérez)" or "juan".
std::string TextoUsuario(const EventoAuditoria& e);

// The details, the study's SHA-256 and the changes: "página: Resultados;
// Dato[1,2]: '99.1' → '99.2'". `hashCorto` shows only the first 12 digits
// of the SHA-256 (for a screen column; the rest is in the cell's tooltip).
std::string TextoDetalles(const EventoAuditoria& e, bool hashCorto = false);

// The row of the viewer and of the CSV file, one text per column.
std::array<std::string, kColumnasAuditoria.size()> FilaAuditoria(const EventoAuditoria& e, bool hashCorto = false);

// One line of text per event (no line end).
std::string LineaTextoEvento(const EventoAuditoria& e);

// One change as the trail's text gives it: "Dato[1,2]: '99.1' → '99.2'".
std::string TextoCambio(const CambioCampo& cambio);

// The list separator of a CSV file that a spreadsheet under the user's
// locale reads: ';' where numbers are written with a decimal comma, ','
// elsewhere.
char SeparadorListaCsv(char separadorDecimal);

// CSV text (UTF-8, fields separated by `separador`, each in quotes with its
// quotes doubled, CR LF) with a title row.
std::string CsvAuditoria(const std::vector<EventoAuditoria>& eventos, char separador = ',');

// The bytes of the CSV file for a user whose decimal separator is
// `separadorDecimal`: the UTF-8 byte-order mark, then the text with that
// locale's list separator.
std::string ArchivoCsvAuditoria(const std::vector<EventoAuditoria>& eventos, char separadorDecimal);

// The actions present in the events, each once, in the order they first appear.
std::vector<std::string> AccionesPresentes(const std::vector<EventoAuditoria>& eventos);
