/*
 * Builds 3 × 3 rotations and applies them to vectors; the matrix elements stay in double, and long
 * double enters just where a row or column meets a vector.
 */
#include "astro/Rotation.h"

#include <cmath>

namespace chengyao {
namespace {

using Wide = long double;

}  // namespace

RotationMatrix RotationAboutZ(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}}};
}

// The sine signs are opposite to those of RotationAboutZ: π/2 takes (0, 1, 0) to (0, 0, −1), not
// to +z.
RotationMatrix RotationAboutX(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {{{1.0, 0.0, 0.0}, {0.0, c, s}, {0.0, -s, c}}};
}

RotationMatrix Multiply(const RotationMatrix& a, const RotationMatrix& b) {
  RotationMatrix product;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += a.m[i][k] * b.m[k][j];
      product.m[i][j] = sum;
    }
  }
  return product;
}

RectVector Apply(const RotationMatrix& r, const RectVector& v) {
  const auto row = [&](int i) {
    return static_cast<double>(Wide(r.m[i][0]) * v.x + Wide(r.m[i][1]) * v.y +
                               Wide(r.m[i][2]) * v.z);
  };
  return {row(0), row(1), row(2)};
}

// Reading columns applies the transpose, which undoes Apply just as long as the rows are
// orthonormal.
RectVector ApplyInverse(const RotationMatrix& r, const RectVector& v) {
  const auto column = [&](int j) {
    return static_cast<double>(Wide(r.m[0][j]) * v.x + Wide(r.m[1][j]) * v.y +
                               Wide(r.m[2][j]) * v.z);
  };
  return {column(0), column(1), column(2)};
}

}  // namespace chengyao
