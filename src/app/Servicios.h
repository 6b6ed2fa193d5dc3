#pragma once
// The small interfaces through which the windows reach boxes, dialogs, the
// printer and help. The start-up passes the real ones; tests pass fakes.

class Cuadros;

struct Servicios {
    Cuadros* cuadros = nullptr;
};
