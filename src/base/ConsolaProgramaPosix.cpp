#include "base/ConsolaPrograma.h"

#include <csignal>

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// A reader that went away (`| head`) is an ordinary write error, reported
// and cleaned up after like any other, not a signal that ends the program.
void PreparaConsola() { std::signal(SIGPIPE, SIG_IGN); }

bool MuestraSinConsola(const std::string&, const std::string&) { return false; }

const char* PlataformaSinPantalla() { return "offscreen"; }
