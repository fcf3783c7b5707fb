// Three-vectors of the ephemeris: rectangular and spherical forms.
//
// RectVector is (x, y, z) in astronomical units (or unitless for a
// direction); SphericalVector is (longitude, latitude in radians, radius in
// AU, or 1 for a direction). Both default to the components (1, 0, 0), the
// value every vector of the engine starts from.
//
//   SphericalVector s = ToSpherical(RectVector{-1, 0, 0});  // lon = π, lat = 0, r = 1
#pragma once

namespace chengyao {

struct RectVector {
  double x = 1.0;
  double y = 0.0;
  double z = 0.0;
};

struct SphericalVector {
  double longitude = 1.0;  // radians, not reduced to one turn
  double latitude = 0.0;   // radians, −π/2 … π/2
  double radius = 0.0;     // AU, or 1 for a direction
};

// Products and lengths are carried in extended precision; sin, cos, atan2
// and asin are the double functions (arguments and results are doubles).
// x = r cos β cos λ, y = r cos β sin λ, z = r sin β.
RectVector ToRect(const SphericalVector& s);
// λ = atan2(y, x) in (−π, π], β = asin(z / r); the zero vector gives (0, 0, 0).
SphericalVector ToSpherical(const RectVector& v);

}  // namespace chengyao
