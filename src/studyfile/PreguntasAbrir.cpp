#include "studyfile/PreguntasAbrir.h"

std::string PreguntaResto(const std::string& ruta, const std::string& resto) {
    return "Se encontró el archivo que dejó un guardado interrumpido de '" + ruta + "': el archivo '" + resto +
           "' tiene el estudio con cambios más recientes que los del archivo, y el guardado no llegó a reemplazarlo.\n\n"
           "¿Abrir ese estudio? Se abre con su contenido, como modificado, y el archivo no cambia hasta que lo "
           "guarde; al guardarlo, el archivo que dejó el guardado se borra.\n"
           "Con «No» se abre el archivo tal como está y el otro se conserva.";
}

std::string PreguntaRespaldo(const std::string& ruta, const std::string& respaldo) {
    return "Se encontró una copia de seguridad de un guardado interrumpido de '" + ruta +
           "': la copia '" + respaldo +
           "' tiene el estudio como estaba antes de ese guardado, y el archivo pudo quedar incompleto.\n\n"
           "¿Abrir la copia de seguridad? El estudio se abre con su contenido, como modificado, y el archivo "
           "no cambia hasta que lo guarde; al guardarlo, la copia se borra.\n"
           "Con «No» se abre el archivo tal como está y la copia se conserva.";
}
