#pragma once
// The constants of Royston's Shapiro–Wilk algorithm (AS R94, 1995), as data:
// the program runs with these values; the qualification can pass others in
// and see its cases catch them.
#include <array>

struct ConstantesShapiroWilk {
    // The extreme coefficients a(n), a(n−1) as polynomials in 1/√n.
    std::array<double, 6> c1 = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
    std::array<double, 6> c2 = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
    // n = 4 to 11: the bound γ(n) and the mean and log-deviation of −ln(γ − ln(1 − W)), polynomials in n.
    std::array<double, 2> g = {-2.273, 0.459};
    std::array<double, 4> c3 = {0.544, -0.39978, 0.025054, -6.714e-4};
    std::array<double, 4> c4 = {1.3822, -0.77857, 0.062767, -0.0020322};
    // n = 12 and more: the mean and log-deviation of ln(1 − W), polynomials in ln n.
    std::array<double, 4> c5 = {-1.5861, -0.31082, -0.083751, 0.0038915};
    std::array<double, 3> c6 = {-0.4803, -0.082676, 0.0030302};

    bool operator==(const ConstantesShapiroWilk&) const = default;
};
