/*
 * Parses with a C numeric locale made once, at the first call.
 */
#include "base/LeeDobleLocaleC.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

double LeeDobleLocaleC(const char* texto) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(texto, nullptr, c);
}
