#!/usr/bin/env python3
"""Student's t 97.5 % quantiles (Dunnett's statistic with one comparison),
independent of the program: mpmath's regularized incomplete beta function at
20 digits, solved for t.

  python3 scripts/referencias/dunnett_mpmath.py student   # t(0.975, nu), nu = 2, 6, 30, 120
"""
import sys
import mpmath as mp

mp.mp.dps = 20


def student(nu, q=mp.mpf("0.975")):
    # P(T <= t) = 1 - I_{nu/(nu+t^2)}(nu/2, 1/2) / 2 for t > 0
    cdf = lambda t: 1 - mp.betainc(mp.mpf(nu) / 2, mp.mpf(1) / 2, 0, nu / (nu + t * t), regularized=True) / 2
    return mp.findroot(lambda t: cdf(t) - q, mp.mpf(2))


if __name__ == "__main__" and sys.argv[1:] == ["student"]:
    for nu in (2, 6, 30, 120):
        print("student", nu, mp.nstr(student(nu), 15))
