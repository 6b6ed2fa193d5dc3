#pragma once
// A Chebyshev series Σ' c_j T_j(t) (the first coefficient halved) at t in
// [−1, 1], by Clenshaw's recurrence.

inline double SerieChebyshev(const double* c, int n, double t) {
    double b1 = 0, b2 = 0;
    for (int j = n - 1; j >= 1; --j) {
        const double b0 = 2.0 * t * b1 - b2 + c[j];
        b2 = b1;
        b1 = b0;
    }
    return t * b1 - b2 + 0.5 * c[0];
}
