#pragma once
// An error that stops a running command. The text is the message without its
// final full stop; the error box (or the command line) adds it.
#include <stdexcept>
#include <string>

class ErrorEstabilidad : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The text as the error box shows it: the message followed by a full stop.
    std::string ConPunto() const { return std::string(what()) + "."; }
};
