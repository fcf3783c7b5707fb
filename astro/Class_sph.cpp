#include "astro/Class_sph.h"

#include <cmath>

namespace chengyao {

RectVector ToRect(const SphericalVector& s) {
  const long double r = s.radius;
  const long double cos_lat = std::cos(static_cast<long double>(s.latitude));
  return {static_cast<double>(r * cos_lat * std::cos(static_cast<long double>(s.longitude))),
          static_cast<double>(r * cos_lat * std::sin(static_cast<long double>(s.longitude))),
          static_cast<double>(r * std::sin(static_cast<long double>(s.latitude)))};
}

SphericalVector ToSpherical(const RectVector& v) {
  const long double x = v.x;
  const long double y = v.y;
  const long double z = v.z;
  const long double r = std::sqrt(x * x + y * y + z * z);
  // A zero vector has no direction; asin(0/0) would spread NaN through the run.
  if (r == 0.0L) return {0.0, 0.0, 0.0};
  return {static_cast<double>(std::atan2(y, x)), static_cast<double>(std::asin(z / r)),
          static_cast<double>(r)};
}

}  // namespace chengyao
