#pragma once
// The paper sizes a page can be printed on, and the one a country uses.
#include <optional>
#include <string_view>

enum class PapelImpresion { Carta, A4, Oficio };  // Letter, A4, Legal

// The paper for a word of the command line: "carta", "a4" or "oficio".
std::optional<PapelImpresion> PapelDePalabra(std::string_view palabra);

// The paper that the country with the ISO 3166 code `pais` ("MX", "ES") uses:
// Letter in the countries that the Unicode locale data (CLDR) gives Letter
// (the United States, Canada, Mexico, Chile, Colombia, Venezuela, the
// Central American countries, Puerto Rico and the Philippines), A4 in every
// other. Without a country (the C locale) Letter, the size pages have always
// been drawn for.
PapelImpresion PapelDePais(std::string_view pais);
