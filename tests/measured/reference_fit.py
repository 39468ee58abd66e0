#!/usr/bin/env python3
"""Reference values for tst_coolingfit, computed apart from the program.

Fits Newton's law of cooling, T(t) = Tr + exp(-k*t) * (T0 - Tr), to the tables in
tests/data/fit/ by least squares, with a Levenberg-Marquardt solver written out here in plain
Python (no GSL, no C++ of the program, no third-party package), and prints for each table
k, T0 and Tr, their standard errors sqrt(chi2 / (n - 3) * [(J^T J)^-1]_ii) and the root mean
square of the residuals. The tables' optima lie well inside the sliders' ranges, so the
unbounded least-squares optimum computed here is the one the program must find.

Usage: python3 tests/measured/reference_fit.py [table.csv ...]
"""

import csv
import math
import pathlib
import sys

DATA = pathlib.Path(__file__).resolve().parent.parent / "data" / "fit"


def read_table(path):
    """Times and temperatures of a table "Zeit (min),<name>" with decimal points."""
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    return [float(r[0]) for r in rows[1:]], [float(r[1]) for r in rows[1:]]


def law(p, t):
    k, t0, tr = p
    return tr + math.exp(-k * t) * (t0 - tr)


def jacobian_row(p, t):
    k, t0, tr = p
    e = math.exp(-k * t)
    return [-t * e * (t0 - tr), e, 1.0 - e]


def chi2(p, ts, ys):
    return math.fsum((law(p, t) - y) ** 2 for t, y in zip(ts, ys))


def solve3(a, b):
    """Solves the 3 x 3 system a x = b by Gaussian elimination with partial pivoting."""
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(3):
        pivot = max(range(c, 3), key=lambda r: abs(m[r][c]))
        m[c], m[pivot] = m[pivot], m[c]
        for r in range(c + 1, 3):
            f = m[r][c] / m[c][c]
            for j in range(c, 4):
                m[r][j] -= f * m[c][j]
    x = [0.0] * 3
    for r in (2, 1, 0):
        x[r] = (m[r][3] - sum(m[r][j] * x[j] for j in range(r + 1, 3))) / m[r][r]
    return x


def normal_equations(p, ts, ys):
    jtj = [[0.0] * 3 for _ in range(3)]
    jtr = [0.0] * 3
    for t, y in zip(ts, ys):
        row = jacobian_row(p, t)
        r = law(p, t) - y
        for i in range(3):
            jtr[i] += row[i] * r
            for j in range(3):
                jtj[i][j] += row[i] * row[j]
    return jtj, jtr


def fit(ts, ys):
    """Levenberg-Marquardt from a start taken from the data."""
    earliest = min(range(len(ts)), key=lambda i: ts[i])
    p = [0.1, ys[earliest], min(ys) - 0.1 * (max(ys) - min(ys))]
    lam = 1e-3
    current = chi2(p, ts, ys)
    for _ in range(10000):
        jtj, jtr = normal_equations(p, ts, ys)
        a = [[jtj[i][j] * (1 + lam if i == j else 1) for j in range(3)] for i in range(3)]
        step = solve3(a, [-g for g in jtr])
        trial = [p[i] + step[i] for i in range(3)]
        value = chi2(trial, ts, ys)
        if value <= current:
            small = all(abs(step[i]) <= 1e-15 * max(1.0, abs(p[i])) for i in range(3))
            p, current = trial, value
            lam = max(lam / 10, 1e-12)
            if small:
                break
        else:
            lam *= 10
            if lam > 1e12:
                break
    jtj, _ = normal_equations(p, ts, ys)
    n = len(ts)
    variance = current / (n - 3)
    errors = []
    for i in range(3):
        unit = [1.0 if j == i else 0.0 for j in range(3)]
        errors.append(math.sqrt(variance * solve3(jtj, unit)[i]))
    return p, errors, math.sqrt(current / n)


def main(paths):
    for path in paths or sorted(DATA.glob("*.csv")):
        ts, ys = read_table(path)
        (k, t0, tr), (ek, et0, etr), rms = fit(ts, ys)
        print(f"{pathlib.Path(path).name}: n {len(ts)}")
        print(f"  k  = {k:.12g} +- {ek:.12g} 1/min")
        print(f"  T0 = {t0:.12g} +- {et0:.12g} degC")
        print(f"  Tr = {tr:.12g} +- {etr:.12g} degC")
        print(f"  rms = {rms:.12g} degC")


if __name__ == "__main__":
    main(sys.argv[1:])
