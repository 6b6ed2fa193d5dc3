#pragma once
// The program's name and version as the user reads it: on the splash and
// about windows and at the foot of every printed page.
inline constexpr const char* kTextoVersion = "CORVEL v. w 3.1";
