// Geocentric Moon from the lunar theory (DE404 fit): ecliptic longitude and
// latitude referred to the mean ecliptic and equinox of the date, distance in AU.
//
// It reads the mean elements of the Earth's object (non-owning reference),
// which recomputes them for the requested Julian day.
//
//   astro_meanelements elements;
//   astro_moon moon(elements);
//   SphericalVector m = moon.MoonPosition(2451545.0L);  // lon, lat rad; radius AU
#pragma once

#include "astro/Class_planet.h"
#include "astro/SeriesProgram.h"
#include "astro/Class_sph.h"

namespace chengyao {

class astro_moon {
 public:
  explicit astro_moon(astro_meanelements& elements);

  // jd: Julian day (no ΔT). Latitude first, then longitude and distance.
  // A repeated call for the same jd returns the position already formed.
  const SphericalVector& MoonPosition(long double jd);
  // Forgets the last jd, so the next call computes afresh.
  void Invalidate() { valid_ = false; }
  const SphericalVector& last() const { return result_; }

  // Mean longitude plus corrections (″) brought near zero: below −645000
  // one turn is added, then above 645000 one turn is taken off.
  static long double ReduceLongitude(long double arc_seconds);

 private:
  astro_meanelements* elements_;
  SeriesEvaluator latitude_series_;          // the two tables, compiled once a process
  SeriesEvaluator longitude_radius_series_;
  SphericalVector result_;
  long double jd_ = 0.0L;
  bool valid_ = false;
};

}  // namespace chengyao
