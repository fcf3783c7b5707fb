/*
 * Checks the frame changes of astro_coord and the rotation helpers: precession, nutation, mean
 * obliquity, and ecliptic to equatorial and back. The Precess calls update an EpochPosition in
 * place, moving its epoch along with its angles, so a second call starts from where the first one
 * ended. Some expected values are fixed J2000 numbers; the others come from round trips or from a
 * second route to the same result. Angles are in radians, and dividing by kRadiansPerArcSecond
 * gives arc seconds.
 */
#include <gtest/gtest.h>

#include "astro/Astromath.h"
#include "astro/Class_coord.h"
#include "astro/tests/reference_values.h"

namespace chengyao {
namespace {

using test_support::HalfUnit;

// The same object goes through both directions and must come back bit for bit, so J2000 to J2000
// may not add even a rounding error.
TEST(Precession, AtJ2000NothingChanges) {
  astro_coord coord;
  EpochPosition p{2451545.0L, {1.25, -0.2, 3.5}};
  for (int direction : {1, -1}) {
    coord.Precess(p, 2451545.0L, direction);
    EXPECT_EQ(p.epoch, 2451545.0L);
    EXPECT_EQ(p.position.longitude, 1.25);
    EXPECT_EQ(p.position.latitude, -0.2);
    EXPECT_EQ(p.position.radius, 3.5);
  }
}

TEST(Precession, RoundTripReturnsTheStart) {
  astro_coord coord;
  const SphericalVector start{4.0, 0.3, 27.25};
  // The starts of 1900 and 2050, with 1992 October 13 between them.
  for (long double date : {2415020.5L, 2448908.5L, 2469807.5L}) {
    EpochPosition p{2451545.0L, start};
    coord.PrecessToDate(p, date);
    EXPECT_EQ(p.epoch, date);
    const SphericalVector back = coord.PrecessToJ2000(p);
    EXPECT_EQ(p.epoch, 2451545.0L);
    // Longitude 4.0 may come back as 4.0 - 2π, so the difference is taken modulo a full turn.
    EXPECT_NEAR(std::remainder(back.longitude - start.longitude, 2 * kPi), 0.0, 1e-14);
    EXPECT_NEAR(back.latitude, start.latitude, 1e-14);
    // Precession only turns the direction; the radius must pass through untouched, hence the exact
    // comparison.
    EXPECT_EQ(back.radius, start.radius);
  }
}

TEST(Precession, MatrixAgreesWithTheSphericalRotation) {
  astro_coord coord;
  // The latitudes -1.2 and 1.5 lie near the poles, where a tiny shift changes the longitude a lot.
  // Comparing x, y and z avoids that.
  const SphericalVector starts[] = {{4.0, 0.3, 27.25}, {-2.5, -1.2, 0.4}, {0.1, 1.5, 1.0}};
  for (long double date : {2415020.5L, 2448908.5L, 2469807.5L, 2816787.5L}) {
    for (const SphericalVector& start : starts) {
      EpochPosition p{2451545.0L, start};
      const RectVector expected = ToRect(coord.PrecessToDate(p, date));
      const RectVector rotated = Apply(coord.PrecessionMatrix(date), ToRect(start));
      // Rounding errors in x, y and z grow with distance, so the limit scales too: 2.7e-13 for
      // radius 27.25.
      const double tolerance = 1e-14 * start.radius;
      EXPECT_NEAR(rotated.x, expected.x, tolerance) << static_cast<double>(date);
      EXPECT_NEAR(rotated.y, expected.y, tolerance) << static_cast<double>(date);
      EXPECT_NEAR(rotated.z, expected.z, tolerance) << static_cast<double>(date);
      const RectVector back = ApplyInverse(coord.PrecessionMatrix(date), rotated);
      const RectVector original = ToRect(start);
      EXPECT_NEAR(back.x, original.x, tolerance);
      EXPECT_NEAR(back.y, original.y, tolerance);
      EXPECT_NEAR(back.z, original.z, tolerance);
    }
  }
}

TEST(Rotation, AboutZAddsToTheLongitude) {
  const SphericalVector start{0.7, -0.4, 2.0};
  for (double angle : {0.0, 1e-4, 1.0, -3.0}) {
    const SphericalVector turned = ToSpherical(Apply(RotationAboutZ(angle), ToRect(start)));
    // 0.7 - 3.0 is -2.3, and 3.983 is the same direction, so whole turns are dropped before
    // comparing.
    EXPECT_NEAR(std::remainder(turned.longitude - start.longitude - angle, 2 * kPi), 0.0, 1e-15);
    EXPECT_NEAR(turned.latitude, start.latitude, 1e-15);
    EXPECT_NEAR(turned.radius, start.radius, 1e-15);
  }
}

TEST(Precession, OneCenturyMovesTheEquinoxByTheGeneralPrecession) {
  astro_coord coord;
  EpochPosition p{2451545.0L, {0.0, 0.0, 1.0}};
  // 36525 days are one Julian century, so time is 1 and the polynomial's coefficients simply add
  // up.
  coord.PrecessToDate(p, 2451545.0L + 36525.0L);
  // pA after one century: 5028.791959″ + 1.105414″.
  EXPECT_NEAR(p.position.longitude / kRadiansPerArcSecond, 5029.897, 0.01);
}

TEST(Obliquity, AtJ2000) {
  astro_coord coord;
  const double eps0 = coord.MeanObliquity(2451545.0L);
  EXPECT_DOUBLE_EQ(eps0, 84381.406173 * kRadiansPerArcSecond);
  EXPECT_NEAR(eps0, 0.4090926014, 1e-10);
  // The object remembers the obliquity it computed last; the pole check in EquatorialRoundTrip
  // reads it this way.
  EXPECT_EQ(coord.last_mean_obliquity(), eps0);
}

TEST(Nutation, ArgumentsAtJ2000) {
  // At time zero only the constant terms of the five arguments are left, in arc seconds.
  const std::array<long double, 5> args = NutationArgumentsArcSeconds(0.0L);
  const double expected[5] = {485866.733, 1287099.804, 335778.877, 1072261.307, 450160.28};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(static_cast<double>(args[i]), expected[i], 1e-9);
}

TEST(Nutation, AtJ2000) {
  astro_coord coord;
  const NutationAngles n = coord.Nutation(2451545.0L);
  EXPECT_NEAR(n.delta_psi / kRadiansPerArcSecond, -13.9234, HalfUnit(4));
  EXPECT_NEAR(n.delta_eps / kRadiansPerArcSecond, -5.7738, HalfUnit(4));
  const SphericalVector nutated = coord.Nutate(EpochPosition{2451545.0L, {1.0, 0.1, 2.0}});
  // Nutate adds only delta_psi, to the longitude. The obliquity part delta_eps leaves ecliptic
  // latitude and radius alone.
  EXPECT_EQ(nutated.longitude, 1.0 + n.delta_psi);
  EXPECT_EQ(nutated.latitude, 0.1);
  EXPECT_EQ(nutated.radius, 2.0);
}

// Asks for one date, then another, then the first again. The answer must be that of an object
// which never saw the second date, so a remembered value may not be handed out for the wrong date.
TEST(Nutation, CachedValueEqualsAFreshComputation) {
  astro_coord warm, cold;
  warm.Nutation(2448908.5L);
  warm.Nutation(2451545.0L);
  const NutationAngles again = warm.Nutation(2448908.5L);
  const NutationAngles fresh = cold.Nutation(2448908.5L);
  EXPECT_EQ(again.delta_psi, fresh.delta_psi);
  EXPECT_EQ(again.delta_eps, fresh.delta_eps);
}

TEST(Frames, EquatorialRoundTrip) {
  const RectVector v{0.3, -0.5, 0.8};
  const RectVector back = EquatorialToEcliptic(EclipticToEquatorial(v, 0.409), 0.409);
  EXPECT_NEAR(back.x, v.x, 1e-15);
  EXPECT_NEAR(back.y, v.y, 1e-15);
  EXPECT_NEAR(back.z, v.z, 1e-15);
  // The ecliptic pole lies at declination 90° − ε.
  astro_coord coord;
  // This call must come before last_mean_obliquity is read, because it is what makes the new
  // object compute the obliquity. At J2000 the pole's declination is about 66.56 degrees.
  const SphericalVector pole = coord.ToEquatorialMean(EpochPosition{2451545.0L, {0.0, kPi / 2, 1.0}});
  EXPECT_NEAR(pole.latitude, kPi / 2 - coord.last_mean_obliquity(), 1e-12);
}

}  // namespace
}  // namespace chengyao
