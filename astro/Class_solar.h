// astro_solarsys: the apparent geocentric places of the Sun, the planets and
// the Moon for one Julian day, following the reduction of the Astronomical
// Almanac: theories → Earth position and velocity → light time (two passes,
// with the Sun's gravitational retardation) → precession to the date →
// nutation in longitude → light deflection by the Sun → annual aberration.
//
// Body slots: 0 Sun, 1 Mercury, 2 Venus, 3 Mars, 4 Jupiter, 5 Saturn,
// 6 Uranus, 7 Neptune, 8 Pluto, 9 Moon.
//
//   astro_solarsys engine;
//   engine.Run(2451545.0L);
//   const SphericalVector& sun = engine.Apparent(kSunSlot);
//   // sun.longitude in (−π, π], sun.latitude rad (true equinox, mean ecliptic of date)
//
// For slots 0 … 8 the third component is 1 (a direction); for the Moon it
// is the distance in AU (light time and nutation applied, no aberration or
// deflection). No ΔT is applied: jd serves as dynamical time. A run
// allocates nothing.
#pragma once

#include <array>

#include "astro/Class_coord.h"
#include "astro/Class_earth.h"
#include "astro/Class_perturb.h"
#include "astro/Rotation.h"
#include "astro/Class_sph.h"

namespace chengyao {

enum BodySlot : int {
  kSunSlot = 0,
  kMercurySlot,
  kVenusSlot,
  kMarsSlot,
  kJupiterSlot,
  kSaturnSlot,
  kUranusSlot,
  kNeptuneSlot,
  kPlutoSlot,
  kMoonSlot,
};
inline constexpr int kBodySlotCount = 10;

inline constexpr double kLightTimePerAu = 0.005775518330577741;  // days
inline constexpr double kVelocityStep = 0.005;                    // days

class astro_solarsys {
 public:
  astro_solarsys();
  astro_solarsys(const astro_solarsys&) = delete;
  astro_solarsys& operator=(const astro_solarsys&) = delete;

  // jd: Julian day. Overwrites every per-slot result.
  void Run(long double jd);
  // The Sun alone (slot 0 and the nutation), exactly as Run gives it: the
  // Earth, precession, nutation and aberration without the planets and the
  // light-time passes. The other slots keep what an earlier run left.
  void RunSun(long double jd);

  // The apparent ecliptic triple of a slot (0 … 9) after the last run.
  const SphericalVector& Apparent(int slot) const { return apparent_[slot]; }
  // Light time of a slot in days (0 for the Sun).
  long double LightTime(int slot) const { return light_time_[slot]; }
  // Heliocentric theory result (J2000 ecliptic) of a slot; the Earth for slot 0
  // and the geocentric Moon of date for slot 9.
  const SphericalVector& TheoryResult(int slot) const { return theory_[slot]; }
  // Geocentric position of the slot (0 … 9) on the mean ecliptic and equinox
  // of date, formed on request: a run itself keeps only rectangular vectors.
  SphericalVector MeanOfDate(int slot) const;
  // The nutation used by the last run.
  NutationAngles last_nutation() const { return coord_.last_nutation(); }

 private:
  void Start(long double jd);  // the Earth and its velocity
  // Precession and nutation, deflection and aberration, for slots 0 … last.
  void Reduce(long double jd, int last);
  void LightTimePass(long double jd);
  void EvaluatePlanets(long double jd);

  // Light times are 0 in the first pass, so every planet is taken at jd and
  // one fill of the argument angles (to the highest harmonic of any planet)
  // serves all eight; the second pass shifts them by each light time.
  PlanetAngles common_angles_;
  int common_harmonics_[18] = {};
  bool common_time_scale_ = true;  // every planet table counts time alike
  long double common_angles_jd_ = 0.0L;  // the moment of common_angles_, this run
  bool common_angles_valid_ = false;

  astro_coord coord_;
  astro_earth earth_;
  std::array<astro_planet, 8> planets_;

  std::array<long double, kBodySlotCount> light_time_{};
  std::array<SphericalVector, kBodySlotCount> theory_;
  std::array<RectVector, kBodySlotCount> heliocentric_;        // H
  std::array<RectVector, kBodySlotCount> geocentric_j2000_;    // P0
  SphericalVector moon_of_date_;                               // the Moon, mean of date
  RotationMatrix mean_of_date_;                                 // J2000 → mean of date
  std::array<RectVector, kBodySlotCount> geocentric_true_;     // Pt
  SphericalVector geocentric_true_moon_;
  std::array<RectVector, kBodySlotCount> heliocentric_true_;   // Ht
  std::array<RectVector, kBodySlotCount> direction_;           // G
  std::array<SphericalVector, kBodySlotCount> apparent_;

  RectVector earth_position_;   // E, AU
  double earth_distance_ = 0;   // |E|, AU
  RectVector velocity_;         // V, units of the speed of light
};

}  // namespace chengyao
