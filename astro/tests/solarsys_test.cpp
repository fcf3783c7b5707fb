// The apparent-place pipeline as a whole.
#include <gtest/gtest.h>

#include "astro/Class_coord.h"
#include "astro/Class_solar.h"
#include "astro/tests/reference_values.h"

namespace chengyao {
namespace {

using test_support::Degrees;
using test_support::HalfUnit;
using test_support::TurnDegrees;

TEST(SolarSystem, ApparentPlacesAtJ2000) {
  const struct {
    const char* name;
    // Index under which the engine stores the body's results, not the position of the row in this
    // list.
    int slot;
    double longitude, latitude;
  } bodies[] = {
      {"Sun", kSunSlot, 280.3682, 0.0002},        {"Mercury", kMercurySlot, 271.8881, -0.9948},
      {"Venus", kVenusSlot, 241.5649, 2.0664},    {"Mars", kMarsSlot, 327.9627, -1.0678},
      {"Jupiter", kJupiterSlot, 25.2530, -1.2622}, {"Saturn", kSaturnSlot, 40.3957, -2.4448},
      {"Uranus", kUranusSlot, 314.8092, -0.6583}, {"Neptune", kNeptuneSlot, 303.1930, 0.2350},
      {"Pluto", kPlutoSlot, 251.4547, 10.8552},   {"Moon", kMoonSlot, 223.3149, 5.1709},
  };
  astro_solarsys engine;
  engine.Run(2451545.0L);
  for (const auto& b : bodies) {
    SCOPED_TRACE(b.name);
    const SphericalVector& place = engine.Apparent(b.slot);
    // Stored longitudes run over (−π, π], while the references run from 0 to 360. The Sun's
    // 280.3682° is stored as about −79.6318°.
    EXPECT_NEAR(TurnDegrees(place.longitude), b.longitude, HalfUnit(4));
    EXPECT_NEAR(Degrees(place.latitude), b.latitude, HalfUnit(4));
    EXPECT_GT(place.longitude, -kPi);
    EXPECT_LE(place.longitude, kPi);
    // The Moon keeps its distance in the radius, which the light-time test below relies on, so it
    // is left out here.
    if (b.slot != kMoonSlot) {
      EXPECT_NEAR(place.radius, 1.0, 1e-8);  // a direction (the aberration formula keeps it near 1)
    }
  }
  // last_nutation belongs to the latest Run, and both angles are in radians until divided.
  EXPECT_NEAR(engine.last_nutation().delta_psi / kRadiansPerArcSecond, -13.9234, HalfUnit(4));
  EXPECT_NEAR(engine.last_nutation().delta_eps / kRadiansPerArcSecond, -5.7738, HalfUnit(4));
}

TEST(SolarSystem, SunOn1992October13) {
  astro_solarsys engine;
  engine.Run(2448908.5L);
  const SphericalVector& sun = engine.Apparent(kSunSlot);
  EXPECT_NEAR(TurnDegrees(sun.longitude), 199.90599, HalfUnit(5));
  // +0.73″ on the ecliptic of date (Meeus, example 25.b, finds +0.72″).
  EXPECT_NEAR(Degrees(sun.latitude) * 3600.0, 0.729, 0.01);
}

TEST(SolarSystem, SunDiffersFromMeanPlaceByAberrationAndNutation) {
  astro_solarsys engine;
  for (long double jd : {2451545.0L, 2448908.5L, 2469807.5L}) {
    engine.Run(jd);
    const double apparent = engine.Apparent(kSunSlot).longitude;
    const double mean = engine.MeanOfDate(kSunSlot).longitude;
    // Taking nutation off the difference leaves the aberration. std::remainder folds it into [−π,
    // π], since the two longitudes may lie on opposite sides of the ±π cut and then differ by
    // nearly a full turn.
    const double aberration =
        std::remainder(apparent - mean - engine.last_nutation().delta_psi, 2 * kPi) / kRadiansPerArcSecond;
    // The Sun appears about 20.5″ behind its true place. The Earth's slightly eccentric orbit
    // varies this by roughly 0.35″ over the year, hence the tolerance of 0.4.
    EXPECT_NEAR(aberration, -20.5, 0.4) << static_cast<double>(jd);
  }
}

TEST(SolarSystem, MoonLightTimeAndNoAberration) {
  astro_solarsys engine;
  engine.Run(2451545.0L);
  const double distance = engine.Apparent(kMoonSlot).radius;
  EXPECT_EQ(engine.LightTime(kMoonSlot), kLightTimePerAu * static_cast<long double>(distance));
  // Light time is in days, so × 86400 gives seconds: about 402449 km at 299792 km/s is 1.34 s.
  EXPECT_NEAR(static_cast<double>(engine.LightTime(kMoonSlot)) * 86400.0, 1.34, 0.05);
  EXPECT_EQ(engine.LightTime(kSunSlot), 0.0L);
  // Only the nutation in longitude separates the Moon's result from its mean place of date.
  EXPECT_EQ(engine.Apparent(kMoonSlot).longitude,
            engine.MeanOfDate(kMoonSlot).longitude + engine.last_nutation().delta_psi);
  // Nutation in longitude turns the frame about the pole of the ecliptic, so the latitude must
  // stay bit for bit the same.
  EXPECT_EQ(engine.Apparent(kMoonSlot).latitude, engine.MeanOfDate(kMoonSlot).latitude);
}

TEST(SolarSystem, RunsDoNotDependOnTheirPredecessor) {
  astro_solarsys fresh, used;
  // The used engine passes through two distant dates before reaching the date of the fresh one.
  // Exact equality is asked for, because even a last-digit difference would mean that something
  // cached for an earlier date leaked into the result.
  used.Run(2415020.5L);
  used.Run(2469807.5L);
  used.Run(2448908.5L);
  fresh.Run(2448908.5L);
  for (int slot = 0; slot < kBodySlotCount; ++slot) {
    EXPECT_EQ(used.Apparent(slot).longitude, fresh.Apparent(slot).longitude) << slot;
    EXPECT_EQ(used.Apparent(slot).latitude, fresh.Apparent(slot).latitude) << slot;
    EXPECT_EQ(used.Apparent(slot).radius, fresh.Apparent(slot).radius) << slot;
  }
}

}  // namespace
}  // namespace chengyao
