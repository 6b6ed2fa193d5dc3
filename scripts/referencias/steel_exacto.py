#!/usr/bin/env python3
"""Exact adjusted p-values of Steel's many-to-one rank test, by brute force
over every labelled deal of the pooled values into the k + 1 columns (the
values as observed, ties included), independent of the program.

For a deal, each condition j is ranked together with the initial column
(midranks for ties, as Fractions), Rj is the sum of j's ranks,
E = n(2n + 1)/2 and M = max_j |Rj - E|. The p-value of condition i is the
share of deals with M >= |ri - E|; the smallest p-value possible is the share
of deals reaching the largest M.

  python3 scripts/referencias/steel_exacto.py

prints, for each case: A (number of deals), tied values, every Ri and its p as
an exact fraction and to 17 significant digits, and the smallest p.
"""
from fractions import Fraction
from itertools import combinations
from math import comb, factorial

# Values typed with one decimal, held as tenths (ranks depend only on order).
CASOS = {
    "n2k2": [[101, 98], [104, 106], [95, 100]],
    "n2k2_iguales": [[50, 50], [50, 50], [50, 50]],
    "n2k2_empates": [[100, 100], [101, 100], [99, 101]],
    "n3k2": [[998, 1003, 1001], [1010, 1006, 1012], [995, 999, 1000]],
    "n3k2_empates": [[998, 1001, 1001], [1004, 1001, 1009], [992, 998, 1000]],
    "n2k3": [[100, 103], [107, 109], [96, 101], [102, 105]],
    "n2k3_empates": [[100, 102], [102, 105], [100, 97], [105, 105]],
    "n4k2": [[1000, 1004, 998, 1002], [1007, 1010, 1005, 1012], [995, 1001, 997, 999]],
    "n4k2_empates": [[1000, 1002, 1000, 1003], [1005, 1002, 1008, 1005], [998, 1000, 997, 1002]],
    "n2k4": [[100, 104], [108, 111], [97, 102], [103, 106], [93, 95]],
    "n2k4_empates": [[100, 102], [104, 104], [100, 99], [102, 106], [98, 100]],
    "n5k1_empates": [[500, 502, 503, 501, 499], [504, 506, 503, 507, 502]],
    "n10k1": [[1000 + 3 * r for r in range(10)], [1004 + 3 * r for r in range(10)]],
    "n8k1_empates": [[500, 502, 502, 498, 505, 500, 501, 499], [503, 502, 506, 500, 504, 507, 502, 505]],
    "n10k1_empates": [[1000, 1002, 1001, 1000, 1004, 999, 1002, 1003, 1001, 1000],
                      [1002, 1005, 1003, 1001, 1006, 1004, 1002, 1007, 1003, 1005]],
}


def suma_rangos(inicial, condicion):
    par = inicial + condicion
    def rango(x):
        menores = sum(1 for y in par if y < x)
        iguales = sum(1 for y in par if y == x)
        return menores + Fraction(iguales + 1, 2)
    return sum(rango(x) for x in condicion)


def maximo(columnas, e):
    return max(abs(suma_rangos(columnas[0], c) - e) for c in columnas[1:])


def deals(posiciones, columnas, n):
    """Every labelled deal: n positions for column 0, then n for column 1, ..."""
    if columnas == 0:
        yield []
        return
    for grupo in combinations(posiciones, n):
        resto = [p for p in posiciones if p not in grupo]
        for otros in deals(resto, columnas - 1, n):
            yield [list(grupo)] + otros


def calcula(columnas):
    n, k = len(columnas[0]), len(columnas) - 1
    e = Fraction(n * (2 * n + 1), 2)
    todos = [v for c in columnas for v in c]
    observados = [abs(suma_rangos(columnas[0], c) - e) for c in columnas[1:]]
    maximos = []
    for deal in deals(list(range(len(todos))), k + 1, n):
        maximos.append(maximo([[todos[p] for p in g] for g in deal], e))
    a = len(maximos)
    assert a == factorial((k + 1) * n) // factorial(n) ** (k + 1)
    mayor = max(maximos)
    empatados = sum(1 for v in todos if todos.count(v) > 1)
    p = [Fraction(sum(1 for m in maximos if m >= o), a) for o in observados]
    r = [suma_rangos(columnas[0], c) for c in columnas[1:]]
    return a, empatados, r, p, Fraction(maximos.count(mayor), a)


if __name__ == "__main__":
    for nombre, columnas in CASOS.items():
        a, empatados, r, p, minimo = calcula(columnas)
        print(nombre, "A =", a, "empatados =", empatados)
        print("  R =", [str(x) for x in r])
        print("  p =", [str(x) for x in p], "=", ", ".join("%.17g" % float(x) for x in p))
        print("  pMinimo =", minimo, "=", "%.17g" % float(minimo))
