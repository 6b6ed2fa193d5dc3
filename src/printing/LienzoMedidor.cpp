#include "printing/LienzoMedidor.h"

#include <algorithm>

void LienzoMedidor::Ocupa(int derecha) { extension_ = std::max(extension_, derecha); }
