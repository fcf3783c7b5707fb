#!/usr/bin/env python3
"""Reference angles and Placidus cusps for the precise-houses test.

Independent of the program's code: sidereal time, nutation and obliquity come
from ERFA (Debian's python3-erfa: gst94 = IAU 1982 GMST + equation of the
equinoxes, nut80, obl80), and every angle is found by bisection on the
ecliptic longitude from the defining condition (altitude zero in the east for
the ascendant, hour angle zero for the midheaven, hour angle equal to a third
or two thirds of the semi-arc for the Placidus cusps), not by the closed forms
and fixed-point iteration the program uses.

Writes chart/tests/data/precise_houses_reference.txt:
  year month day hour minute zone_hours lon lat  asc mc cusp1 .. cusp12
(zone in hours east of UTC; angles in degrees).
Run: python3 scripts/precise_houses_reference.py
"""
import math
import os

import erfa

BIRTHS = [
    # year, month, day, hour, minute, zone hours, east longitude, latitude
    (1900, 1, 1, 0, 0, 8, 120.0, 30.0),
    (1920, 3, 21, 6, 15, 8, 116.4, 39.9),
    (1949, 10, 1, 15, 0, 8, 116.383333, 39.9),
    (1966, 7, 4, 23, 59, 8, 126.633333, 45.75),
    (1978, 12, 31, 12, 0, 8, 91.116667, 29.65),
    (1984, 2, 4, 23, 25, 8, 119.3, 26.083333),
    (1990, 5, 17, 14, 30, 8, 119.3, 26.083333),
    (2000, 1, 1, 12, 0, 0, 0.0, 51.5),
    (2001, 9, 11, 8, 46, -5, -74.0, 40.716667),
    (2012, 6, 30, 18, 5, 10, 151.2, -33.866667),
    (2024, 2, 10, 4, 40, -3, -43.2, -22.9),
    (2035, 11, 5, 9, 10, 3, 33.0, 66.0),
    (2040, 8, 15, 21, 30, 12, 174.766667, -41.283333),
    (2050, 12, 31, 22, 59, 8, 100.0, -66.0),
]


def turn(x):
    return x % 360.0


def wrap180(x):
    return (x + 180.0) % 360.0 - 180.0


def bisect(f, lo, hi, steps=200):
    flo = f(lo)
    for _ in range(steps):
        mid = (lo + hi) / 2
        fm = f(mid)
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return (lo + hi) / 2


def roots(f, start, span):
    """Every sign change of f on [start, start + span], scanned in 0.25° steps."""
    found = []
    step = 0.25
    x = start
    fx = f(x)
    while x < start + span:
        y = x + step
        fy = f(y)
        if math.isfinite(fx) and math.isfinite(fy) and (fx > 0) != (fy > 0) and abs(fx - fy) < 90:
            found.append(turn(bisect(f, x, y)))
        x, fx = y, fy
    return found


def chart(year, month, day, hour, minute, zone, lon, lat):
    ut_minutes = hour * 60 + minute - zone * 60
    d1, d2 = erfa.cal2jd(year, month, day)
    jd = d2 + ut_minutes / 1440.0
    last = math.degrees(erfa.gst94(d1, jd)) + lon
    dpsi, deps = erfa.nut80(d1, jd)
    eps = erfa.obl80(d1, jd) + deps
    phi = math.radians(lat)
    ramc = math.radians(turn(last))

    def equatorial(lam):
        l = math.radians(lam)
        alpha = math.atan2(math.sin(l) * math.cos(eps), math.cos(l))
        delta = math.asin(math.sin(eps) * math.sin(l))
        return alpha, delta

    def hour_angle(lam):  # degrees, west positive, (-180, 180]
        alpha, _ = equatorial(lam)
        return wrap180(math.degrees(ramc - alpha))

    def altitude(lam):
        alpha, delta = equatorial(lam)
        h = ramc - alpha
        return math.sin(phi) * math.sin(delta) + math.cos(phi) * math.cos(delta) * math.cos(h)

    def semi_arc(lam):  # diurnal semi-arc, degrees; nan when circumpolar
        _, delta = equatorial(lam)
        c = -math.tan(phi) * math.tan(delta)
        return math.degrees(math.acos(c)) if -1 <= c <= 1 else float("nan")

    mc = [r for r in roots(hour_angle, 0, 360) if abs(hour_angle(r)) < 1e-6][0]
    # The ascendant rises: altitude zero with the point east of the meridian.
    asc = [r for r in roots(altitude, 0, 360) if hour_angle(r) < 0][0]

    def placidus(fraction, diurnal):
        def condition(lam):
            h = hour_angle(lam)
            if diurnal:
                return h + fraction * semi_arc(lam)
            return wrap180(h + 180) - fraction * (180 - semi_arc(lam))
        lo = mc if diurnal else asc
        span = turn((asc if diurnal else mc + 180) - lo)
        hits = [r for r in roots(condition, lo, span) if abs(condition(r)) < 1e-6]
        return hits[0]

    cusps = [0.0] * 12
    cusps[9], cusps[0] = mc, asc
    cusps[10] = placidus(1 / 3, True)
    cusps[11] = placidus(2 / 3, True)
    cusps[1] = placidus(2 / 3, False)
    cusps[2] = placidus(1 / 3, False)
    for i in (9, 10, 11, 0, 1, 2):
        cusps[(i + 6) % 12] = turn(cusps[i] + 180)
    return asc, mc, cusps


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "chart", "tests", "data", "precise_houses_reference.txt")
    with open(out, "w") as f:
        f.write("# year month day hour minute zone lon lat asc mc cusp1..cusp12 (degrees)\n")
        f.write("# made by scripts/precise_houses_reference.py with ERFA; do not edit\n")
        for b in BIRTHS:
            asc, mc, cusps = chart(*b)
            fields = [str(v) for v in b] + ["%.9f" % v for v in [asc, mc] + cusps]
            f.write(" ".join(fields) + "\n")


if __name__ == "__main__":
    main()
