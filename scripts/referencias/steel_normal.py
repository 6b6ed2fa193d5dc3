#!/usr/bin/env python3
"""Large-sample form of Steel's many-to-one rank test, independent of the
program: rank sums with midranks as Fractions, the tie-corrected variance
V = n^2/12 * [(2n + 1) - sum(t^3 - t)/(2n(2n - 1))] as a Fraction, z with
mpmath, and the adjusted p-value

  p(c) = 1 - P(c),  P(c) = integral of phi(z) [Phi((c + sqrt(r) z)/sqrt(1 - r))
                                            - Phi((-c + sqrt(r) z)/sqrt(1 - r))]^k dz,

r = n/(2n + 1), by mpmath.quad at 30 digits (the complement integrated
directly, so that small p keep their digits).

The data of each case come from the generator the test uses: a 64-bit linear
congruential sequence, value (in tenths) = (state >> 33) % rango + shift,
shift = 0 for the initial column and ((c % 5) - 2) * paso for condition c.

  python3 scripts/referencias/steel_normal.py

prints, for each case (k, n, rango, paso, semilla): the tied values, and every
z and p to 17 significant digits, as C++ initializers.
"""
from fractions import Fraction
import mpmath as mp

mp.mp.dps = 30

MASCARA = (1 << 64) - 1


def genera(k, n, rango, paso, semilla):
    estado = semilla
    columnas = []
    for c in range(k + 1):
        desplazamiento = 0 if c == 0 else ((c % 5) - 2) * paso
        columna = []
        for _ in range(n):
            estado = (estado * 6364136223846793005 + 1442695040888963407) & MASCARA
            columna.append((estado >> 33) % rango + desplazamiento)
        columnas.append(columna)
    return columnas


def suma_rangos(inicial, condicion):
    par = inicial + condicion
    total = Fraction(0)
    for x in condicion:
        menores = sum(1 for y in par if y < x)
        iguales = sum(1 for y in par if y == x)
        total += menores + Fraction(iguales + 1, 2)
    return total


def varianza(inicial, condicion):
    n = len(inicial)
    par = inicial + condicion
    empates = sum(par.count(v) ** 3 - par.count(v) for v in set(par))
    return Fraction(n * n, 12) * ((2 * n + 1) - Fraction(empates, 2 * n * (2 * n - 1)))


def cola(c, k, n):
    if c == 0:
        return mp.mpf(1)
    r = mp.mpf(n) / (2 * n + 1)
    a, b = mp.sqrt(r / (1 - r)), 1 / mp.sqrt(1 - r)
    def f(z):
        e = mp.ncdf(-(b * c + a * z)) + mp.ncdf(-(b * c - a * z))
        return mp.npdf(z) * (1 - (1 - e) ** k)
    # even in z; pieces so that quad sees every feature
    cortes = [0, 0.5, 1, 1.5, 2, 3, 4, 5, 6, 7, 8, 10, 12, 16, 40]
    return 2 * mp.quad(f, cortes)


def calcula(k, n, rango, paso, semilla):
    columnas = genera(k, n, rango, paso, semilla)
    todos = [v for c in columnas for v in c]
    empatados = sum(1 for v in todos if todos.count(v) > 1)
    e = Fraction(n * (2 * n + 1), 2)
    zs, ps = [], []
    for c in columnas[1:]:
        r = suma_rangos(columnas[0], c)
        v = varianza(columnas[0], c)
        z = mp.mpf(0) if r == e else (mp.mpf(r.numerator) / r.denominator - mp.mpf(e.numerator) / e.denominator) / mp.sqrt(mp.mpf(v.numerator) / v.denominator)
        zs.append(z)
        ps.append(cola(abs(z), k, n))
    return empatados, zs, ps


CASOS = [
    # (k, n, rango, paso, semilla)
    (2, 3, 1000000, 150000, 7),
    (2, 3, 6, 2, 8),
    (2, 5, 1000000, 150000, 11),
    (2, 10, 8, 2, 12),
    (3, 3, 1000000, 150000, 13),
    (3, 5, 7, 2, 14),
    (3, 10, 1000000, 150000, 15),
    (10, 2, 1000000, 150000, 16),
    (10, 3, 6, 2, 17),
    (10, 5, 1000000, 150000, 18),
    (10, 10, 1000000, 200000, 19),
    (10, 10, 9, 2, 20),
    (20, 4, 7, 3, 21),
    (3, 10, 1000000, 700000, 22),
    (10, 10, 1000000, 600000, 23),
]

if __name__ == "__main__":
    for caso in CASOS:
        empatados, zs, ps = calcula(*caso)
        print("{%d, %d, %d, %d, %d, %d," % (caso + (empatados,)))
        print(" {" + ", ".join(mp.nstr(z, 17) for z in zs) + "},")
        print(" {" + ", ".join(mp.nstr(p, 17, min_fixed=-5, max_fixed=1) if p != 0 else "0" for p in ps) + "}},")
