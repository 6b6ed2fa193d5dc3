#pragma once
// The few file-system questions that each platform answers its own way. Every
// call specific to one system lives in PlataformaArchivo.cpp.
#include <QString>

// Whether a new file written in the folder of `ruta` and renamed over the file
// there would keep what that file has: its owner and group (the mode is copied
// by the writer) and its other names (a file with more than one link loses
// them when renamed over). True when no file is there.
bool RenombrarConservaArchivo(const QString& ruta);
