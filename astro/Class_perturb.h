// Heliocentric position of one planet from its series table (Mercury …
// Pluto), referred to the mean ecliptic and equinox of J2000.
//
// The angles of the nine arguments come from fixed mean motions (Simon et
// al. 1994); only the harmonics the table uses are formed.
//
//   astro_planet mars(kMarsTable);
//   SphericalVector h = mars.EvaluatePlanetSeries(2451545.0L);
//   // h.longitude rad (not reduced to one turn), h.latitude rad, h.radius AU
#pragma once

#include "astro/Class_series.h"
#include "astro/Class_series_program.h"
#include "astro/Class_sph.h"
#include "astro/Class_tables.h"

namespace chengyao {

class astro_planet {
 public:
  explicit astro_planet(const PlanetSeriesTable& table);

  // jd: Julian day (dynamical time, no ΔT). Also kept as last().
  const SphericalVector& EvaluatePlanetSeries(long double jd);
  const SphericalVector& last() const { return result_; }
  const PlanetSeriesTable& table() const { return *table_; }

 private:
  const PlanetSeriesTable* table_;
  SeriesEvaluator series_;  // the table compiled once
  MultipleAngleTable<18> angles_;
  SphericalVector result_;
};

}  // namespace chengyao
