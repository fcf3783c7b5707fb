// Angle constants, time arguments and reductions shared by the astronomy code.
//
// The astronomy keeps angles in radians or arc seconds inside and counts time
// as Julian days (one scale only: universal and dynamical time are not told
// apart). Every theory takes its own time argument counted from J2000:
//
//   long double t = SeriesTime(jd);            // units of 10000 Julian years
//   long double lon = Mod3600(freq * t) + phase;  // arc seconds in [0, 1296000)
//
// Multiple angles sin(k·x), cos(k·x) are formed by recurrence once per
// evaluation (FillMultipleAngles) instead of one sin/cos call per term.
#pragma once

#include <cstdint>

namespace chengyao {

inline constexpr double kRadiansPerArcSecond = 4.84813681109536e-6;
inline constexpr double kArcSecondsPerTurn = 1296000.0;
inline constexpr double kReciprocalTurn = 7.716049382716049e-7;  // 1 / 1296000
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;
inline constexpr long double kJ2000 = 2451545.0L;
inline constexpr double kSeriesTimeScale = 3652500.0;  // days in 10000 Julian years

// Julian centuries from J2000 (mean elements, nutation arguments, precession).
inline long double JulianCenturies(long double jd) { return (jd - kJ2000) / 36525.0L; }
// Julian millennia from J2000 (mean obliquity).
inline long double JulianMillennia(long double jd) { return (jd - kJ2000) / 365250.0L; }
// Ten-thousand-year units from J2000 (planetary and lunar series).
inline long double SeriesTime(long double jd, double time_scale = kSeriesTimeScale) {
  return (jd - kJ2000) / time_scale;
}

// floor(x) in extended precision. On x86-64 (the 80-bit x87 format) adding
// and taking off 2^63 rounds x to a whole number (the 64-bit significand has
// unit spacing there), which one comparison turns into the floor; the
// library floorl switches the x87 rounding mode twice and costs several
// times as much. Values beyond 2^62 (already whole numbers) take the library
// path. Elsewhere long double is a software format (128-bit on arm64), where
// the library floor works on the bits and is the fast way; both are exact.
inline long double FloorExtended(long double x) {
#if __LDBL_MANT_DIG__ == 64
  constexpr long double kShift = 0x1p63L;
  constexpr long double kLimit = 0x1p62L;
  if (!(x < kLimit && x > -kLimit)) return __builtin_floorl(x);
  const long double nearest = x >= 0.0L ? (x + kShift) - kShift : (x - kShift) + kShift;
  return nearest > x ? nearest - 1.0L : nearest;
#else
  return __builtin_floorl(x);
#endif
}

// Arc seconds reduced to [0, 1296000). The reciprocal of the turn is
// slightly below 1/1296000, so exact multiples of the turn would come out as
// a whole turn; the last step folds such boundary values back into range.
inline long double Mod3600(long double arc_seconds) {
  long double reduced =
      arc_seconds - kArcSecondsPerTurn * FloorExtended(arc_seconds * kReciprocalTurn);
  if (reduced >= kArcSecondsPerTurn) reduced -= kArcSecondsPerTurn;
  if (reduced < 0.0L) reduced += kArcSecondsPerTurn;
  return reduced;
}

// The sine and cosine of a sum of angles, built one angle at a time:
// the first angle is taken as it is, each later one added by the sum
// formulas. Series terms combine their argument multiples so.
struct AngleSum {
  double sine = 0.0, cosine = 1.0;
  bool started = false;
  void Add(double s, double c) {
    if (!started) {
      sine = s;
      cosine = c;
      started = true;
      return;
    }
    const double next_sine = s * cosine + c * sine;
    cosine = c * cosine - s * sine;
    sine = next_sine;
  }
};

// Day count of a Gregorian moment (proleptic Gregorian rule, no calendar
// switch), in days plus the fraction of the day. Only differences matter.
double DayNumber(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                 std::int32_t minute);

// sin(k·x) and cos(k·x) for k = 1 … count, stored at index k − 1 (count ≥ 1;
// the arrays hold at least max(count, 2) entries, the double angle is always formed).
void FillMultipleAngles(double x, int count, double* sines, double* cosines);

// Horner's rule over coefficients given highest power first.
template <class T, class C, std::size_t N>
inline T Horner(T x, const C (&coefficients)[N]) {
  T value = coefficients[0];
  for (std::size_t i = 1; i < N; ++i) value = value * x + coefficients[i];
  return value;
}

}  // namespace chengyao
