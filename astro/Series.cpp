/*
 * Tallies the terms, coefficients and largest multiples of a term list without evaluating it,
 * stopping early when a term would run past the end.
 */
#include "astro/Series.h"

#include <algorithm>

namespace chengyao {

TermListShape DescribeTermList(std::span<const std::int32_t> terms) {
  TermListShape shape;
  std::size_t i = 0;
  auto has = [&](std::size_t count) { return i + count <= terms.size(); };
  while (has(1)) {
    const std::int32_t n = terms[i++];
    if (n < 0) {
      shape.ends_cleanly = true;
      break;
    }
    // The pairs take 2n numbers and the degree one more; a list cut short here leaves ends_cleanly
    // false.
    if (!has(2 * static_cast<std::size_t>(n) + 1)) break;
    for (std::int32_t pair = 0; pair < n; ++pair) {
      const std::int32_t j = terms[i++];
      const std::int32_t m = terms[i++];
      if (j != 0 && m >= 1 && m <= 19) {
        shape.max_multiple[m] = std::max(shape.max_multiple[m], std::abs(j));
      }
    }
    const std::int32_t degree = terms[i++];
    shape.max_degree = std::max(shape.max_degree, degree);
    if (n == 0) {
      ++shape.polynomial_terms;
      shape.coefficients += degree + 1;
    } else {
      ++shape.periodic_terms;
      // One cosine and one sine coefficient per power of time: degree 2 takes 6.
      shape.coefficients += 2 * (degree + 1);
    }
  }
  shape.list_length = i;
  return shape;
}

}  // namespace chengyao
