#pragma once
// What a page or an export made from the open study says of its data: the
// file's, or changes not saved yet; and the SHA-256 of the study as it is
// shown (the bytes its file would have if saved now), which the trail keeps
// with every print, report and export.
#include <string>
#include <utility>
#include <vector>

class Estudio;
struct Servicios;

// What follows the study's name on a page made from unsaved data.
inline constexpr const char* kDatosSinGuardar = "datos sin guardar";

struct DatosMostrados {
    bool sinGuardar = false;  // the data shown differ from the study's file
    std::string sha256;       // of the study's bytes as shown; empty: they cannot be written
};

// Whether a study's data differ from its file: it was never saved, or it was
// changed since it was opened or saved.
bool DatosSinGuardar(const std::string& nombreArchivo, bool modificado);

// The study's name as a page shows it: with "(datos sin guardar)" after it
// when the data differ from the file.
std::string NombreConDatos(const std::string& nombre, bool sinGuardar);

// The details of an event of the trail, then those of the data it printed,
// reported or exported: whether they were saved, and their SHA-256.
using DetallesEvento = std::vector<std::pair<std::string, std::string>>;
DetallesEvento DetallesConDatos(DetallesEvento detalles, const DatosMostrados& datos);

// The open `estudio` as a window shows it now; its SHA-256 from the services'
// writer of study files (empty without one).
DatosMostrados DatosDe(const Servicios& servicios, const Estudio& estudio);
