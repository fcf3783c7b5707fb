// Precise angles and houses: the chart setting that replaces the program's
// traditional house rules (the Sun's right ascension, a yearly equation of
// time table, whole minutes and ε = 23.44°) by the standard astronomical
// ones, so the ascendant agrees with precise ephemerides to a fraction of an
// arc second.
//
//   Greenwich mean sidereal time   IAU 1982 expression in UT
//   Greenwich apparent s.t.        + equation of the equinoxes Δψ·cos ε
//   local sidereal angle (RAMC)    + east longitude
//   true obliquity ε               mean obliquity of date + Δε
//   midheaven, ascendant           closed forms in ε and the latitude
//   Placidus cusps 11, 12, 2, 3    semi-arc iteration run to convergence
//
// The moment is the birth in UT; the program applies no ΔT, so the same
// Julian day serves the nutation and obliquity (a minute of difference moves
// them by far less than 0.001″).
//
//   PreciseHouseInput in{jd_ut, east_longitude, latitude, delta_psi, delta_eps, eps0};
//   PreciseAngles angles = ComputePreciseAngles(in);
//   HouseCusps cusps = ComputePreciseHouses(in, angles);
//
// All angles are degrees unless the field says radians.
#pragma once

#include "chart/Houses.h"

namespace chengyao {

struct PreciseHouseInput {
  long double jd_ut = 2451545.0L;  // Julian day of the moment, UT
  double geo_longitude = 120;      // degrees east positive
  double geo_latitude = 30;        // degrees north positive
  double delta_psi = 0;            // nutation in longitude, radians
  double delta_eps = 0;            // nutation in obliquity, radians
  double mean_obliquity = 0;       // mean obliquity of date, radians
};

struct PreciseAngles {
  double ramc = 0;       // local apparent sidereal time as an angle, 0 <= value < 360
  double obliquity = 0;  // true obliquity of date, degrees
  double midheaven = 0;  // 0 <= value < 360
  double ascendant = 0;  // 0 <= value < 360; 0 when undefined
  bool ascendant_defined = true;  // false only with the zenith on an ecliptic pole
};

// Greenwich mean sidereal time of a UT Julian day, degrees 0..360.
double GreenwichMeanSiderealTime(long double jd_ut);

PreciseAngles ComputePreciseAngles(const PreciseHouseInput& in);
// The twelve Placidus cusps from the angles; cusps whose semi-arcs are
// undefined (beyond the polar circles) are marked as such, as the
// traditional rules mark them.
HouseCusps ComputePreciseHouses(const PreciseHouseInput& in, const PreciseAngles& angles);

}  // namespace chengyao
