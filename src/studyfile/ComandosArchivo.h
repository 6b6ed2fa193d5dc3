#pragma once
// The main window's study-file commands: Abrir..., Guardar, Guardar como...
#include <string>

class QString;
class Principal;

// Abrir...: asks for a file and, when one is chosen, opens it in a new study
// window.
void ArchivoAbrir(Principal& principal);

// What Abrir... does once `ruta` is chosen: reads the whole file, and only
// when it was read makes the study window and applies the column Abrir.
// Otherwise shows the error box and changes nothing. True when opened.
// A backup that an interrupted save of the study left beside it (and that
// differs from the file) is offered first (PreguntaRespaldo): Sí opens the
// backup's study under the file's name, modified, the file unchanged until the
// user saves it; No opens the file; Cancelar opens nothing. Before that, what
// interrupted saves left beside the study is cleared (RestosEstudio.h), and
// when no backup was opened the newest of those files that holds a newer study
// is offered the same way (PreguntaResto).
bool AbreArchivoEstudio(Principal& principal, const QString& ruta);

// Guardar: writes the open study to its file; a study still named "Nuevo"
// goes through Guardar como...
void ArchivoGuardar(Principal& principal);

// Guardar como...: asks for a file name and writes the open study to it.
void ArchivoGuardarComo(Principal& principal);

