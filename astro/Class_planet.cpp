/*
 * Forms the mean elements of a date with their multiple angles, then sums the barycentre series
 * over them. ComputeMeanElements reduces the arguments in arc seconds, converts them to radians
 * and fills the angle table, keeping everything for the last jd. Several series can share one such
 * object, but a call for another jd overwrites the values behind references handed out earlier.
 * SetHarmonics must cover every multiple those series read.
 */
#include "astro/Class_planet.h"

#include <algorithm>

#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

// Mod3600(rate·T + epoch) + (polynomial in T)·T², in arc seconds.
template <std::size_t N>
long double Element(long double t, double rate, double epoch, const double (&poly)[N]) {
  // Reducing only the large linear part keeps its fraction of a turn precise. Coefficients run
  // from the highest power down: {6.39e-6, −0.0192789} adds (6.39e-6·T − 0.0192789)·T², or
  // −0.01927251″ at T = 1.
  return Mod3600(rate * t + epoch) + Horner(t, poly) * t * t;
}

}  // namespace

astro_meanelements::astro_meanelements() {
  for (int i = 0; i < kMeanElementCount; ++i) harmonics_[i] = i == 8 ? 0 : kMaxHarmonic;
}

void astro_meanelements::SetHarmonics(const int (&harmonics)[kMeanElementCount]) {
  for (int i = 0; i < kMeanElementCount; ++i) {
    // The upper limit keeps requests within the 31 multiples that a row holds.
    harmonics_[i] = std::clamp(harmonics[i], 0, kMaxHarmonic);
  }
  // Angles already formed follow the old multiples, so the same jd must be computed again.
  valid_ = false;
}

const MeanElements& astro_meanelements::ComputeMeanElements(long double jd) {
  if (valid_ && jd == jd_) return values_;
  const long double t = JulianCenturies(jd);
  long double arcsec[kMeanElementCount] = {};
  // Rates are in arc seconds per Julian century; element 2 moves 129597742.28″, or 99.998 turns.
  arcsec[0] = Element(t, 538101628.6889819, 908103.213, {6.39e-6, -0.0192789});
  arcsec[1] = Element(t, 210664136.4335482, 655127.236, {-6.27e-6, 0.0059381});
  arcsec[2] = Element(t, 129597742.283429, 361679.198, {-5.23e-6, -0.0204411});
  arcsec[3] = Element(t, 68905077.493988, 1279558.751, {-1.043e-5, 0.0094264});
  arcsec[4] = Element(t, 10925660.377991, 123665.42,
                      {-3.4e-10, 5.91e-8, 4.667e-6, 5.706e-5, -0.3060378});
  arcsec[5] = Element(t, 4399609.855372, 180278.752,
                      {8.3e-10, -1.452e-7, -1.1484e-5, -1.6618e-4, 0.7561614});
  arcsec[6] = Element(t, 1542481.193933, 1130597.971, {2.156e-5, -0.0175083});
  arcsec[7] = Element(t, 786550.320744, 1095655.149, {-8.95e-6, 0.0021103});
  arcsec[9] = Element(t, 1602961600.9939659, 1072261.2202445078,
                      {-3.207663637426e-13, 2.555243317839e-11, 2.560078201452e-9,
                       -3.702060118571e-5, 6.949274683605842e-3, -6.735220237445752});
  arcsec[10] = Element(t, 1739527262.8437717, 335779.5141288474,
                       {4.474984866301e-13, 4.189032191814e-11, -2.790392351314e-9,
                        -2.165750777942e-6, -7.531187848233799e-4, -13.117809789650071});
  arcsec[11] = Element(t, 129596581.0230432, 1287102.7407441526,
                       {1.62e-20, -1.039e-17, -3.83508e-15, 4.237343e-13, 8.8555011e-11,
                        -4.77258489e-8, -1.1297037031e-5, 8.74737173673247e-5,
                        -0.5528130642178309});
  arcsec[12] = Element(t, 1717915922.8846793, 485868.1746582533,
                       {-1.755312760154e-12, 3.452144225877e-11, -2.506365935364e-8,
                        -2.536291235258e-4, 0.05209964130273582, 31.501359071894147});
  arcsec[13] = Element(t, 1732564372.0442266, 785939.8092105242,
                       {7.200592540556e-14, 2.235210987108e-10, -1.024222633731e-8,
                        -6.073960534117e-5, 6.901724852838049e-3, -5.65504600274714});
  // Here the T² term lies inside the reduction, unlike in Element.
  arcsec[14] = Mod3600(1736554.99 * t - 0.112 * t * t - 389552.81);
  arcsec[15] = Mod3600(44817540.9 * t + 806045.7);
  arcsec[16] = Mod3600(5364867.87 * t - 391702.8);
  // Needs elements 10 and 13, so it must come after both.
  arcsec[17] = arcsec[13] - arcsec[10];  // Ω = L − F, not reduced

  MeanElements& v = values_;
  for (int i = 0; i < kMeanElementCount; ++i) {
    v.element[i] = static_cast<double>(arcsec[i] * kRadiansPerArcSecond);
  }
  v.element[8] = 0.0;
  // These stay in extended precision and arc seconds; the Moon adds its longitude corrections to
  // l_arcsec before rounding to double.
  v.earth_arcsec = arcsec[2];
  v.f_arcsec = arcsec[10];
  v.l_arcsec = arcsec[13];

  // General precession in longitude (″), taken off the last argument.
  const long double precession =
      Horner(t, {-8.66e-20, -4.759e-17, 2.424e-15, 1.3095e-12, 1.7451e-10, -1.8055e-8,
                 -0.0000235316, 0.000076, 1.105414, 5028.791959}) * t;
  // 324000″ is 90°. At T = 0 this gives −305543.967″; with Ω at 450160.295″ and no precession,
  // element 18 becomes 144616.328″, about 0.7011 rad.
  const long double node_term =
      324000.0L - Horner(t, {-4e-6, 2.6e-5, 0.153382, -867.919986, 629543.967373});
  // Has to follow the conversion loop, which writes 0 here because arcsec[18] is not set, and
  // precede the filling of the angles.
  v.element[18] = static_cast<double>(node_term * kRadiansPerArcSecond +
                                      arcsec[17] * kRadiansPerArcSecond -
                                      precession * kRadiansPerArcSecond);

  FillMultipleAngleRows(v.angles, v.element, harmonics_);
  jd_ = jd;
  valid_ = true;
  return values_;
}

astro_barycentre::astro_barycentre()
    : series_(SharedSeriesProgram(kBarycentreTable.arguments, kMeanElementCount, [] {
        return std::vector<std::vector<long double>>{ToExtended(kBarycentreTable.longitude),
                                                     ToExtended(kBarycentreTable.latitude),
                                                     ToExtended(kBarycentreTable.radius)};
      })) {}

// Builds an evaluator for this one call, and leaves the caller's elements set to jd.
SphericalVector EvaluateBarycentreSeries(astro_meanelements& elements, long double jd) {
  return astro_barycentre().Evaluate(elements, jd);
}

SphericalVector astro_barycentre::Evaluate(astro_meanelements& elements, long double jd) {
  const MeanElements& e = elements.ComputeMeanElements(jd);
  const IntegerSeriesTable& table = kBarycentreTable;
  const long double t = SeriesTime(jd, table.time_scale);
  long double sums[3] = {0.0L, 0.0L, 0.0L};
  // The sums are small corrections in units of 0.0001″, so there is no whole turn to remove.
  series_.Evaluate(e.angles, t, /*reduce_polynomial=*/false, sums);
  for (long double& sum : sums) sum *= 1e-4;
  SphericalVector result;
  // The series gives the departure from the mean longitude, element 2, which is added in radians;
  // the result is not reduced to one turn.
  result.longitude = static_cast<double>(kRadiansPerArcSecond * sums[0] + e.element[2]);
  result.latitude = static_cast<double>(kRadiansPerArcSecond * sums[1]);
  result.radius = static_cast<double>(table.mean_distance * (1.0L + kRadiansPerArcSecond * sums[2]));
  return result;
}

}  // namespace chengyao
