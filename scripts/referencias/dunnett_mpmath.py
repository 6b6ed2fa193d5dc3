#!/usr/bin/env python3
"""Two-sided Dunnett values with correlation 1/2 (equal group sizes) by
mpmath quadrature of the defining integral, independent of the program:

  P(d) = int_0^inf g_nu(s) int phi(z) [Phi(z + sqrt2 d s) - Phi(z - sqrt2 d s)]^k dz ds

g_nu the density of S = sqrt(chi2_nu / nu). c(k, nu) solves 1 - P(c) = 0.05.
For k = 1 the statistic is Student's t: the 97.5 % quantile by mpmath's
incomplete beta function.

  python3 scripts/referencias/dunnett_mpmath.py cuantiles   # c(k, nu), k = 2..10, nu = 5, 10, 20, 60
  python3 scripts/referencias/dunnett_mpmath.py student     # t(0.975, nu), nu = 2, 6, 30, 120
  python3 scripts/referencias/dunnett_mpmath.py cola K NU D # 1 - P(D), D an mpmath expression
"""
import sys
import mpmath as mp

mp.mp.dps = 20


def interior(k, t):
    f = lambda z: mp.npdf(z) * (mp.ncdf(z + t) - mp.ncdf(z - t)) ** k
    return mp.quad(f, [-mp.inf, -3, 0, 3, mp.inf])


def densidad_s(nu, s):
    a = mp.mpf(nu) / 2
    return 2 * a ** a / mp.gamma(a) * s ** (nu - 1) * mp.exp(-a * s * s)


def probabilidad(k, nu, d):
    f = lambda s: densidad_s(nu, s) * interior(k, mp.sqrt(2) * d * s)
    return mp.quad(f, [0, 0.5, 1, 1.5, 2, 4, mp.inf])


def cuantil(k, nu, alfa=mp.mpf("0.05")):
    return mp.findroot(lambda d: 1 - probabilidad(k, nu, d) - alfa, (mp.mpf(2), mp.mpf(3.5)), solver="anderson",
                       tol=mp.mpf(10) ** -16)


def student(nu, q=mp.mpf("0.975")):
    # P(T <= t) = 1 - I_{nu/(nu+t^2)}(nu/2, 1/2) / 2 for t > 0
    cdf = lambda t: 1 - mp.betainc(mp.mpf(nu) / 2, mp.mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    return mp.findroot(lambda t: cdf(t) - q, mp.mpf(2))


if __name__ == "__main__":
    modo = sys.argv[1]
    if modo == "cuantiles":
        for nu in (5, 10, 20, 60):
            for k in range(2, 11):
                print("anclaje", k, nu, mp.nstr(cuantil(k, nu), 12), flush=True)
    elif modo == "student":
        for nu in (2, 6, 30, 120):
            print("student", nu, mp.nstr(student(nu), 15))
    elif modo == "cola":
        k, nu, d = int(sys.argv[2]), int(sys.argv[3]), mp.mpf(mp.mpmathify(sys.argv[4]))
        print(mp.nstr(1 - probabilidad(k, nu, d), 15))
