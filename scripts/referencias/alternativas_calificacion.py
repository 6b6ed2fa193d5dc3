#!/usr/bin/env python3
"""The reference values of the qualification's cases for the comparisons
beside Dunnett's (src/qualification/datos/Alternativas.txt), independent of
the program:

- unequal variances: the study's variances and differences as exact
  fractions, Satterthwaite's degrees of freedom exact, and the critical value
  and adjusted p-value by the adaptive quadrature of
  varianzas_desiguales_mpmath.py;
- Steel's test, exact form: every deal counted with fractions
  (steel_exacto.py);
- Steel's test, large-sample form: midranks, the tie-corrected variance and
  the normal maximum's tail by mpmath.quad (steel_normal.py).

  python3 -u scripts/referencias/alternativas_calificacion.py
"""
from fractions import Fraction

import mpmath as mp

import steel_exacto
import steel_normal
import varianzas_desiguales_mpmath as vd

mp.mp.dps = 15


def valor_critico(lams, alfa, gl):
    """The c with P(max |T_j| >= c) = alfa, by secant steps from Bonferroni's
    neighbourhood, to 1E-12 (each step is one adaptive quadrature)."""
    f = lambda c: vd.cola(lams, c, gl) - mp.mpf(alfa)
    a, b = mp.mpf(2), mp.mpf(3)
    fa, fb = f(a), f(b)
    while abs(b - a) > mp.mpf("1e-12"):
        a, fa, b = b, fb, b - fb * (b - a) / (fb - fa)
        fb = f(b)
    return b

ESTUDIO = [["100.0", "100.2", "100.0", "100.3"],
           ["100.5", "100.2", "100.8", "100.5"],
           ["99.8", "100.0", "97.7", "100.2"]]
GRANDE = [["100.1", "99.8", "100.4", "100.0", "99.7"],
          ["99.5", "99.9", "99.2", "99.6", "100.1"],
          ["100.6", "100.9", "100.3", "101.2", "100.8"],
          ["98.9", "100.4", "99.1", "101.0", "99.6"]]


def mpf(q):
    return mp.mpf(q.numerator) / q.denominator


def media_y_varianza(columna):
    x = [Fraction(v) for v in columna]
    m = sum(x) / len(x)
    return m, sum((v - m) ** 2 for v in x) / (len(x) - 1)


def varianzas_desiguales(columnas):
    n = len(columnas[0])
    m0, v0 = media_y_varianza(columnas[0])
    otras = [media_y_varianza(c) for c in columnas[1:]]
    lams = [mp.sqrt(mpf(v0 / (v0 + v))) for _, v in otras]
    for i, (m, v) in enumerate(otras, 1):
        gl = (n - 1) * (v0 + v) ** 2 / (v0 ** 2 + v ** 2)
        t = abs(mpf(m - m0)) / mp.sqrt(mpf((v0 + v) / n))
        c = valor_critico(lams, "0.05", mpf(gl))
        p = vd.cola(lams, t, mpf(gl))
        print("desigual", i, mp.nstr(mpf(gl), 17), mp.nstr(c, 17), mp.nstr(p, 17))


def decimas(columnas):
    return [[int(Fraction(v) * 10) for v in c] for c in columnas]


def steel_exacta(columnas):
    _, _, r, p, _ = steel_exacto.calcula(decimas(columnas))
    for i, (ri, pi) in enumerate(zip(r, p), 1):
        print("steel", i, float(ri), "%.17g" % float(pi), "#", pi)


def steel_grande(columnas):
    c = decimas(columnas)
    n, k = len(c[0]), len(c) - 1
    e = Fraction(n * (2 * n + 1), 2)
    for i, col in enumerate(c[1:], 1):
        r = steel_normal.suma_rangos(c[0], col)
        z = mpf(r - e) / mp.sqrt(mpf(steel_normal.varianza(c[0], col)))
        print("steel_grande", i, float(r), mp.nstr(steel_normal.cola(abs(z), k, n), 17))


if __name__ == "__main__":
    steel_exacta(ESTUDIO)
    steel_grande(GRANDE)
    varianzas_desiguales(ESTUDIO)
