#pragma once
// The date and time of a print or an export, as the added pages record them
// ("dd/mm/aaaa hh:mm", local time).
#include <string>

std::string FechaImpresion();
