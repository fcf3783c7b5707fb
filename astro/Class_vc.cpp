/*
 * Computes sums, scalings, dot products and lengths of three-component vectors by widening one
 * operand of each expression, so that the usual conversions carry the rest in long double until
 * one final rounding.
 */
#include "astro/Class_vc.h"

#include <cmath>

namespace chengyao {
namespace {

using Wide = long double;

RectVector Store(Wide x, Wide y, Wide z) {
  return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)};
}

}  // namespace

RectVector Add(const RectVector& a, const RectVector& b) {
  return Store(Wide(a.x) + b.x, Wide(a.y) + b.y, Wide(a.z) + b.z);
}

RectVector Subtract(const RectVector& a, const RectVector& b) {
  return Store(Wide(a.x) - b.x, Wide(a.y) - b.y, Wide(a.z) - b.z);
}

RectVector Scale(const RectVector& v, double factor) {
  return Store(Wide(v.x) * factor, Wide(v.y) * factor, Wide(v.z) * factor);
}

RectVector Divide(const RectVector& v, double divisor) {
  return Store(Wide(v.x) / divisor, Wide(v.y) / divisor, Wide(v.z) / divisor);
}

double Dot(const RectVector& a, const RectVector& b) {
  return static_cast<double>(Wide(a.x) * b.x + Wide(a.y) * b.y + Wide(a.z) * b.z);
}

double Length(const RectVector& v) {
  return static_cast<double>(std::sqrt(Wide(v.x) * v.x + Wide(v.y) * v.y + Wide(v.z) * v.z));
}

void Normalize(RectVector& v) {
  // Length() would round to double before the division, so the extended length is formed again
  // here.
  const Wide length = std::sqrt(Wide(v.x) * v.x + Wide(v.y) * v.y + Wide(v.z) * v.z);
  // Dividing by zero would put NaN in all three components.
  if (length == 0.0L) return;
  v = Store(v.x / length, v.y / length, v.z / length);
}

}  // namespace chengyao
