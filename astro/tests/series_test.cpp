// Planetary, barycentre and lunar series on their own (the theory before
// any frame change).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/Class_earth.h"
#include "astro/Class_moon.h"
#include "astro/Class_perturb.h"
#include "astro/Class_planet.h"
#include "astro/Series.h"
#include "astro/tests/reference_values.h"

namespace chengyao {
namespace {

using test_support::Degrees;
using test_support::HalfUnit;
using test_support::TurnDegrees;

// Checks that angle tables moved from one moment to a nearby one agree with tables filled directly
// for that second moment.
TEST(PlanetSeries, ShiftedAnglesMatchAFreshFill) {
  // The array has eighteen entries, but the nine filled here are the ones compared below. The
  // others stay zero.
  int harmonics[18] = {};
  for (int i = 0; i < 9; ++i) harmonics[i] = kMaxHarmonic;
  // Light-time shifts, and one of days that takes the library sine and cosine.
  const struct {
    long double jd, shift;
  } cases[] = {{2451545.0L, -0.3L}, {2469807.5L, -0.01L}, {2415020.5L, -1e-5L},
               {2448908.5L, 0.002L}, {2451545.0L, -40.0L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.shift));
    PlanetAngles at_jd, fresh, shifted;
    // at_jd serves as the starting point of the shift, while fresh is filled straight for the
    // target moment and is the yardstick. Both need the same time scale and harmonics, or the
    // difference would measure the settings and not the shift.
    FillPlanetAngles(c.jd, kSeriesTimeScale, harmonics, at_jd);
    FillPlanetAngles(c.jd + c.shift, kSeriesTimeScale, harmonics, fresh);
    ShiftPlanetAngles(at_jd, c.jd, c.jd + c.shift, kSeriesTimeScale, harmonics, shifted);
    double worst = 0.0;
    for (int i = 0; i < 9; ++i) {
      for (int k = 0; k < kMaxHarmonic; ++k) {
        // Column k holds the sine or cosine of multiple k + 1. Keeping one worst value over every
        // argument and multiple gives one failure per case instead of hundreds.
        worst = std::max({worst, std::fabs(shifted.sines[i][k] - fresh.sines[i][k]),
                          std::fabs(shifted.cosines[i][k] - fresh.cosines[i][k])});
      }
    }
    EXPECT_LT(worst, 1e-13);
  }
}

TEST(PlanetSeries, HeliocentricAtJ2000) {
  const struct {
    const char* name;
    const PlanetSeriesTable* table;
    double longitude, latitude, radius;
    // The decimals equal the number of places each reference is written with, for example 3 for
    // Neptune's latitude 0.242, so the tolerance follows the precision of the figure.
    int lon_decimals, lat_decimals;
  } planets[] = {
      {"Mercury", &kMercuryTable, 253.78292, -3.02278, 0.466471, 5, 5},
      {"Venus", &kVenusTable, 182.60292, 3.2646, 0.720213, 5, 4},
      {"Mars", &kMarsTable, 359.4473, -1.41967, 1.391207, 4, 5},
      {"Jupiter", &kJupiterTable, 36.29453, -1.17457, 4.965386, 5, 5},
      {"Saturn", &kSaturnTable, 45.72221, -2.30316, 9.183847, 5, 5},
      {"Uranus", &kUranusTable, 316.41868, -0.68485, 19.924023, 5, 5},
      {"Neptune", &kNeptuneTable, 303.92883, 0.242, 30.120607, 5, 3},
      {"Pluto", &kPlutoTable, 250.54615, 11.16141, 30.223275, 5, 5},
  };
  for (const auto& p : planets) {
    SCOPED_TRACE(p.name);
    astro_planet planet(*p.table);
    const SphericalVector h = planet.EvaluatePlanetSeries(2451545.0L);
    EXPECT_NEAR(TurnDegrees(h.longitude), p.longitude, HalfUnit(p.lon_decimals));
    EXPECT_NEAR(Degrees(h.latitude), p.latitude, HalfUnit(p.lat_decimals));
    EXPECT_NEAR(h.radius, p.radius, HalfUnit(6));
  }
}

TEST(PlanetSeries, PolynomialTermAtJ2000GivesItsLastCoefficient) {
  // Reads as: 0 arguments (a polynomial term), degree 3, then -1 to end the list. Degree 3 takes
  // four coefficients from each stream, highest power first. At time 0 the higher powers vanish
  // and the fourth coefficient is left, which is why an exact comparison is possible.
  const std::int32_t only_polynomial[] = {0, 3, -1};
  MultipleAngleTable<18> angles;
  long double sums[3] = {};
  WalkSeries<3>(only_polynomial, angles, 0.0L, true, sums, kMercuryTable.longitude.data(),
                kMercuryTable.latitude.data(), kMercuryTable.radius.data());
  EXPECT_EQ(sums[0], 908082.18475L);
}

TEST(SeriesWalk, AZeroMultipleIsSkippedAndDoesNotSetTheAngle) {
  // The table holds positive multiples, so a negative multiple has to reuse the positive entry:
  // the cosine as it is, the sine with its sign turned. Here the angle is −2 × 1.1 = −2.2, and the
  // sum is 0.25 × cos 2.2 − sin 2.2, about −0.147 − 0.808 = −0.956. A walk that took the zero pair
  // as its first angle would miss this value.
  MultipleAngleTable<2> angles;
  FillMultipleAngles(0.3, 2, angles.sines[0], angles.cosines[0]);
  FillMultipleAngles(1.1, 2, angles.sines[1], angles.cosines[1]);
  // Pairs (0 × arg 1, −2 × arg 2), degree 0, amplitudes cos 0.25, sin 1.
  const std::int32_t terms[] = {2, 0, 1, -2, 2, 0, -1};
  const double coefficients[] = {0.25, 1.0};
  long double sum = 0.0L;
  WalkSeries<1>(terms, angles, 0.0L, false, &sum, coefficients);
  EXPECT_NEAR(static_cast<double>(sum), 0.25 * std::cos(2.2) - std::sin(2.2), 1e-15);
}

TEST(BarycentreSeries, AtJ2000) {
  astro_meanelements elements;
  const SphericalVector b = EvaluateBarycentreSeries(elements, 2451545.0L);
  EXPECT_NEAR(TurnDegrees(b.longitude), 100.37941, HalfUnit(5));
  // The latitude is compared in arcseconds because it is a small fraction of a degree: −0.2026″
  // would almost vanish at five decimals of a degree.
  EXPECT_NEAR(b.latitude / kRadiansPerArcSecond, -0.2026, HalfUnit(4));
  EXPECT_NEAR(b.radius, 0.98331, HalfUnit(5));
}

TEST(MeanElements, NodeIsLongitudeMinusArgumentOfLatitude) {
  astro_meanelements elements;
  const MeanElements& e = elements.ComputeMeanElements(2460000.5L);
  // Index 17 holds argument 18, the node, derived from two other elements and converted from
  // arcseconds to radians.
  EXPECT_DOUBLE_EQ(e.element[17], static_cast<double>((e.l_arcsec - e.f_arcsec) * kRadiansPerArcSecond));
  // Index 8 is argument 9, which has no mean element and must read zero.
  EXPECT_EQ(e.element[8], 0.0);
}

TEST(MoonSeries, LongitudeReduction) {
  // A turn is 1296000″. 645000.5 is folded to 645000.5 − 1296000 = −650999.5 although it is still
  // below half a turn (648000), while −645000.5 is left alone, so the limits are not symmetric
  // about zero. −700000 is folded upwards to 596000.
  const struct {
    long double in, out;
  } cases[] = {{645000.5L, -650999.5L}, {-645000.5L, -645000.5L}, {-700000.0L, 596000.0L}, {0.0L, 0.0L}};
  for (const auto& c : cases) EXPECT_EQ(astro_moon::ReduceLongitude(c.in), c.out);
}

TEST(MoonSeries, PolynomialTermsAtJ2000GiveTheirLastCoefficients) {
  const std::int32_t only_polynomial[] = {0, 3, -1};
  MultipleAngleTable<19> angles;
  // Order of the sums follows the order of the streams passed: longitude, then radius. Both
  // streams advance together through one argument list, so each gives its own fourth coefficient.
  long double sums[2] = {};
  WalkSeries<2>(only_polynomial, angles, 0.0L, false, sums,
                kMoonLongitudeRadiusTable.longitude.data(), kMoonLongitudeRadiusTable.radius.data());
  EXPECT_EQ(sums[0], -42.0L);
  EXPECT_EQ(sums[1], 772.0L);
}

TEST(MoonSeries, ReferencePositions) {
  constexpr double kKilometresPerAu = 149597870.691;
  const struct {
    long double jd;
    double longitude, latitude, kilometres;
  } cases[] = {
      {2451545.0L, 223.31893, 5.17085, 402448.6},
      {2448724.5L, 133.16232, -3.22922, 368405.5},
  };
  astro_meanelements elements;
  // The same elements and moon objects serve both dates, so anything wrongly kept from the first
  // date would spoil the second.
  astro_moon moon(elements);
  for (const auto& c : cases) {
    const SphericalVector m = moon.MoonPosition(c.jd);
    EXPECT_NEAR(TurnDegrees(m.longitude), c.longitude, HalfUnit(5));
    EXPECT_NEAR(Degrees(m.latitude), c.latitude, HalfUnit(5));
    // The radius comes back in astronomical units and is converted to kilometres for the
    // comparison.
    EXPECT_NEAR(m.radius * kKilometresPerAu, c.kilometres, HalfUnit(1));
  }
}

TEST(EarthPosition, DiffersFromTheBarycentreByTheMoonsShare) {
  astro_coord coord;
  astro_earth earth(coord);
  const SphericalVector e = earth.EarthPosition(2451545.0L);
  astro_meanelements elements;
  const SphericalVector b = EvaluateBarycentreSeries(elements, 2451545.0L);
  // The Earth is at most about 4700 km from the barycentre: ≈ 6.5″ seen from the Sun.
  const double offset = std::hypot(e.longitude - b.longitude, e.latitude - b.latitude) / kRadiansPerArcSecond;
  // The lower bound shows that the Moon's share was really applied; the upper one catches a wrong
  // scale. The two longitudes are subtracted without folding, which works because both lie near
  // 100°, far from a jump of a full turn.
  EXPECT_GT(offset, 0.5);
  EXPECT_LT(offset, 7.0);
}

}  // namespace
}  // namespace chengyao
