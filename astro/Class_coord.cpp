/*
 * Moves ecliptic positions between J2000 and another date, computes nutation and mean obliquity,
 * and rotates between ecliptic and equatorial axes. Precession goes through J2000, with an
 * EpochPosition carrying the epoch of its coordinates and being updated in place. The precession
 * angles and the nutation are each cached for the last date computed, so repeated calls for one
 * moment skip the series, while alternating between dates recomputes them.
 */
#include "astro/Class_coord.h"

#include <cmath>

#include "astro/Astromath.h"
#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

// Polynomials in t = T / 10 (Julian millennia), highest power first.
constexpr double kPrecessionLongitude[] = {-8.66e-10, -4.759e-8, 2.424e-7, 1.3095e-5,
                                           1.7451e-4, -1.8055e-3, -0.235316, 0.076,
                                           110.5414,  50287.91959};
// Node and inclination come out in radians, unlike the precession in longitude and the obliquity,
// which are in arc seconds and are scaled where they are used.
constexpr double kNodeOfEcliptic[] = {6.6402e-16, -2.69151e-15, -1.547021e-12, 7.521313e-12,
                                      1.9e-10,    -3.54e-9,     -1.8103e-7,    1.26e-7,
                                      7.436169e-5, -0.04207794833, 3.052115282424};
constexpr double kInclinationOfEcliptic[] = {
    1.2147e-16,  7.3759e-17, -8.26287e-14, 2.50341e-13, 2.4650839e-11, -5.4000441e-11,
    1.32115526e-9, -6.012e-7, -1.62442e-5,  0.00227850649, 0.0};
constexpr double kMeanObliquity[] = {2.45e-10, 5.79e-9,  2.787e-7, 7.12e-7,   -3.905e-5,
                                     -2.4967e-3, -5.138e-3, 1.9989, -0.0175, -468.3396,
                                     84381.406173};

// How many multiples of each nutation argument the series needs.
constexpr int kNutationRange[5] = {3, 2, 4, 4, 2};

}  // namespace

// The order l, l_sun, f, d, omega must match kNutationRange and the multiples array in Nutation.
// Only the linear part is reduced to one turn; the higher powers are added afterwards, so a result
// may lie outside [0, 1296000).
std::array<long double, 5> NutationArgumentsArcSeconds(long double t) {
  const long double t2 = t * t;
  return {Mod3600(1717915922.633 * t + 485866.733) + t2 * (31.31 + 0.064 * t),
          Mod3600(129596581.224 * t + 1287099.804) - t2 * (0.577 + 0.012 * t),
          Mod3600(1739527263.137 * t + 335778.877) + t2 * (-13.257 + 0.011 * t),
          Mod3600(1602961601.328 * t + 1072261.307) + t2 * (-6.891 + 0.019 * t),
          Mod3600(-6962890.539 * t + 450160.28) + t2 * (7.455 + 0.008 * t)};
}

RectVector EclipticToEquatorial(const RectVector& v, double eps) {
  const long double c = std::cos(static_cast<long double>(eps));
  const long double s = std::sin(static_cast<long double>(eps));
  return {v.x, static_cast<double>(c * v.y - s * v.z), static_cast<double>(s * v.y + c * v.z)};
}

RectVector EquatorialToEcliptic(const RectVector& v, double eps) {
  const long double c = std::cos(static_cast<long double>(eps));
  const long double s = std::sin(static_cast<long double>(eps));
  return {v.x, static_cast<double>(c * v.y + s * v.z), static_cast<double>(-s * v.y + c * v.z)};
}

// Holds one date at a time, compared exactly. The returned reference points into the cache, so its
// contents change on the next call with a different date.
const astro_coord::PrecessionAngles& astro_coord::AnglesFor(long double date) {
  if (precession_valid_ && date == precession_date_) return precession_;
  const long double t = (date - kJ2000) / 36525.0L * 0.1;
  // The extra factor t makes pa vanish at J2000; one century on, t = 0.1 gives about 5029.9 arc
  // seconds, or 1.4 degrees.
  precession_.pa = static_cast<double>(Horner(t, kPrecessionLongitude) * t * kRadiansPerArcSecond);
  precession_.w = static_cast<double>(Horner(t, kNodeOfEcliptic));
  // The inclination stays below a degree; the double functions are plenty.
  const double i = static_cast<double>(Horner(t, kInclinationOfEcliptic));
  precession_.sin_i = std::sin(i);
  precession_.cos_i = std::cos(i);
  const double w = precession_.w;
  precession_.to_date = Multiply(RotationAboutZ(w + precession_.pa),
                                 Multiply(RotationAboutX(i), RotationAboutZ(-w)));
  precession_date_ = date;
  precession_valid_ = true;
  return precession_;
}

// With direction 1, date is the epoch the position is leaving and the target is J2000; any other
// value goes from J2000 to date. The caller must pass p at the starting epoch, since p.epoch is
// not checked.
void astro_coord::Precess(EpochPosition& p, long double date, int direction) {
  if (date == kJ2000) return;
  const PrecessionAngles& a = AnglesFor(date);
  const bool to_j2000 = direction == 1;
  SphericalVector s = p.position;
  const double radius = s.radius;

  // Longitude is counted from the node, which lies at w on the J2000 ecliptic and at w + pa on
  // that of date. The other offset is put back after the rotation, so with a negligible
  // inclination the net change is just pa.
  s.longitude -= to_j2000 ? a.w + a.pa : a.w;
  s.radius = 1.0;
  const RectVector v = ToRect(s);
  // Rotate about the node line; the inclination changes sign going back to J2000.
  const double sin_i = to_j2000 ? -a.sin_i : a.sin_i;
  const RectVector r{v.x, a.cos_i * v.y + sin_i * v.z, -sin_i * v.y + a.cos_i * v.z};
  s = ToSpherical(r);
  s.longitude -= to_j2000 ? -a.w : -a.w - a.pa;

  p.position = {s.longitude, s.latitude, radius};
  p.epoch = to_j2000 ? kJ2000 : date;
}

const RotationMatrix& astro_coord::PrecessionMatrix(long double date) {
  if (date == kJ2000) return identity_;
  return AnglesFor(date).to_date;
}

SphericalVector astro_coord::PrecessToJ2000(EpochPosition& p) {
  if (p.epoch != kJ2000) Precess(p, p.epoch, 1);
  return p.position;
}

SphericalVector astro_coord::PrecessToDate(EpochPosition& p, long double date) {
  if (p.epoch != kJ2000) Precess(p, p.epoch, 1);
  if (date != kJ2000) Precess(p, date, -1);
  return p.position;
}

double astro_coord::MeanObliquity(long double jd) {
  const long double u = JulianMillennia(jd);
  eps0_ = static_cast<double>(Horner(u, kMeanObliquity) * kRadiansPerArcSecond);
  return eps0_;
}

NutationAngles astro_coord::Nutation(long double jd) {
  if (nutation_valid_ && jd == nutation_date_) return nutation_;
  const long double big_t = JulianCenturies(jd);
  const std::array<long double, 5> args = NutationArgumentsArcSeconds(big_t);
  for (int a = 0; a < 5; ++a) {
    FillMultipleAngles(static_cast<double>(args[a] * kRadiansPerArcSecond), kNutationRange[a],
                       nutation_sines_[a], nutation_cosines_[a]);
  }
  const long double t = big_t * 0.1;
  long double sum_psi = 0.0L;
  long double sum_eps = 0.0L;
  for (const NutationRow& row : kNutationRows) {
    const std::int32_t multiples[5] = {row.l, row.l_sun, row.f, row.d, row.omega};
    AngleSum angle;
    for (int a = 0; a < 5; ++a) {
      const std::int32_t j = multiples[a];
      if (j == 0) continue;
      // Index k holds multiple k + 1. Sine is odd and cosine even, so a negative multiple flips
      // only the sine: l = −2 with f = 1 forms the angle f − 2l.
      const int k = std::abs(j) - 1;
      angle.Add(j < 0 ? -nutation_sines_[a][k] : nutation_sines_[a][k], nutation_cosines_[a][k]);
    }
    const double sv = angle.sine, cv = angle.cosine;
    long double psi = row.psi;
    if (row.psi_rate != 0) psi += row.psi_rate * t;
    long double eps = row.eps;
    if (row.eps_rate != 0) eps += row.eps_rate * t;
    sum_psi += sv * psi;
    sum_eps += cv * eps;
  }
  // The largest term, in Ω, does not fit the row format and is written out.
  const double sin_omega = nutation_sines_[4][0];
  const double cos_omega = nutation_cosines_[4][0];
  // Table values count 0.0001 arc seconds, so at J2000 the term in Ω is −17.1996 arc seconds times
  // its sine.
  const long double scale = kRadiansPerArcSecond * 0.0001;
  nutation_.delta_psi = static_cast<double>(scale * (sum_psi + (-1742 * t - 171996) * sin_omega));
  nutation_.delta_eps = static_cast<double>(scale * (sum_eps + (89 * t + 92025) * cos_omega));
  nutation_date_ = jd;
  nutation_valid_ = true;
  return nutation_;
}

// Shifts only the longitude; delta_eps is not applied and p itself stays unchanged.
SphericalVector astro_coord::Nutate(const EpochPosition& p) {
  const NutationAngles n = Nutation(p.epoch);
  return {p.position.longitude + n.delta_psi, p.position.latitude, p.position.radius};
}

// Uses the mean obliquity of the position's own epoch, without nutation; the call also overwrites
// eps0_.
SphericalVector astro_coord::ToEquatorialMean(const EpochPosition& p) {
  const double eps = MeanObliquity(p.epoch);
  return ToSpherical(EclipticToEquatorial(ToRect(p.position), eps));
}

}  // namespace chengyao
