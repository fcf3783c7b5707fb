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

#include "astro/Series.h"
#include "astro/SeriesProgram.h"
#include "astro/Class_sph.h"
#include "astro/SeriesTables.h"

namespace chengyao {

// sin and cos of k × argument i (0 … 8 = Mercury … Pluto) at one moment.
using PlanetAngles = MultipleAngleTable<18>;

// Fills the angles of the planetary arguments at jd (time_scale days per unit
// of series time) up to harmonics[i] for argument i; 0 leaves a row alone.
// They depend on jd alone, so one fill can serve every planet of that moment.
void FillPlanetAngles(long double jd, double time_scale, const int (&harmonics)[18],
                      PlanetAngles& angles);

// The angles of shifted_jd from those of jd (filled by FillPlanetAngles with
// the same time scale, to at least `harmonics`): each argument is turned by
// its motion between the two dates. For light-time shifts that turn is a
// small angle, whose sine and cosine come from short series rather than the
// library functions.
void ShiftPlanetAngles(const PlanetAngles& at_jd, long double jd, long double shifted_jd,
                       double time_scale, const int (&harmonics)[18], PlanetAngles& angles);

class astro_planet {
 public:
  explicit astro_planet(const PlanetSeriesTable& table);

  // jd: Julian day (dynamical time, no ΔT). Also kept as last().
  const SphericalVector& EvaluatePlanetSeries(long double jd);
  // The same with the angles of jd already formed (by FillPlanetAngles with
  // the table's time scale and at least its maximum harmonics).
  const SphericalVector& EvaluatePlanetSeries(long double jd, const PlanetAngles& angles);
  // The same at jd, with the angles shifted from those formed at near_jd
  // (by FillPlanetAngles with the table's time scale and harmonics).
  const SphericalVector& EvaluatePlanetSeriesNear(long double jd, long double near_jd,
                                                  const PlanetAngles& near_angles);
  const SphericalVector& last() const { return result_; }
  const PlanetSeriesTable& table() const { return *table_; }

 private:
  const SphericalVector& Evaluate(long double jd, const PlanetAngles& angles);

  const PlanetSeriesTable* table_;
  SeriesEvaluator series_;  // the table, compiled once a process
  PlanetAngles angles_;
  SphericalVector result_;
};

}  // namespace chengyao
