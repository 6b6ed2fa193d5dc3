#!/usr/bin/env python3
"""Reference figures of the extended analysis of the study "estudio" of
src/qualification/datos/AnalisisAmpliado.txt, apart from the program: means,
differences, mean square error and percents exact (fractions); the exact
Dunnett value c(k, gl) and the adjusted p-values 1 - P(|d| / h) by the
independent quadrature of dunnett_cuadratura.py; h = sqrt(2 CME / n).

  python3 scripts/referencias/estudio_exacto.py
"""
import math
import sys
from fractions import Fraction as Q

sys.path.insert(0, "scripts/referencias")
import dunnett_cuadratura as dc  # noqa: E402
import mpmath as mp  # noqa: E402

mp.mp.dps = 30


def columnas():
    with open("src/qualification/datos/AnalisisAmpliado.txt", encoding="utf-8") as f:
        return [[Q(v) for v in l.split()[1:]] for l in f if l.startswith("estudio ")]


def raiz(q):
    return mp.sqrt(mp.mpf(q.numerator) / q.denominator)


col = columnas()
k, n = len(col) - 1, len(col[0])
gl = (k + 1) * (n - 1)
medias = [sum(c) / n for c in col]
cme = sum((x - m) ** 2 for c, m in zip(col, medias) for x in c) / gl
h = raiz(2 * cme / n)
nodos = dc.nodos_legendre(64)
c = dc.dos_veces(lambda nd: dc.cuantil(k, gl, nd))
print("k", k, "n", n, "gl", gl, "cme", cme, "=", float(cme), "h", mp.nstr(h, 17), "c", repr(c))
for j in range(1, k + 1):
    d = medias[j] - medias[0]
    dm = mp.mpf(d.numerator) / d.denominator
    lic, lsc = dm - c * h, dm + c * h
    m0 = mp.mpf(medias[0].numerator) / medias[0].denominator
    p = dc.dos_veces(lambda nd: dc.cola(k, gl, float(abs(dm) / h), nd))
    print("condicion", j, "media", medias[j], "dif", d, "pct", mp.nstr(100 * medias[j] / medias[0], 17),
          "lic", mp.nstr(lic, 17), "lsc", mp.nstr(lsc, 17), "lic%", mp.nstr(100 * lic / m0, 17),
          "lsc%", mp.nstr(100 * lsc / m0, 17), "p", repr(p))
