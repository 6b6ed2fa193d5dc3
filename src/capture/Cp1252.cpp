#include "capture/Cp1252.h"

#include "capture/ErrorArchivo.h"

#include <cstdio>

namespace {

constexpr char32_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

void AgregaUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 character at `i`; returns false for invalid UTF-8.
bool SiguienteCaracter(std::string_view s, std::size_t& i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int largo = 0;
    if (b0 < 0x80) {
        c = b0;
        largo = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        largo = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        largo = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        c = b0 & 0x07;
        largo = 4;
    } else
        return false;
    if (i + largo > s.size()) return false;
    for (int j = 1; j < largo; ++j) {
        const auto b = static_cast<unsigned char>(s[i + j]);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMinimo[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMinimo[largo] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += largo;
    return true;
}

}  // namespace

char32_t CaracterDeCp1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kAltos[byte - 0x80];
    return byte;
}

std::optional<unsigned char> Cp1252DeCaracter(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] == c) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

bool CabeEnCp1252(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!SiguienteCaracter(utf8, i, c) || !Cp1252DeCaracter(c)) return false;
    }
    return true;
}

std::optional<char32_t> PrimerControl(std::string_view utf8) {
    // Control characters are single bytes in UTF-8 and never part of a longer sequence.
    for (const char b : utf8)
        if (EsControl(static_cast<unsigned char>(b))) return static_cast<unsigned char>(b);
    return std::nullopt;
}

bool CabeEnCampo(std::string_view utf8) { return CabeEnCp1252(utf8) && !PrimerControl(utf8); }

std::string Cp1252AUtf8(std::string_view bytes) {
    std::string s;
    s.reserve(bytes.size() + bytes.size() / 8);
    for (const char b : bytes)
        AgregaUtf8(s, CaracterDeCp1252(static_cast<unsigned char>(b)));
    return s;
}

std::string Utf8ACp1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        if (!SiguienteCaracter(utf8, i, c))
            throw ErrorArchivo("El texto no es UTF-8 válido y no se puede guardar");
        const auto b = Cp1252DeCaracter(c);
        if (!b) {
            char codigo[16];
            std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(c));
            std::string caracter;
            AgregaUtf8(caracter, c);
            throw ErrorArchivo("El carácter '" + caracter + "' (" + codigo +
                               ") no se puede guardar en un archivo de estudio");
        }
        bytes.push_back(static_cast<char>(*b));
    }
    return bytes;
}
