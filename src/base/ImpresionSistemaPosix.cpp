/*
 * Answers yes: Qt's own print dialog can write a PDF itself.
 */
#include "base/ImpresionSistema.h"

bool DialogoImpresionOfreceArchivo() { return true; }
