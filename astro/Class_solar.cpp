#include "astro/Class_solar.h"

#include <algorithm>
#include <cmath>

#include "astro/SeriesTables.h"
#include "astro/Class_vc.h"

namespace chengyao {
namespace {

constexpr double kSpeedOfLight = 299792.458;           // km/s
constexpr double kAstronomicalUnit = 149597870.691;    // km
constexpr double kLightAuPerDay = kSpeedOfLight * 86400.0 / kAstronomicalUnit;
constexpr double kRetardation = 1.97e-8;               // AU, gravitational light-time delay
constexpr double kDeflection = 1.974e-8;               // AU, light bending by the Sun

}  // namespace

astro_solarsys::astro_solarsys()
    : earth_(coord_),
      planets_{astro_planet(kMercuryTable), astro_planet(kVenusTable), astro_planet(kMarsTable),
               astro_planet(kJupiterTable), astro_planet(kSaturnTable), astro_planet(kUranusTable),
               astro_planet(kNeptuneTable), astro_planet(kPlutoTable)} {
  for (const astro_planet& planet : planets_) {
    const PlanetSeriesTable& table = planet.table();
    common_time_scale_ = common_time_scale_ && table.time_scale == planets_[0].table().time_scale;
    for (int i = 0; i < 18; ++i) {
      common_harmonics_[i] = std::max(common_harmonics_[i], table.max_harmonic[i]);
    }
  }
}

void astro_solarsys::EvaluatePlanets(long double jd) {
  bool same_moment = common_time_scale_;
  for (int slot = kMercurySlot; slot <= kPlutoSlot; ++slot) {
    same_moment = same_moment && light_time_[slot] == 0.0L;
  }
  if (same_moment) {
    FillPlanetAngles(jd, planets_[0].table().time_scale, common_harmonics_, common_angles_);
    common_angles_jd_ = jd;
    common_angles_valid_ = true;
  }
  // Later passes turn the angles of jd back by each light time.
  const bool near_common = common_angles_valid_ && common_angles_jd_ == jd;
  for (int slot = kMercurySlot; slot <= kPlutoSlot; ++slot) {
    astro_planet& planet = planets_[slot - 1];
    const long double when = jd - light_time_[slot];
    theory_[slot] = same_moment   ? planet.EvaluatePlanetSeries(jd, common_angles_)
                    : near_common ? planet.EvaluatePlanetSeriesNear(when, jd, common_angles_)
                                  : planet.EvaluatePlanetSeries(when);
  }
}

void astro_solarsys::LightTimePass(long double jd) {
  EvaluatePlanets(jd);
  theory_[kMoonSlot] = earth_.moon().MoonPosition(jd - light_time_[kMoonSlot]);
  moon_of_date_ = theory_[kMoonSlot];

  for (int slot = kMercurySlot; slot <= kPlutoSlot; ++slot) {
    heliocentric_[slot] = ToRect(theory_[slot]);
    geocentric_j2000_[slot] = Subtract(heliocentric_[slot], earth_position_);
    const long double r = Length(geocentric_j2000_[slot]);
    const long double e = earth_distance_;
    const long double q = theory_[slot].radius;
    // The retardation is some 1e-8 AU: its logarithm needs no extended precision.
    const double ratio = static_cast<double>((e + r + q) / (e - r + q));
    light_time_[slot] = kLightTimePerAu * (r + kRetardation * std::log(ratio));
  }
  light_time_[kMoonSlot] = kLightTimePerAu * static_cast<long double>(theory_[kMoonSlot].radius);
}

void astro_solarsys::Start(long double jd) {
  // Cached angles are keyed by date; start every run from nothing.
  coord_.Invalidate();
  earth_.elements().Invalidate();
  earth_.moon().Invalidate();
  light_time_.fill(0.0L);
  common_angles_valid_ = false;

  // The Earth and its velocity (finite difference over 0.005 day). The
  // earlier point goes first so that the Moon of jd, formed for the Earth,
  // is still at hand for the first light-time pass (τ = 0).
  const RectVector earlier = earth_.EarthRect(jd - kVelocityStep);
  earth_position_ = earth_.EarthRect(jd);
  theory_[kSunSlot] = ToSpherical(earth_position_);
  earth_distance_ = theory_[kSunSlot].radius;
  heliocentric_[kSunSlot] = earth_position_;
  geocentric_j2000_[kSunSlot] = Scale(earth_position_, -1.0);
  velocity_ = Divide(Divide(Subtract(earth_position_, earlier), kVelocityStep), kLightAuPerDay);
}

void astro_solarsys::Run(long double jd) {
  Start(jd);
  // Two light-time passes; the second uses the light times of the first.
  LightTimePass(jd);
  LightTimePass(jd);
  Reduce(jd, kPlutoSlot);
  // The Moon's theory is already of date and only takes Δψ; no deflection or aberration.
  geocentric_true_moon_ = coord_.Nutate(EpochPosition{jd, moon_of_date_});
  apparent_[kMoonSlot] = geocentric_true_moon_;
}

void astro_solarsys::RunSun(long double jd) {
  Start(jd);
  Reduce(jd, kSunSlot);
}

void astro_solarsys::Reduce(long double jd, int last) {
  // Precession to the date, then nutation in longitude (a turn about the
  // ecliptic pole by Δψ), as one rotation of the rectangular vectors.
  mean_of_date_ = coord_.PrecessionMatrix(jd);
  const double delta_psi = coord_.Nutation(jd).delta_psi;
  const RotationMatrix to_true = Multiply(RotationAboutZ(delta_psi), mean_of_date_);
  for (int slot = kSunSlot; slot <= last; ++slot) {
    geocentric_true_[slot] = Apply(to_true, geocentric_j2000_[slot]);
    heliocentric_true_[slot] = Apply(to_true, heliocentric_[slot]);
  }
  velocity_ = Apply(to_true, velocity_);
  const double b = std::sqrt(1.0 - 0.5 * Dot(velocity_, velocity_));

  // Light deflection by the Sun (planets only).
  const double e = earth_distance_;
  const RectVector& sun = geocentric_true_[kSunSlot];
  const RectVector& earth_of_date = heliocentric_true_[kSunSlot];
  direction_[kSunSlot] = sun;
  Normalize(direction_[kSunSlot]);
  for (int slot = kMercurySlot; slot <= last; ++slot) {
    const RectVector& p = geocentric_true_[slot];
    const RectVector& q = heliocentric_true_[slot];
    const double r = Length(geocentric_j2000_[slot]);
    const double qd = Length(heliocentric_[slot]);
    const double pq = Dot(q, p) / (qd * r);
    const double ep = -Dot(sun, p) / (e * r);
    const double qe = Dot(earth_of_date, q) / (e * qd);
    const double c = kDeflection / ((qe + 1.0) * e);
    const RectVector u =
        Scale(Subtract(Scale(earth_of_date, pq / e), Scale(q, ep / qd)), c);
    direction_[slot] = Add(p, Scale(u, r));
    Normalize(direction_[slot]);
  }

  // Relativistic annual aberration (every direction is a unit vector by now).
  for (int slot = kSunSlot; slot <= last; ++slot) {
    const RectVector g = direction_[slot];
    const double pv = Dot(g, velocity_);
    const double a = b / (1.0 + pv);
    const double bb = (1.0 + pv / (1.0 + b)) / (1.0 + pv);
    direction_[slot] = Add(Scale(g, a), Scale(velocity_, bb));
    apparent_[slot] = ToSpherical(direction_[slot]);
  }
}

SphericalVector astro_solarsys::MeanOfDate(int slot) const {
  if (slot == kMoonSlot) return moon_of_date_;
  return ToSpherical(Apply(mean_of_date_, geocentric_j2000_[slot]));
}

}  // namespace chengyao
