/*
 * Computes the angles of a chart and its twelve Placidus cusps, then tells which house a longitude
 * falls in. ComputeRamc turns the birth time and the Sun's longitude into the RAMC, from which the
 * midheaven, the ascendant and the intermediate cusps are derived. Six cusps are worked out and
 * the other six set opposite them. An undefined semi-arc leaves PlacidusCusp as NaN and becomes a
 * false flag in HouseCusps, which MatchHouse checks before it searches.
 */
#include "chart/Houses.h"

#include <cmath>

#include "chart/EquationOfTime.h"

namespace chengyao {
namespace {

using Real = long double;

// This factor and its reciprocal below must change together: at apparent noon on the 120° meridian
// the RAMC equals the Sun's right ascension, and the midheaven then gives back the Sun's
// longitude.
constexpr Real kSunRaCosObliquity = 0.9175L;              // rounded cos ε used for the Sun
constexpr Real kMidheavenSecObliquity = 1.0899182561307902L;  // 1 / 0.9175
constexpr Real kZoneMeridian = 120;                       // UTC+8

Real Rad(Real degrees) { return degrees * static_cast<Real>(kDegToRad); }
Real Deg(Real radians) { return radians * static_cast<Real>(kRadToDeg); }
float RadF(float degrees) { return degrees * kDegToRad; }
float DegF(float radians) { return radians * kRadToDeg; }

// Puts atan's principal value into the quadrant of the angle it came from.
Real QuadrantFrom(Real value, Real angle) {
  // For an angle near 100°, atan gives about -80; adding 180 restores the second quadrant.
  if (angle > 90 && angle < 270) return value + 180;
  if (angle >= 270) return value + 360;
  return value;
}

int DayOfYear(const DateTimeParts& p) {
  return static_cast<int>(DaysFromCivil(p.year, p.month, p.day) - DaysFromCivil(p.year, 1, 1));
}

// One intermediate Placidus cusp (houses 11, 12, 2, 3) by three rounds of
// semi-arc iteration; NaN when the semi-arc is undefined.
float PlacidusCusp(float ramc, float tan_phi, int k) {
  static constexpr float kStart[5] = {30, 60, 0, 120, 150};
  // Entry 2 is the ascendant's slot, which HousesOfRamc never passes in. At the equator the
  // semi-arc is 90° and the fractions reproduce kStart: for k = 3, 180 - 2/3 × 90 = 120.
  static constexpr float kFraction[5] = {1.0f / 3, 2.0f / 3, 0, 2.0f / 3, 1.0f / 3};
  const float tan_eps = std::tan(kObliquity);
  const float cos_eps = std::cos(kObliquity);
  const float f = kFraction[k];
  const bool diurnal = k < 2;
  const float a = ramc + kStart[k];
  float arc = diurnal ? DegF(std::acos(-tan_eps * std::sin(RadF(a)) * tan_phi))
                      : DegF(std::acos(tan_eps * std::sin(RadF(a)) * tan_phi));
  float alpha = 0;
  for (int round = 1; round <= 3; ++round) {
    alpha = diurnal ? ramc + f * arc : ramc + 180 - f * arc;
    if (round == 3) break;
    float s = std::sin(RadF(alpha)) * tan_eps * tan_phi;
    // An argument beyond ±1 makes acos return NaN, which survives the quadrant choice below, since
    // adding a constant keeps it NaN.
    arc = DegF(std::acos(diurnal ? -s : s));
  }
  float lambda = DegF(std::atan(std::tan(RadF(alpha)) / cos_eps));
  float alpha0 = Reduce360(ramc + 30.0f * static_cast<float>(k + 1));
  if (lambda < 0) return lambda + (alpha0 < 180 ? 180.0f : 360.0f);
  return alpha0 <= 90 ? lambda : lambda + 180.0f;
}

}  // namespace

bool HouseCusps::AllDefined() const {
  for (bool d : defined) {
    if (!d) return false;
  }
  return true;
}

double ComputeRamc(const HouseInput& in) {
  DateTimeParts ref = in.reference.Parts();
  int d = DayOfYear(ref);
  Real e0 = EquationOfTime[d];
  Real e1 = EquationOfTime[(d + 1) % 366];
  // The table holds minutes, so 60 makes seconds, and the hour interpolates towards the next day:
  // -3.0 and -3.5 minutes at 12 h give -180 - 15 = -195 s.
  Real correction = 60 * e0 + (static_cast<Real>(ref.hour) / 24) * 60 * (e1 - e0);
  // The shift may cross midnight; the new date does not matter, as only hour and minute enter the
  // angle.
  DateTimeParts apparent = in.reference.AddSeconds(static_cast<std::int64_t>(correction)).Parts();

  Real sun = in.sun_longitude;
  Real alpha = QuadrantFrom(Deg(std::atan(std::tan(Rad(sun)) * kSunRaCosObliquity)), sun);
  Real b = (15 * apparent.hour + 0.25L * apparent.minute) - (kZoneMeridian - in.geo_longitude);
  if (b <= 0) b += 360;
  // Clock angle 0 is midnight, when the Sun stands on the lower meridian, hence the 180. At 12:00
  // on 120° E, b is 180 and the RAMC equals alpha.
  Real t = alpha + 180 + b;
  return static_cast<double>(t - std::floor(t / 360) * 360);
}

double ComputeMidheaven(const HouseInput& in) { return MidheavenOfRamc(ComputeRamc(in)); }

double MidheavenOfRamc(double ramc) {
  Real r = ramc;
  return static_cast<double>(QuadrantFrom(Deg(std::atan(std::tan(Rad(r)) * kMidheavenSecObliquity)), r));
}

double ComputeAscendant(const HouseInput& in, bool* defined) {
  return AscendantOfRamc(ComputeRamc(in), in.geo_latitude, defined);
}

double AscendantOfRamc(double ramc, double geo_latitude, bool* defined) {
  Real r = Rad(ramc);
  Real phi = Rad(geo_latitude);
  Real eps = kObliquity;
  Real s = std::sin(phi) * std::cos(eps) - std::cos(phi) * std::sin(r) * std::sin(eps);
  Real x = (std::cos(phi) * std::sin(r) + std::sin(eps) * s) / (std::cos(eps) * std::sqrt(1 - s * s));
  // x is the sine of the zenith's ecliptic longitude; rounding may carry it
  // a hair past ±1, and at the ecliptic pole it is 0/0.
  bool ok = std::isfinite(x);
  if (defined != nullptr) *defined = ok;
  // Leave before the clamp: fmin and fmax discard a NaN operand and would turn the undefined case
  // into a number. The 0 returned is also a possible ascendant, so only the flag tells them apart.
  if (!ok) return 0;
  x = std::fmax(-1.0L, std::fmin(1.0L, x));
  Real u = Deg(std::asin(x));
  // The sine fits two longitudes; the sign of cos(RAMC) picks one. On the equator, RAMC 180 gives
  // u = 180 and an ascendant of 270.
  if (std::cos(r) > 0) {
    if (u < 0) u += 360;
  } else {
    u = 180 - u;
  }
  Real ascendant = u + 90;
  if (ascendant >= 360) ascendant -= 360;
  return static_cast<double>(ascendant);
}

HouseCusps ComputeHouses(const HouseInput& in, double midheaven) {
  const double ramc = ComputeRamc(in);
  bool defined = false;
  const double ascendant = AscendantOfRamc(ramc, in.geo_latitude, &defined);
  return HousesOfRamc(ramc, in.geo_latitude, midheaven, defined ? std::optional(ascendant) : std::nullopt);
}

HouseCusps HousesOfRamc(double exact_ramc, double geo_latitude, double midheaven, std::optional<double> ascendant) {
  HouseCusps cusps;
  const float ramc = static_cast<float>(exact_ramc);
  const float tan_phi = std::tan(RadF(static_cast<float>(geo_latitude)));
  // Writes a cusp and its opposite in one step, so both always share the same flag.
  auto set = [&cusps](int house, double lambda, double opposite_lambda, bool ok) {
    int opposite = (house + 6) % 12;
    cusps.defined[house] = cusps.defined[opposite] = ok;
    cusps.longitude[house] = ok ? lambda : 0;
    cusps.longitude[opposite] = ok ? opposite_lambda : 0;
  };
  set(9, midheaven, Reduce360(midheaven + 180), true);
  static constexpr int kHouse[5] = {10, 11, 0, 1, 2};
  for (int k = 0; k < 5; ++k) {
    if (k == 2) {
      const double longitude = ascendant.value_or(0);
      set(kHouse[k], longitude, Reduce360(longitude + 180), ascendant.has_value());
      continue;
    }
    float lambda = PlacidusCusp(ramc, tan_phi, k);
    set(kHouse[k], lambda, Reduce360(lambda + 180.0f), std::isfinite(lambda));
  }
  return cusps;
}

std::optional<HousePosition> MatchHouse(const HouseCusps& cusps, double x) {
  if (!cusps.AllDefined()) return std::nullopt;
  for (int i = 0; i < 12; ++i) {
    double b = x - cusps.longitude[i];
    if (b < 0) b += 360;
    double w = cusps.longitude[(i + 1) % 12] - cusps.longitude[i];
    if (w < 0) w += 360;
    // Half-open, so a longitude exactly on a cusp belongs to the house it opens. With cusps at 350
    // and 20 and x = 5, b is 15 and w is 30: a match, 15° into the house.
    if (b >= 0 && b < w) return HousePosition{static_cast<std::uint8_t>(i), static_cast<float>(b)};
  }
  return std::nullopt;
}

HousePosition FindHouse(const HouseCusps& cusps, double x) { return MatchHouse(cusps, x).value_or(HousePosition{}); }

}  // namespace chengyao
