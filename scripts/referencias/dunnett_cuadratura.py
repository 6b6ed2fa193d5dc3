#!/usr/bin/env python3
"""Two-sided Dunnett values with correlation 1/2 (equal group sizes), computed
independently of the program by composite Gauss-Legendre quadrature of the
defining integral (Python floats; the nodes by Newton's method on the Legendre
polynomials; the critical value by bisection):

  1 - P(d) = int_0^inf g_nu(s) int phi(z) (1 - [Phi(z + r) - Phi(z - r)]^k) dz ds,  r = sqrt(2) d s

g_nu the density of S = sqrt(chi2_nu / nu). c(k, nu) solves 1 - P(c) = 0.05.
Every value is computed twice, with 32 and with 64 nodes per piece; the
script stops if the two differ by more than 1E-12.

  python3 scripts/referencias/dunnett_cuadratura.py cuantiles      # c(k, nu), k = 2..10, nu = 5, 10, 20, 60
  python3 scripts/referencias/dunnett_cuadratura.py cola K NU D    # 1 - P(D)
"""
import math
import sys


def nodos_legendre(m):
    nodos = []
    for i in range(1, m + 1):
        x = math.cos(math.pi * (i - 0.25) / (m + 0.5))
        for _ in range(100):
            p0, p1 = 1.0, x
            for j in range(2, m + 1):
                p0, p1 = p1, ((2 * j - 1) * x * p1 - (j - 1) * p0) / j
            dp = m * (x * p1 - p0) / (x * x - 1)
            dx = p1 / dp
            x -= dx
            if abs(dx) < 1e-16:
                break
        nodos.append((x, 2 / ((1 - x * x) * dp * dp)))
    return nodos


def integra(f, cortes, nodos):
    total = 0.0
    for a, b in zip(cortes, cortes[1:]):
        c, r = (a + b) / 2, (b - a) / 2
        total += r * math.fsum(w * f(c + r * x) for x, w in nodos)
    return total


def cola_normal(x):
    return 0.5 * math.erfc(x / math.sqrt(2))


def complemento_interior(k, r, nodos):
    def f(z):
        e = cola_normal(z + r) + cola_normal(r - z)  # 1 - [Phi(z + r) - Phi(z - r)]
        h = 1.0 if e >= 1 else -math.expm1(k * math.log1p(-e))
        return math.exp(-z * z / 2) / math.sqrt(2 * math.pi) * h
    return integra(f, [-9 + 3 * i for i in range(7)], nodos)


def densidad_s(nu, s):
    a = nu / 2
    return math.exp(math.log(2) + a * math.log(a) - math.lgamma(a) + (nu - 1) * math.log(s) - a * s * s)


def cola(k, nu, d, nodos):
    alto = 1 + 14 / math.sqrt(2 * nu) if nu > 4 else 12.0
    bajo = max(0.0, 1 - 14 / math.sqrt(2 * nu)) if nu > 30 else 0.0
    cortes = [bajo + (alto - bajo) * i / 8 for i in range(9)]
    return integra(lambda s: densidad_s(nu, s) * complemento_interior(k, math.sqrt(2) * d * s, nodos), cortes,
                   nodos)


def cuantil(k, nu, nodos, alfa=0.05):
    # secant steps from two points around the root, then a bracketing check
    x0, x1 = 2.0, 3.5
    f0, f1 = cola(k, nu, x0, nodos) - alfa, cola(k, nu, x1, nodos) - alfa
    for _ in range(60):
        x2 = x1 - f1 * (x1 - x0) / (f1 - f0)
        x0, f0, x1, f1 = x1, f1, x2, cola(k, nu, x2, nodos) - alfa
        if abs(x1 - x0) < 1e-13:
            break
    if not (cola(k, nu, x1 - 1e-9, nodos) > alfa > cola(k, nu, x1 + 1e-9, nodos)):
        sys.exit("la raiz no queda encerrada")
    return x1


def dos_veces(f):
    uno, otro = f(nodos_legendre(32)), f(nodos_legendre(64))
    if abs(uno - otro) > 1e-12:
        sys.exit("sin convergencia: %r frente a %r" % (uno, otro))
    return otro


if __name__ == "__main__":
    if sys.argv[1] == "cuantiles":
        for nu in (5, 10, 20, 60):
            for k in range(2, 11):
                print("anclaje %d %d %.12f" % (k, nu, dos_veces(lambda n: cuantil(k, nu, n))), flush=True)
    elif sys.argv[1] == "cola":
        k, nu, d = int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
        print("%.15g" % dos_veces(lambda n: cola(k, nu, d, n)))
