// Angles and houses: the local sidereal angle (RAMC), the midheaven, the
// ascendant, the twelve Placidus cusps and the house of a longitude.
//
// All angles are degrees. The trigonometry converts with the chart's
// single-precision factors (0.017453292, 57.29578) and the fixed obliquity
// 0.40910518 rad; RAMC, midheaven and ascendant work in long double, the
// Placidus iteration in float, as the program has always computed them.
//
//   HouseInput in{reference, sun_longitude, geo_longitude, geo_latitude};
//   double mc = ComputeMidheaven(in);
//   HouseCusps cusps = ComputeHouses(in, mc);
//   HousePosition where = FindHouse(cusps, moon_longitude);
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>

#include "platform/DateTime.h"

namespace chengyao {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kObliquity = 0.40910518f;  // radians, 23.44°

struct HouseInput {
  DateTime reference;          // the birth as civil time of UTC+8
  double sun_longitude = 0;    // apparent ecliptic longitude of the Sun, degrees
  double geo_longitude = 120;  // degrees east positive
  double geo_latitude = 30;    // degrees north positive
};

struct HouseCusps {
  std::array<double, 12> longitude{};  // house 1 at index 0 … house 12 at 11
  // False where the semi-arc is undefined (beyond the polar circles);
  // longitude is 0 there.
  std::array<bool, 12> defined{};
  bool AllDefined() const;
};

struct HousePosition {
  std::uint8_t house = 0;  // 0..11
  float degInHouse = 0;    // degrees past the house's cusp
};

// Right ascension of the midheaven, 0 <= value < 360: the Sun's right
// ascension plus the local apparent solar time as an angle.
double ComputeRamc(const HouseInput& in);
double ComputeMidheaven(const HouseInput& in);
// 0 <= value < 360; nullopt-like: returns false in `defined` when the
// zenith sits on the ecliptic pole and no ascendant exists.
double ComputeAscendant(const HouseInput& in, bool* defined = nullptr);
HouseCusps ComputeHouses(const HouseInput& in, double midheaven);
// The same three from a RAMC already computed, which a chart computes once
// (ComputeRamc is the costly step; each of the above computes it again).
double MidheavenOfRamc(double ramc);
double AscendantOfRamc(double ramc, double geo_latitude, bool* defined = nullptr);
// The cusps, given the two angles (the ascendant nullopt where none exists).
HouseCusps HousesOfRamc(double ramc, double geo_latitude, double midheaven, std::optional<double> ascendant);
// The house that begins at or before x; house 0 with 0° when the cusps are
// not all defined or no house matches.
HousePosition FindHouse(const HouseCusps& cusps, double x);
// The same search, telling "no house" apart.
std::optional<HousePosition> MatchHouse(const HouseCusps& cusps, double x);

// Angle reductions, degrees, in the precision of the argument (float for the
// Placidus rounds, long double for the precise angles).
//
// Reduce360: x − floor(x / 360) × 360 with the division done as a
// multiplication; 0 <= value < 360 up to that multiplication's rounding.
template <std::floating_point T>
T Reduce360(T x) {
  return x - std::floor(x * (T{1} / 360)) * 360;
}

// Wrap180: x reduced to (−180, 180], the signed difference of two
// longitudes taken the short way round (Wrap180(a − b) > 0: a lies ahead of
// b). Exact: fmod and the one turn added or taken off lose no digit.
template <std::floating_point T>
T Wrap180(T x) {
  x = std::fmod(x, T{360});
  if (x > 180) return x - 360;
  if (x <= -180) return x + 360;
  return x;
}

}  // namespace chengyao
