#!/usr/bin/env python3
"""Reference values of the equation of time for the birth-time test.

Independent of the program's ephemeris: the Sun's apparent right ascension
comes from ERFA (Debian's python3-erfa): the Earth's position and velocity
(epv00), light deflection and aberration (ab), the IAU 1976/1980
precession-nutation matrix (pnm80); apparent solar time is Greenwich apparent
sidereal time (gst94) less that right ascension, plus 12 hours; the equation
of time is apparent less mean solar time (UT).

Writes chart/tests/data/equation_of_time_reference.txt:
  year month day hour minute (UT)  equation of time in minutes
Run: python3 scripts/equation_of_time_reference.py
"""
import math
import os

import erfa
import numpy as np

MOMENTS = [
    (1900, 1, 1, 0, 0), (1920, 2, 11, 12, 0), (1949, 10, 1, 3, 0), (1988, 7, 1, 4, 0),
    (1992, 10, 13, 0, 0), (2000, 1, 1, 12, 0), (2024, 11, 3, 6, 30), (2050, 12, 31, 14, 59),
]


def equation_of_time(year, month, day, hour, minute):
    d1, d2 = erfa.cal2jd(year, month, day)
    d2 += (hour * 60 + minute) / 1440.0
    pvh, pvb = erfa.epv00(d1, d2)
    earth_helio = pvh[0]
    velocity = pvb[1] * (erfa.DAU / erfa.DAYSEC) / erfa.CMPS  # in units of c
    distance = np.linalg.norm(earth_helio)
    sun = -earth_helio / distance
    bm1 = math.sqrt(1 - np.dot(velocity, velocity))
    apparent = erfa.ab(sun, velocity, distance, bm1)
    rnpb = erfa.pnm80(d1, d2)
    x, y, _ = rnpb @ apparent
    alpha = math.atan2(y, x)
    ast = erfa.gst94(d1, d2)
    ut = (hour * 60 + minute) / 1440.0 * 2 * math.pi
    e = math.remainder(ast - alpha + math.pi - ut, 2 * math.pi)
    return math.degrees(e) * 4


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "chart", "tests", "data", "equation_of_time_reference.txt")
    with open(out, "w") as f:
        f.write("# year month day hour minute (UT) equation_of_time_minutes\n")
        f.write("# made by scripts/equation_of_time_reference.py with ERFA; do not edit\n")
        for m in MOMENTS:
            f.write("%d %d %d %d %d %.6f\n" % (m + (equation_of_time(*m),)))


if __name__ == "__main__":
    main()
