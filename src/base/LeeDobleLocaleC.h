#pragma once
// Numbers read the same way whatever the process's locale. One form for
// Windows and one for POSIX systems (LeeDobleLocaleCWindows.cpp,
// LeeDobleLocaleCPosix.cpp; CMake builds one).

// strtod in the C locale ("." as separator) whatever the process's locale.
double LeeDobleLocaleC(const char* texto);
