#pragma once
// What the build fixes inside the program about the files shipped with it:
// the SHA-256 of every one of them except the programs themselves (a program
// cannot carry its own hash), written by scripts/huellas.py over the folder as
// it is shipped and compiled in. A manifest beside the program can be written
// again by anyone who changes a file; these values cannot, short of changing
// the program, whose hash the reviewer compares with the published one.
#include <string>
#include <string_view>
#include <vector>

struct HuellasEntrega {
    std::string_view lista;               // "<sha256>  <path>" lines, as sha256sum writes them
    std::vector<std::string> programas;   // the shipped programs, left out of `lista`
    std::string publicadas;               // the file shipped beside the folder that publishes
                                          // the programs' and the manifest's SHA-256
};

// The values built into this program (a source made by scripts/huellas.py).
HuellasEntrega HuellasDeLaEntrega();
