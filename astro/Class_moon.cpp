/*
 * Sums two lunar series over the shared mean elements, latitude first, then longitude and distance
 * together. The position is kept until another jd or Invalidate, and the returned reference shows
 * whichever position was formed last.
 */
#include "astro/Class_moon.h"

#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

constexpr double kMoonMeanDistance = 0.00257356868953;  // AU

}  // namespace

astro_moon::astro_moon(astro_meanelements& elements)
    : elements_(&elements),
      latitude_series_(SharedSeriesProgram(kMoonLatitudeTable.arguments, kMeanElementCount, [] {
        return std::vector<std::vector<long double>>{ToExtended(kMoonLatitudeTable.latitude)};
      })),
      longitude_radius_series_(SharedSeriesProgram(kMoonLongitudeRadiusTable.arguments, kMeanElementCount, [] {
        return std::vector<std::vector<long double>>{ToExtended(kMoonLongitudeRadiusTable.longitude),
                                                     ToExtended(kMoonLongitudeRadiusTable.radius)};
      })) {}

// At most one turn is moved each way: 1290000 becomes −6000, but a value several turns out stays
// out.
long double astro_moon::ReduceLongitude(long double arc_seconds) {
  if (arc_seconds < -645000.0L) arc_seconds += kArcSecondsPerTurn;
  if (arc_seconds > 645000.0L) arc_seconds -= kArcSecondsPerTurn;
  return arc_seconds;
}

const SphericalVector& astro_moon::MoonPosition(long double jd) {
  if (valid_ && jd == jd_) return result_;
  const MeanElements& e = elements_->ComputeMeanElements(jd);
  const long double t = SeriesTime(jd);

  // Starts at zero because SeriesProgram::Evaluate adds to the sums it is given.
  long double latitude_sum = 0.0L;
  latitude_series_.Evaluate(e.angles, t, /*reduce_polynomial=*/false, &latitude_sum);
  result_.latitude = static_cast<double>(latitude_sum * 1e-4 * kRadiansPerArcSecond);

  // Same jd, so the elements are the ones just formed.
  const MeanElements& again = elements_->ComputeMeanElements(jd);
  long double sums[2] = {0.0L, 0.0L};
  longitude_radius_series_.Evaluate(again.angles, t, /*reduce_polynomial=*/false, sums);
  // The series yields only corrections, in units of 0.0001″, so the mean longitude L is added
  // here.
  const long double longitude = ReduceLongitude(again.l_arcsec + 1e-4 * sums[0]);
  result_.longitude = static_cast<double>(longitude * kRadiansPerArcSecond);
  // A sum of 1e8 is 10000″ or 0.04848 rad, which lengthens the mean distance by 4.848 %.
  result_.radius =
      static_cast<double>(kMoonMeanDistance * (1.0L + kRadiansPerArcSecond * 1e-4 * sums[1]));
  jd_ = jd;
  valid_ = true;
  return result_;
}

}  // namespace chengyao
