#include "chart/PreciseHouses.h"

#include <cmath>
#include <numbers>

namespace chengyao {
namespace {

using Real = long double;

constexpr Real kPi = std::numbers::pi_v<long double>;
constexpr Real kJ2000 = 2451545.0L;

Real Rad(Real degrees) { return degrees * (kPi / 180); }
Real Deg(Real radians) { return radians * (180 / kPi); }

// The point of the ecliptic whose right ascension is alpha (degrees).
Real EclipticLongitudeOfRightAscension(Real alpha, Real eps) {
  return Reduce360(Deg(std::atan2(std::sin(Rad(alpha)), std::cos(Rad(alpha)) * std::cos(eps))));
}

// Right ascension of an intermediate Placidus cusp: the ecliptic point whose
// hour angle is the fraction f of its diurnal semi-arc (houses 11, 12), or
// whose hour angle from the lower meridian is f of its nocturnal semi-arc
// (houses 2, 3). NaN where a semi-arc on the way is undefined. Double
// precision carries the root to 1e-10°, far below an arc second, at a
// fraction of the cost of extended trigonometry.
class PlacidusSolver {
 public:
  PlacidusSolver(double ramc, double eps, double phi, double f, bool diurnal)
      : ramc_(ramc), k_(std::tan(eps) * std::tan(phi)), f_(f), diurnal_(diurnal) {}

  double Solve() const {
    // Newton's method on g(α) = Next(α) − α converges in a few steps away
    // from the polar circles; anything else falls back to bisection.
    double alpha = ramc_ + (diurnal_ ? 90 * f_ : 180 - 90 * f_);
    for (int round = 0; round < 20; ++round) {
      const double s = std::sin(Radians(alpha)) * k_;
      const double c = std::cos(Radians(alpha)) * k_;
      const double root = std::sqrt(1 - s * s);
      if (!(root > 1e-9)) break;
      const double g = Next(alpha) - alpha;
      // d(acos(∓s))/dα = ±k cos α / √(1 − s²), times f (both branches).
      const double slope = f_ * c / root - 1;
      const double step = g / slope;
      alpha -= step;
      if (std::fabs(step) < 1e-10) return alpha;
    }
    return Bisect();
  }

 private:
  static double Radians(double degrees) { return degrees * (std::numbers::pi / 180); }
  static double Degrees(double radians) { return radians * (180 / std::numbers::pi); }

  // One round: the right ascension that the semi-arc at alpha implies.
  double Next(double alpha) const {
    const double s = std::sin(Radians(alpha)) * k_;
    if (diurnal_) return ramc_ + f_ * Degrees(std::acos(-s));
    return ramc_ + 180 - f_ * Degrees(std::acos(s));
  }

  // The root lies where Next(α) − α changes sign over the cusp's possible
  // range of right ascension.
  double Bisect() const {
    double lo = diurnal_ ? ramc_ : ramc_ + 180 - 180 * f_;
    double hi = diurnal_ ? ramc_ + 180 * f_ : ramc_ + 180;
    double g_lo = Next(lo) - lo;
    if (!std::isfinite(g_lo) || !std::isfinite(Next(hi))) return NAN;
    for (int step = 0; step < 100 && hi - lo > 1e-11; ++step) {
      const double mid = (lo + hi) / 2;
      const double g = Next(mid) - mid;
      if (!std::isfinite(g)) return NAN;
      if ((g > 0) == (g_lo > 0)) {
        lo = mid;
        g_lo = g;
      } else {
        hi = mid;
      }
    }
    return (lo + hi) / 2;
  }

  double ramc_;
  double k_;
  double f_;
  bool diurnal_;
};

}  // namespace

double GreenwichMeanSiderealTime(long double jd_ut) {
  const Real d = jd_ut - kJ2000;
  const Real t = d / 36525;
  // 360.98564736629 d split as whole turns (d × 360) plus the excess, so the
  // large multiple loses no digits.
  const Real whole_days = std::floor(d);
  const Real excess = Reduce360(0.98564736629L * d) + 360 * (d - whole_days);
  return static_cast<double>(
      Reduce360(280.46061837L + excess + 0.000387933L * t * t - t * t * t / 38710000));
}

PreciseAngles ComputePreciseAngles(const PreciseHouseInput& in) {
  PreciseAngles out;
  const Real eps = static_cast<Real>(in.mean_obliquity) + in.delta_eps;
  const Real equation_of_equinoxes = Deg(static_cast<Real>(in.delta_psi) * std::cos(eps));
  const Real ramc = Reduce360(GreenwichMeanSiderealTime(in.jd_ut) + equation_of_equinoxes + in.geo_longitude);
  out.ramc = static_cast<double>(ramc);
  out.obliquity = static_cast<double>(Deg(eps));

  const Real r = Rad(ramc);
  out.midheaven = static_cast<double>(Reduce360(Deg(std::atan2(std::sin(r), std::cos(r) * std::cos(eps)))));

  // The ascendant is where the ecliptic meets the eastern horizon; written
  // with cos φ and sin φ so the poles need no tangent.
  const Real phi = Rad(static_cast<Real>(in.geo_latitude));
  const Real y = std::cos(phi) * std::cos(r);
  const Real x = -(std::cos(phi) * std::sin(r) * std::cos(eps) + std::sin(phi) * std::sin(eps));
  out.ascendant_defined = std::fabs(x) > 1e-15L || std::fabs(y) > 1e-15L;
  out.ascendant = out.ascendant_defined ? static_cast<double>(Reduce360(Deg(std::atan2(y, x)))) : 0;
  return out;
}

HouseCusps ComputePreciseHouses(const PreciseHouseInput& in, const PreciseAngles& angles) {
  HouseCusps cusps;
  const Real eps = Rad(static_cast<Real>(angles.obliquity));
  const Real phi = Rad(static_cast<Real>(in.geo_latitude));
  auto set = [&cusps](int house, Real lambda, bool ok) {
    const int opposite = (house + 6) % 12;
    cusps.defined[house] = cusps.defined[opposite] = ok;
    cusps.longitude[house] = ok ? static_cast<double>(lambda) : 0;
    cusps.longitude[opposite] = ok ? static_cast<double>(Reduce360(lambda + 180)) : 0;
  };
  set(9, angles.midheaven, true);
  set(0, angles.ascendant, angles.ascendant_defined);

  struct Intermediate {
    int house;
    Real fraction;
    bool diurnal;
  };
  static constexpr Intermediate kCusps[4] = {
      {10, 1.0L / 3, true}, {11, 2.0L / 3, true}, {1, 2.0L / 3, false}, {2, 1.0L / 3, false}};
  for (const Intermediate& c : kCusps) {
    const Real alpha = PlacidusSolver(angles.ramc, static_cast<double>(eps), static_cast<double>(phi),
                                      static_cast<double>(c.fraction), c.diurnal)
                           .Solve();
    const bool ok = std::isfinite(alpha);
    set(c.house, ok ? EclipticLongitudeOfRightAscension(alpha, eps) : 0, ok);
  }
  return cusps;
}

}  // namespace chengyao
