// Rotations of RectVector as 3 × 3 matrices, so that a chain of frame
// changes (precession, nutation in longitude) is formed once per date and
// applied to every vector with nine products, without going through the
// spherical form in between.
//
// RotationMatrix m holds rows m[i][j] (unitless, orthonormal); Apply gives
// m · v, ApplyInverse gives mᵀ · v (the inverse rotation).
//
//   const RotationMatrix turn = RotationAboutZ(kPi / 2);
//   RectVector y = Apply(turn, RectVector{1, 0, 0});  // (0, 1, 0)
#pragma once

#include "astro/Class_sph.h"

namespace chengyao {

struct RotationMatrix {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// The double sin and cos: the extended ones cost several times as much.
// Adds `angle` (radians) to the longitude: x′ = x cos a − y sin a, y′ = x sin a + y cos a.
RotationMatrix RotationAboutZ(double angle);
// y′ = y cos a + z sin a, z′ = −y sin a + z cos a (angle in radians).
RotationMatrix RotationAboutX(double angle);
// a · b: b is applied first. In double: a matrix element's rounding turns a
// vector by some 1e-16 radian, far below anything the reduction resolves.
RotationMatrix Multiply(const RotationMatrix& a, const RotationMatrix& b);

// Products are summed in extended precision and stored as double.
RectVector Apply(const RotationMatrix& r, const RectVector& v);
RectVector ApplyInverse(const RotationMatrix& r, const RectVector& v);

}  // namespace chengyao
