#pragma once
// A rectangle on the screen in pixels: a window's place and size, or the area
// it may open in.

struct Caja {
    int x = 0, y = 0, ancho = 0, alto = 0;
    bool operator==(const Caja&) const = default;
};
