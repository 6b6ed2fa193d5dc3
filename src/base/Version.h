#pragma once
// The program's name and version as the user reads it: on the splash and
// about windows and at the foot of every printed page.
inline constexpr const char* kTextoVersion = "CORVEL v. w 3.1";

// The version number alone, as the build and the Windows resources give it
// (the project's version in CMakeLists.txt; a test checks they agree).
inline constexpr const char* kNumeroVersion = "3.1";
