// Shared helpers for comparing with reference values quoted to a number of
// decimals: a value matches when it rounds to the quoted digits.
#pragma once

#include <cmath>

namespace chengyao::test_support {

inline double HalfUnit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// Degrees reduced to [0, 360).
inline double TurnDegrees(double radians) {
  double degrees = std::fmod(radians * 180.0 / 3.14159265358979323846, 360.0);
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

inline double Degrees(double radians) { return radians * 180.0 / 3.14159265358979323846; }

}  // namespace chengyao::test_support
