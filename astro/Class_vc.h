// Vector arithmetic on RectVector (carried in extended precision inside,
// stored as double).
//
//   RectVector geocentric = Subtract(planet, earth);
//   Normalize(geocentric);  // unit direction; a zero vector stays zero
#pragma once

#include "astro/Class_sph.h"

namespace chengyao {

RectVector Add(const RectVector& a, const RectVector& b);
RectVector Subtract(const RectVector& a, const RectVector& b);
RectVector Scale(const RectVector& v, double factor);
RectVector Divide(const RectVector& v, double divisor);
double Dot(const RectVector& a, const RectVector& b);
double Length(const RectVector& v);
// Divides by the length; a vector of length exactly 0 is left unchanged.
void Normalize(RectVector& v);

}  // namespace chengyao
