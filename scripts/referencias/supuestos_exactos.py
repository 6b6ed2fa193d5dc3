#!/usr/bin/env python3
"""Exact reference values of the assumption tests, apart from the program:
rational arithmetic (fractions) for the statistics, mpmath (30 digits) for the
distribution functions.

  python3 scripts/referencias/supuestos_exactos.py

Shapiro-Wilk with n = 3: a = (-sqrt(1/2), 0, sqrt(1/2)), so W = (x3 - x1)^2 / (2 SS)
exactly, and p = 6/pi (asin(sqrt(W)) - pi/3) (the exact distribution for three
values). Brown-Forsythe on GEAR: the one-way ANOVA F of |x - group median|,
exact, and its upper tail I_{d2/(d2 + d1 F)}(d2/2, d1/2).
"""
from fractions import Fraction as Q
import mpmath as mp

mp.mp.dps = 30


def lineas(archivo, clave):
    with open("src/qualification/datos/" + archivo, encoding="utf-8") as f:
        return [l.split()[1:] for l in f if l.startswith(clave + " ")]


def mediana(v):
    v = sorted(v)
    m = len(v)
    return v[m // 2] if m % 2 else (v[m // 2 - 1] + v[m // 2]) / 2


def anova_f(grupos):
    todos = [x for g in grupos for x in g]
    media = sum(todos) / len(todos)
    entre = sum(len(g) * (sum(g) / len(g) - media) ** 2 for g in grupos)
    dentro = sum((x - sum(g) / len(g)) ** 2 for g in grupos for x in g)
    d1, d2 = len(grupos) - 1, len(todos) - len(grupos)
    return (entre / d1) / (dentro / d2), d1, d2


for m in lineas("ShapiroWilk.txt", "muestra"):
    if len(m) == 4:
        x = sorted(Q(v) for v in m[1:])
        media = sum(x) / 3
        w = (x[2] - x[0]) ** 2 / (2 * sum((v - media) ** 2 for v in x))
        p = 6 / mp.pi * (mp.asin(mp.sqrt(mp.mpf(w.numerator) / w.denominator)) - mp.pi / 3)
        print("exacto", m[0], "W", w, "=", mp.nstr(mp.mpf(w.numerator) / w.denominator, 17), "p", mp.nstr(p, 17))

grupos = [[Q(v) for v in g] for g in lineas("Gear.txt", "grupo")]
z = [[abs(x - mediana(g)) for x in g] for g in grupos]
f, d1, d2 = anova_f(z)
fm = mp.mpf(f.numerator) / f.denominator
p = mp.betainc(mp.mpf(d2) / 2, mp.mpf(d1) / 2, 0, d2 / (d2 + d1 * fm), regularized=True)
print("gear F", f, "=", mp.nstr(fm, 17), "gl", d1, d2, "p", mp.nstr(p, 17))
