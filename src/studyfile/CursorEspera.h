#pragma once
// The wait cursor over the whole application while a slow file command runs.

// Shows the wait cursor while it lives.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
