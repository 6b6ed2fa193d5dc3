#pragma once
// The record server's schema as this program knows it: the scripts of sql/,
// built into the program, in the order they are applied.
#include <span>

struct GuionEsquema {
    int version;         // the number its file name starts with
    const char* nombre;  // "001_esquema.sql"
    const char* sql;
};

// Every script, from version 1 up.
std::span<const GuionEsquema> GuionesEsquema();
