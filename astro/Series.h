// The walk of a series term list (see SeriesTables.h for the format): the
// plain reading of a list, term by term. The evaluators run the same lists
// compiled (SeriesProgram.h), which is several times faster and is
// tested against this walk.
//
// The angles come from a MultipleAngleTable filled beforehand (argument
// number m, multiple k → sines[m − 1][k − 1]); each periodic term combines
// its pairs by the angle-sum formulas and adds C·cos + S·sin per stream,
// where C and S are polynomials in the series time.
//
//   long double sums[3] = {};
//   WalkSeries<3>(table.arguments, angles, t, /*reduce_polynomial=*/true, sums,
//                 table.longitude.data(), table.latitude.data(), table.radius.data());
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <type_traits>

#include "astro/Astromath.h"

namespace chengyao {

inline constexpr int kMaxHarmonic = 31;

template <int kArguments>
struct MultipleAngleTable {
  double sines[kArguments][kMaxHarmonic] = {};
  double cosines[kArguments][kMaxHarmonic] = {};
};

// Fills the rows of a table at once: row r gets sin(k·x[r]) and cos(k·x[r])
// for k = 1 … counts[r] exactly as FillMultipleAngles forms them (rows with
// a count of 0 are left alone). The rows' recurrences are independent, so
// running them side by side lets the processor overlap them.
template <int kArguments>
void ExtendMultipleAngleRows(MultipleAngleTable<kArguments>& table,
                             const double (&first_sines)[kArguments],
                             const double (&first_cosines)[kArguments],
                             const int (&counts)[kArguments]);

template <int kArguments>
void FillMultipleAngleRows(MultipleAngleTable<kArguments>& table, const double (&x)[kArguments],
                           const int (&counts)[kArguments]) {
  double s[kArguments] = {};
  double c[kArguments] = {};
  for (int r = 0; r < kArguments; ++r) {
    if (counts[r] <= 0) continue;
    s[r] = __builtin_sin(x[r]);
    c[r] = __builtin_cos(x[r]);
  }
  ExtendMultipleAngleRows(table, s, c, counts);
}

// The same rows from the sine and cosine of each single angle (k = 1).
template <int kArguments>
void ExtendMultipleAngleRows(MultipleAngleTable<kArguments>& table,
                             const double (&first_sines)[kArguments],
                             const double (&first_cosines)[kArguments],
                             const int (&counts)[kArguments]) {
  int rows[kArguments];
  int running = 0;
  for (int r = 0; r < kArguments; ++r) {
    if (counts[r] <= 0) continue;
    const double s1 = first_sines[r];
    const double c1 = first_cosines[r];
    table.sines[r][0] = s1;
    table.cosines[r][0] = c1;
    table.sines[r][1] = 2.0 * s1 * c1;
    table.cosines[r][1] = c1 * c1 - s1 * s1;
    rows[running++] = r;
  }
  // Longest rows first (insertion sort, a few rows): the rows still running
  // at multiple k are then a prefix.
  for (int i = 1; i < running; ++i) {
    const int row = rows[i];
    int j = i;
    for (; j > 0 && counts[rows[j - 1]] < counts[row]; --j) rows[j] = rows[j - 1];
    rows[j] = row;
  }
  // The recurrence on running copies of the rows' last values (contiguous, so
  // the compiler can work on several rows per instruction), written out after.
  double s1[kArguments], c1[kArguments], sk[kArguments], ck[kArguments];
  for (int i = 0; i < running; ++i) {
    s1[i] = table.sines[rows[i]][0];
    c1[i] = table.cosines[rows[i]][0];
    sk[i] = table.sines[rows[i]][1];
    ck[i] = table.cosines[rows[i]][1];
  }
  for (int k = 2;; ++k) {
    while (running > 0 && counts[rows[running - 1]] <= k) --running;
    if (running == 0) break;
    for (int i = 0; i < running; ++i) {
      const double next_s = s1[i] * ck[i] + c1[i] * sk[i];
      ck[i] = c1[i] * ck[i] - s1[i] * sk[i];
      sk[i] = next_s;
    }
    for (int i = 0; i < running; ++i) {
      table.sines[rows[i]][k] = sk[i];
      table.cosines[rows[i]][k] = ck[i];
    }
  }
}

// Integer and double coefficients are evaluated in double, extended ones in extended.
template <class C>
using Amplitude = std::conditional_t<std::is_same_v<C, long double>, long double, double>;

// Adds the series of up to three coefficient streams to sums[0 … kStreams − 1]
// (extended precision). With reduce_polynomial the first stream's polynomial
// terms are reduced to one turn (Mod3600) before they are added.
template <int kStreams, class C0, class C1 = C0, class C2 = C0, int kArguments>
void WalkSeries(std::span<const std::int32_t> terms, const MultipleAngleTable<kArguments>& angles,
                long double t, bool reduce_polynomial, long double* sums, const C0* c0,
                const C1* c1 = nullptr, const C2* c2 = nullptr) {
  static_assert(kStreams >= 1 && kStreams <= 3);
  // Local sums: the compiler may keep them in registers (sums could alias a stream).
  long double sum0 = sums[0];
  long double sum1 = kStreams > 1 ? sums[1] : 0.0L;
  long double sum2 = kStreams > 2 ? sums[2] : 0.0L;
  const std::int32_t* p = terms.data();
  for (;;) {
    const std::int32_t n = *p++;
    if (n < 0) break;
    if (n == 0) {
      const std::int32_t degree = *p++;
      long double v0 = *c0++;
      long double v1 = 0.0L, v2 = 0.0L;
      if constexpr (kStreams > 1) v1 = *c1++;
      if constexpr (kStreams > 2) v2 = *c2++;
      for (std::int32_t k = 0; k < degree; ++k) {
        v0 = v0 * t + *c0++;
        if constexpr (kStreams > 1) v1 = v1 * t + *c1++;
        if constexpr (kStreams > 2) v2 = v2 * t + *c2++;
      }
      sum0 += reduce_polynomial ? Mod3600(v0) : v0;
      sum1 += v1;
      sum2 += v2;
      continue;
    }
    // The first pair with a non-zero multiple sets the angle; later ones add to it.
    AngleSum angle;
    for (std::int32_t pair = 0; pair < n; ++pair) {
      const std::int32_t j = *p++;
      const std::int32_t m = *p++;
      if (j == 0) continue;
      const int k = std::abs(j) - 1;
      angle.Add(j < 0 ? -angles.sines[m - 1][k] : angles.sines[m - 1][k], angles.cosines[m - 1][k]);
    }
    const double sv = angle.sine, cv = angle.cosine;
    const std::int32_t degree = *p++;
    // Amplitudes in the precision of their coefficients (extended for the
    // planets' longitudes, double otherwise); the sums stay extended.
    Amplitude<C0> cos0 = *c0++, sin0 = *c0++;
    Amplitude<C1> cos1 = 0, sin1 = 0;
    Amplitude<C2> cos2 = 0, sin2 = 0;
    if constexpr (kStreams > 1) { cos1 = *c1++; sin1 = *c1++; }
    if constexpr (kStreams > 2) { cos2 = *c2++; sin2 = *c2++; }
    for (std::int32_t k = 0; k < degree; ++k) {
      const Amplitude<C0> t0 = static_cast<Amplitude<C0>>(t);
      cos0 = cos0 * t0 + *c0++;
      sin0 = sin0 * t0 + *c0++;
      if constexpr (kStreams > 1) {
        const Amplitude<C1> t1 = static_cast<Amplitude<C1>>(t);
        cos1 = cos1 * t1 + *c1++;
        sin1 = sin1 * t1 + *c1++;
      }
      if constexpr (kStreams > 2) {
        const Amplitude<C2> t2 = static_cast<Amplitude<C2>>(t);
        cos2 = cos2 * t2 + *c2++;
        sin2 = sin2 * t2 + *c2++;
      }
    }
    sum0 += cos0 * static_cast<Amplitude<C0>>(cv) + sin0 * static_cast<Amplitude<C0>>(sv);
    if constexpr (kStreams > 1) sum1 += cos1 * cv + sin1 * sv;
    if constexpr (kStreams > 2) sum2 += cos2 * cv + sin2 * sv;
  }
  sums[0] = sum0;
  if constexpr (kStreams > 1) sums[1] = sum1;
  if constexpr (kStreams > 2) sums[2] = sum2;
}

// The shape of a term list, for checking a table against its expected counts.
struct TermListShape {
  int periodic_terms = 0;
  int polynomial_terms = 0;
  int max_degree = 0;
  std::size_t coefficients = 0;   // taken from each stream by a full walk
  std::size_t list_length = 0;    // numbers read up to and including the end marker
  int max_multiple[20] = {};      // by argument number 1 … 19 (index 0 unused)
  bool ends_cleanly = false;      // the end marker was reached inside the list
};

TermListShape DescribeTermList(std::span<const std::int32_t> terms);

}  // namespace chengyao
