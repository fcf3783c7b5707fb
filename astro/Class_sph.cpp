#include "astro/Class_sph.h"

#include <cmath>

namespace chengyao {

// The products and the length are carried in extended precision; the angle
// functions are the double ones. Their arguments and results are stored as
// doubles anyway, and the extended library versions cost ten times as much
// (they were most of the time of an engine run).
RectVector ToRect(const SphericalVector& s) {
  const long double r = s.radius;
  const long double cos_lat = std::cos(s.latitude);
  const long double sin_lat = std::sin(s.latitude);
  const long double cos_lon = std::cos(s.longitude);
  const long double sin_lon = std::sin(s.longitude);
  return {static_cast<double>(r * cos_lat * cos_lon), static_cast<double>(r * cos_lat * sin_lon),
          static_cast<double>(r * sin_lat)};
}

SphericalVector ToSpherical(const RectVector& v) {
  const long double x = v.x;
  const long double y = v.y;
  const long double z = v.z;
  const long double r = std::sqrt(x * x + y * y + z * z);
  // A zero vector has no direction; asin(0/0) would spread NaN through the run.
  if (r == 0.0L) return {0.0, 0.0, 0.0};
  return {std::atan2(v.y, v.x), std::asin(static_cast<double>(z / r)), static_cast<double>(r)};
}

}  // namespace chengyao
