/*
 * Checks the small vector helpers: rectangular to spherical conversion and back, normalising, and
 * basic arithmetic. Attention goes to the inputs where a direction is undefined or an angle sits
 * on the edge of its range.
 */
#include <gtest/gtest.h>

#include "astro/Astromath.h"
#include "astro/Class_sph.h"
#include "astro/Class_vc.h"

namespace chengyao {
namespace {

TEST(Vectors, DefaultIsUnitX) {
  const RectVector v;
  EXPECT_EQ(v.x, 1.0);
  EXPECT_EQ(v.y, 0.0);
  EXPECT_EQ(v.z, 0.0);
}

TEST(Vectors, ToSphericalLongitudeRange) {
  const struct {
    // −x must give +π and not −π, and −y gives −π/2 rather than 3π/2. At the pole the longitude is
    // undefined, and 0 is expected.
    RectVector v;
    double longitude, latitude;
  } cases[] = {
      {{-1, 0, 0}, kPi, 0.0},
      {{0, -1, 0}, -kPi / 2, 0.0},
      {{0, 0, 2}, 0.0, kPi / 2},
  };
  for (const auto& c : cases) {
    const SphericalVector s = ToSpherical(c.v);
    EXPECT_DOUBLE_EQ(s.longitude, c.longitude);
    EXPECT_DOUBLE_EQ(s.latitude, c.latitude);
  }
}

TEST(Vectors, RoundTripKeepsThePoint) {
  const SphericalVector s{-2.5, 0.4, 30.12};
  const SphericalVector back = ToSpherical(ToRect(s));
  EXPECT_NEAR(back.longitude, s.longitude, 1e-15);
  EXPECT_NEAR(back.latitude, s.latitude, 1e-15);
  // The radius tolerance is wider because rounding error grows with the size of the value, here
  // about 30.
  EXPECT_NEAR(back.radius, s.radius, 1e-13);
}

TEST(Vectors, ZeroVectorStaysZero) {
  RectVector zero{0, 0, 0};
  // Dividing by the zero length would give NaN in all three components, so the vector has to be
  // left as it is.
  Normalize(zero);
  EXPECT_EQ(zero.x, 0.0);
  EXPECT_EQ(zero.y, 0.0);
  EXPECT_EQ(zero.z, 0.0);
  const SphericalVector s = ToSpherical(zero);  // no NaN from a zero vector
  EXPECT_EQ(s.longitude, 0.0);
  EXPECT_EQ(s.latitude, 0.0);
  EXPECT_EQ(s.radius, 0.0);
}

TEST(Vectors, Arithmetic) {
  const RectVector a{1, 2, 3}, b{4, -5, 6};
  const RectVector sum = Add(a, b), difference = Subtract(a, b);
  EXPECT_EQ(sum.y, -3.0);
  EXPECT_EQ(difference.z, -3.0);
  // 1 × 4 − 2 × 5 + 3 × 6 = 12.
  EXPECT_EQ(Dot(a, b), 12.0);
  EXPECT_EQ(Scale(a, 2).z, 6.0);
  EXPECT_EQ(Divide(b, 2).x, 2.0);
  EXPECT_EQ(Length(RectVector{3, 4, 0}), 5.0);
  RectVector n{0, 3, 4};
  Normalize(n);
  EXPECT_DOUBLE_EQ(n.y, 0.6);
  EXPECT_DOUBLE_EQ(n.z, 0.8);
}

}  // namespace
}  // namespace chengyao
