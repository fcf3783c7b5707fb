/*
 * Turns a date into the sines and cosines of nine planetary arguments and sums a planet's series
 * over them. The angles are either filled from the date, shifted from those of a nearby date, or
 * handed in by the caller; all three routes end in Evaluate. Each object overwrites its one result
 * on every evaluation, so a returned reference shows the latest position only.
 */
#include "astro/Class_perturb.h"

#include <cmath>

namespace chengyao {
namespace {

// Mean motions (″ per 10000 Julian years) and phases (″) of the arguments
// Mercury … Pluto.
constexpr double kFrequency[9] = {
    53810162868.8982, 21066413643.3548, 12959774228.3429, 6890507749.3988, 1092566037.7991,
    439960985.5372,   154248119.3933,   78655032.0744,    52272245.1795,
};
constexpr double kPhase[9] = {
    908103.259872, 655127.28306, 361679.244588, 1279558.798488, 123665.467464,
    180278.79948,  1130598.018396, 1095655.195728, 860492.1546,
};

// Below this angle (radians) the series of sin and cos, to the 9th and 10th
// powers, are exact to the last bit; light times stay far below it.
constexpr double kSmallAngle = 0.1;

// The negated comparison also sends a NaN to the library functions.
void SinCosOfSmallAngle(double a, double& s, double& c) {
  if (!(std::fabs(a) < kSmallAngle)) {
    s = std::sin(a);
    c = std::cos(a);
    return;
  }
  // Taylor coefficients ±1/n!, multiplied rather than divided.
  const double a2 = a * a;
  // At 0.1 the first sine term left out, a^11/11!, is about 2.5e-19, far below the last bit of a
  // double near 0.1.
  s = a + a * a2 * (-1.0 / 6 + a2 * (1.0 / 120 + a2 * (-1.0 / 5040 + a2 * (1.0 / 362880))));
  c = 1.0 + a2 * (-0.5 + a2 * (1.0 / 24 + a2 * (-1.0 / 720 + a2 * (1.0 / 40320 +
                                                                   a2 * (-1.0 / 3628800)))));
}

}  // namespace

// Keeps a pointer to the table, which must outlive this object. The stream order longitude,
// latitude, radius fixes the meaning of sums[0] to sums[2] in Evaluate.
astro_planet::astro_planet(const PlanetSeriesTable& table)
    : table_(&table),
      series_(SharedSeriesProgram(table.arguments, 9, [&table] {
        return std::vector<std::vector<long double>>{ToExtended(table.longitude), ToExtended(table.latitude),
                                                     ToExtended(table.radius)};
      })) {}

void FillPlanetAngles(long double jd, double time_scale, const int (&harmonics)[18],
                      PlanetAngles& angles) {
  const long double t = SeriesTime(jd, time_scale);
  double x[18] = {};
  for (int i = 0; i < 9; ++i) {
    if (harmonics[i] <= 0) continue;
    // Only the motion is reduced, before the phase is added, so precision survives large t; the
    // sum may pass one turn, which sine and cosine ignore. For the third argument a year moves
    // 1295977.4″, just short of a turn.
    x[i] = static_cast<double>((Mod3600(kFrequency[i] * t) + kPhase[i]) * kRadiansPerArcSecond);
  }
  FillMultipleAngleRows(angles, x, harmonics);
}

void ShiftPlanetAngles(const PlanetAngles& at_jd, long double jd, long double shifted_jd,
                       double time_scale, const int (&harmonics)[18], PlanetAngles& angles) {
  // Negative for an earlier date, which turns the angles back. The fastest argument moves about
  // 0.0714 rad a day, so shifts under 1.4 days use the short series.
  const long double dt = (shifted_jd - jd) / time_scale;
  double s1[18] = {};
  double c1[18] = {};
  for (int i = 0; i < 9; ++i) {
    if (harmonics[i] <= 0) continue;
    double sd, cd;
    SinCosOfSmallAngle(static_cast<double>(kFrequency[i] * dt * kRadiansPerArcSecond), sd, cd);
    // Only the k = 1 column is read; the angle-sum formulas turn it, and the higher multiples are
    // rebuilt from the result afterwards.
    const double s = at_jd.sines[i][0];
    const double c = at_jd.cosines[i][0];
    s1[i] = s * cd + c * sd;
    c1[i] = c * cd - s * sd;
  }
  ExtendMultipleAngleRows(angles, s1, c1, harmonics);
}

const SphericalVector& astro_planet::EvaluatePlanetSeriesNear(long double jd, long double near_jd,
                                                              const PlanetAngles& near_angles) {
  // The known date goes first here, the reverse of this method's own parameter order; swapping
  // them would turn the angles the wrong way.
  ShiftPlanetAngles(near_angles, near_jd, jd, table_->time_scale, table_->max_harmonic, angles_);
  return Evaluate(jd, angles_);
}

const SphericalVector& astro_planet::EvaluatePlanetSeries(long double jd) {
  FillPlanetAngles(jd, table_->time_scale, table_->max_harmonic, angles_);
  return Evaluate(jd, angles_);
}

const SphericalVector& astro_planet::EvaluatePlanetSeries(long double jd,
                                                          const PlanetAngles& angles) {
  return Evaluate(jd, angles);
}

const SphericalVector& astro_planet::Evaluate(long double jd, const PlanetAngles& angles) {
  const PlanetSeriesTable& table = *table_;
  const long double t = SeriesTime(jd, table.time_scale);
  long double sums[3] = {0.0L, 0.0L, 0.0L};
  // The reduction applies to the polynomial of the first stream alone, the longitude; latitude and
  // radius must keep their full values.
  series_.Evaluate(angles, t, /*reduce_polynomial=*/true, sums);
  result_.longitude = static_cast<double>(kRadiansPerArcSecond * sums[0]);
  result_.latitude = static_cast<double>(kRadiansPerArcSecond * sums[1]);
  result_.radius = static_cast<double>(table.mean_distance * (1.0L + kRadiansPerArcSecond * sums[2]));
  return result_;
}

}  // namespace chengyao
