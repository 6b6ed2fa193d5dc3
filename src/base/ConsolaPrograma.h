#pragma once
// The program on the command line of the system it runs on: its arguments,
// its console, a message when it has none, and the Qt platform of a run that
// opens no window. One form for Windows and one for POSIX systems
// (ConsolaProgramaWindows.cpp, ConsolaProgramaPosix.cpp; CMake builds one).
#include <string>
#include <vector>

// The program's arguments (without its name) in UTF-8. On Windows they come
// from the wide (UTF-16) command line, so names with any character arrive
// whole whatever the console's code page; elsewhere they are argv as given.
std::vector<std::string> ArgumentosPrograma(int argc, char** argv);

// Makes the console show the UTF-8 that the program writes (Windows); makes a
// closed standard output (a pipe whose reader went away) an error of the
// write instead of a signal that stops the program (POSIX).
void PreparaConsola();

// Shows `texto` in a message box captioned `titulo` when the program has no
// console and no redirected standard error to write it to (a Windows
// program started from Explorer) and says whether it did; elsewhere false.
bool MuestraSinConsola(const std::string& titulo, const std::string& texto);

// The Qt platform for the command-line printing when the user has not chosen
// one: "offscreen" where a display may be missing; none on Windows, whose own
// platform needs no display and knows the system's fonts.
const char* PlataformaSinPantalla();
