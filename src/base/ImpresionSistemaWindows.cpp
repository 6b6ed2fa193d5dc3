/*
 * Answers no: printing to a file needs an installed printer here.
 */
#include "base/ImpresionSistema.h"

bool DialogoImpresionOfreceArchivo() { return false; }
