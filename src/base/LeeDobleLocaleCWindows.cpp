/*
 * Reads numbers through a C numeric locale created on first use.
 */
#include "base/LeeDobleLocaleC.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

double LeeDobleLocaleC(const char* texto) {
    static const _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(texto, nullptr, c);
}
