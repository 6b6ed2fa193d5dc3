#include "base/ConsolaPrograma.h"

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PreparaConsola() {}

bool MuestraSinConsola(const std::string&, const std::string&) { return false; }

const char* PlataformaSinPantalla() { return "offscreen"; }
