#!/usr/bin/env python3
"""Reference values for the many-to-one comparison with unequal variances.

For each case (the columns' variances and the replicates n) it prints, for
every comparison i: the standard error factor, Satterthwaite's degrees of
freedom gl_i, lambda_i = sqrt(s0^2/(s0^2 + si^2)), the critical value c_i at
alfa and the adjusted p-values of a few |t|, from the defining integral

  P(max |T_j| >= c; nu) = int g_nu(s) G(c s) ds,
  G(x) = 2 int_0^inf phi(z) [1 - prod_j (1 - e_j(z, x))] dz,
  e_j = Phic((x - l_j z)/s_j) + Phic((x + l_j z)/s_j),  s_j = sqrt(1 - l_j^2)

(e_j is the indicator of l_j z >= x when s_j = 0), by mpmath.quad with 30
digits, split where the brackets switch. Run:
  python3 scripts/referencias/varianzas_desiguales_mpmath.py
"""
import sys
import mpmath as mp

mp.mp.dps = 30


def phic(u):
    return mp.erfc(u / mp.sqrt(2)) / 2


def complemento_interior(lams, x):
    if x <= 0:
        return mp.mpf(1)
    sig = [mp.sqrt(1 - l * l) for l in lams]

    def f(z):
        prod = mp.mpf(1)
        for l, s in zip(lams, sig):
            if s == 0:
                e = mp.mpf(1) if l * z >= x else mp.mpf(0)
            else:
                e = phic((x - l * z) / s) + phic((x + l * z) / s)
            prod *= 1 - e
        return mp.npdf(z) * (1 - prod)

    fin = mp.sqrt(x * x + 120)
    cortes = sorted(set([mp.mpf(0), fin] + [x / l for l in lams if l > 0 and x / l < fin]))
    return 2 * mp.quad(f, cortes)


def cola(lams, c, gl):
    """P(max |T_j| >= c) with gl degrees of freedom (mp.inf: the normal)."""
    if gl == mp.inf:
        return complemento_interior(lams, c)
    a = mp.mpf(gl) / 2
    logk = mp.log(2) + a * mp.log(a) - mp.loggamma(a)

    def g(s):
        if s <= 0:
            return mp.mpf(0)
        return mp.exp(logk + (gl - 1) * mp.log(s) - a * s * s) * complemento_interior(lams, c * s)

    cortes = sorted(set([mp.mpf(0), mp.mpf(1) / 4, mp.mpf(1) / 2, mp.mpf(1), mp.mpf(3) / 2, mp.mpf(2),
                         mp.mpf(3), mp.mpf(5), mp.mpf(8), mp.inf]
                        + [mp.mpf(k) / c for k in (1, 2, 3, 5, 8)]))
    return mp.quad(g, cortes)


def valor_critico(lams, alfa, gl):
    # Start from Bonferroni's bound: the t quantile at alfa/(2m), bracketed.
    m = len(lams)
    objetivo = mp.mpf(alfa)

    def f(c):
        return mp.log(cola(lams, c, gl)) - mp.log(objetivo)

    bajo, alto = mp.mpf(1), mp.mpf(2)
    while f(alto) > 0:
        bajo, alto = alto, 2 * alto
    return mp.findroot(f, (bajo, alto), solver='anderson', tol=mp.mpf(10) ** -24)


def caso(nombre, varianzas, n, alfa, ts, criticos=None):
    v0 = mp.mpf(varianzas[0])
    vs = [mp.mpf(v) for v in varianzas[1:]]
    activos = [i for i, v in enumerate(vs) if not (v0 == 0 and v == 0)]
    lams = [mp.sqrt(v0 / (v0 + vs[i])) for i in activos]
    print(f"# {nombre}: variances {varianzas}, n = {n}, alfa = {alfa}")
    for pos, i in enumerate(activos):
        v = vs[i]
        gl = (n - 1) * (v0 + v) ** 2 / (v0 ** 2 + v ** 2)
        linea = f"  comparison {i + 1}: gl = {mp.nstr(gl, 20)}, lambda = {mp.nstr(lams[pos], 20)}"
        if criticos is None or i + 1 in criticos:
            linea += f", c = {mp.nstr(valor_critico(lams, alfa, gl), 16)}"
        print(linea)
        for t in ts.get(i + 1, []):
            print(f"    p(|t| = {t}) = {mp.nstr(cola(lams, mp.mpf(t), gl), 16)}")
        sys.stdout.flush()


if __name__ == "__main__":
    caso("A, k = 2, n = 3, ratio 1:4", ["1", "4", "1"], 3, "0.05", {1: ["2.5", "40"], 2: ["1", "9"]})
    caso("B, k = 3, n = 10, ratios 1:100, 1:4, 4:1", ["1", "100", "4", "0.25"], 10, "0.05",
         {1: ["3", "12"], 2: ["2.2"], 3: ["0.5", "8"]})
    caso("C, k = 3, n = 2, one condition constant (lambda = 1)", ["2", "0", "1", "5"], 2, "0.05",
         {1: ["5", "300"], 2: ["3"], 3: ["20"]})
    caso("D, k = 3, n = 3, initial column constant (lambda = 0), one exact comparison",
         ["0", "1", "3", "0"], 3, "0.01", {1: ["4"], 2: ["30"]})
    caso("E, k = 2, n = 2, ratio 1:100", ["1", "100", "0.01"], 2, "0.05", {1: ["10"], 2: ["100", "2000"]})
    caso("F, k = 10, n = 10", ["1", "0.5", "2", "1.5", "0.8", "3", "1.2", "0.3", "2.5", "1", "0.7"], 10,
         "0.05", {1: ["2.9"], 6: ["6.5"], 10: ["1.5"]}, criticos={1, 6, 10})
