#include "astro/Class_series_program.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace chengyao {
namespace {

// The highest power of time the evaluation is unrolled for (the tables stop at 7).
constexpr std::int32_t kMaxDegree = 7;

// One periodic term as read from the list, before grouping.
struct ReadTerm {
  std::int32_t prefix;  // provisional node numbers (see the constructor)
  std::int32_t single;
  std::int32_t degree;
  std::size_t first;  // index of its first coefficient in every stream
};

DoublePair Broadcast(double x) { return DoublePair{x, x}; }

// The walk's angle-sum step, lane by lane: with the angle so far (cv, sv) and
// the added pair (c, s), cos = c·cv − s·sv and sin = s·cv + c·sv. single is
// (c, s) and swapped (−s, c).
DoublePair AddAngle(DoublePair so_far, DoublePair single, DoublePair swapped) {
  return single * Broadcast(so_far[0]) + swapped * Broadcast(so_far[1]);
}

}  // namespace

SeriesProgram::SeriesProgram(std::span<const std::int32_t> terms, int argument_count,
                             std::vector<std::vector<long double>> streams)
    : stream_count_(static_cast<int>(streams.size())) {
  // Provisional numbering while reading: 0 the zero angle, 1 … the single
  // angles, and −1, −2, … the combined angles with their prefix lengths.
  std::map<std::int32_t, std::int32_t> single_node;  // signed angle → node
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> combined_node;  // (prefix, single)
  std::vector<CombinedAngle> combined;  // provisional node −1 − i
  std::vector<int> combined_length;
  auto single = [&](std::int32_t j, std::int32_t m) {
    const std::int32_t angle = (m - 1) * kMaxHarmonic + (std::abs(j) - 1);
    auto [it, added] = single_node.try_emplace(j < 0 ? -angle - 1 : angle,
                                               static_cast<std::int32_t>(singles_.size() + 1));
    if (added) singles_.push_back({angle, j < 0 ? -1.0 : 1.0});
    return it->second;
  };

  std::vector<ReadTerm> periodic;
  std::size_t consumed = 0;  // coefficients taken from each stream so far
  std::size_t i = 0;
  while (i < terms.size()) {
    const std::int32_t n = terms[i++];
    if (n < 0 || i + 2 * static_cast<std::size_t>(n) + 1 > terms.size()) break;
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;  // (multiple, argument), non-zero
    bool valid = true;
    for (std::int32_t pair = 0; pair < n; ++pair) {
      const std::int32_t j = terms[i++];
      const std::int32_t m = terms[i++];
      if (j == 0) continue;
      valid = valid && m >= 1 && m <= argument_count && std::abs(j) <= kMaxHarmonic;
      pairs.push_back({j, m});
    }
    const std::int32_t degree = terms[i++];
    const std::size_t taken = (n == 0 ? 1 : 2) * (static_cast<std::size_t>(degree) + 1);
    bool enough = true;
    for (const auto& s : streams) enough = enough && consumed + taken <= s.size();
    if (!valid || degree < 0 || degree > kMaxDegree || !enough) break;

    if (n == 0) {
      polynomial_.push_back({degree, static_cast<std::uint32_t>(polynomial_coefficients_.size())});
      for (const auto& s : streams) {
        polynomial_coefficients_.insert(polynomial_coefficients_.end(), s.begin() + consumed,
                                        s.begin() + consumed + taken);
      }
    } else {
      // Nodes for the prefixes; the term itself adds its last pair to the
      // longest one when it is evaluated (the zero angle and a single pair
      // are a last pair added to the zero angle).
      std::int32_t node = 0;
      std::int32_t last = 0;
      for (std::size_t p = 0; p < pairs.size(); ++p) {
        const std::int32_t next = single(pairs[p].first, pairs[p].second);
        if (p + 1 == pairs.size()) {
          last = next;
        } else if (p == 0) {
          node = next;
        } else {
          auto [it, added] = combined_node.try_emplace(
              {node, next}, -1 - static_cast<std::int32_t>(combined.size()));
          if (added) {
            combined.push_back({node, next});
            combined_length.push_back(static_cast<int>(p + 1));
          }
          node = it->second;
        }
      }
      periodic.push_back({node, last, degree, consumed});
    }
    consumed += taken;
    ++term_count_;
  }

  // Combined angles by prefix length (stable, so the list order is kept within
  // a length), numbered after the single angles.
  std::vector<std::size_t> order(combined.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return combined_length[a] < combined_length[b];
  });
  std::vector<std::int32_t> final_number(combined.size());
  const std::int32_t first_combined = static_cast<std::int32_t>(singles_.size() + 1);
  for (std::size_t k = 0; k < order.size(); ++k) {
    final_number[order[k]] = first_combined + static_cast<std::int32_t>(k);
  }
  auto renumber = [&](std::int32_t node) { return node < 0 ? final_number[-1 - node] : node; };
  for (std::size_t k : order) {
    combined_.push_back({renumber(combined[k].prefix), combined[k].single});
  }

  // Periodic terms grouped by degree, each group keeping the list order.
  std::int32_t max_degree = 0;
  for (const ReadTerm& t : periodic) max_degree = std::max(max_degree, t.degree);
  for (std::int32_t degree = 0; degree <= max_degree; ++degree) {
    degree_begin_.push_back(periodic_.size());
    for (const ReadTerm& t : periodic) {
      if (t.degree != degree) continue;
      periodic_.push_back({renumber(t.prefix), t.single,
                           static_cast<std::uint32_t>(periodic_coefficients_.size())});
      for (const auto& s : streams) {
        for (std::size_t d = 0; d <= static_cast<std::size_t>(degree); ++d) {
          periodic_coefficients_.push_back(DoublePair{static_cast<double>(s[t.first + 2 * d]),
                                                      static_cast<double>(s[t.first + 2 * d + 1])});
        }
      }
    }
  }
  degree_begin_.push_back(periodic_.size());
}

SeriesProgram::Workspace SeriesProgram::MakeWorkspace() const {
  Workspace work;
  work.nodes.assign(node_count(), DoublePair{1.0, 0.0});
  work.swapped_singles.assign(singles_.size() + 1, DoublePair{-0.0, 1.0});
  return work;
}

void SeriesProgram::FormAngles(const double* sines, const double* cosines, Workspace& work) const {
  DoublePair* nodes = work.nodes.data();
  DoublePair* swapped = work.swapped_singles.data();
  nodes[0] = DoublePair{1.0, 0.0};
  swapped[0] = DoublePair{-0.0, 1.0};
  for (std::size_t k = 0; k < singles_.size(); ++k) {
    const SingleAngle& a = singles_[k];
    const double s = a.sign * sines[a.angle];
    const double c = cosines[a.angle];
    nodes[k + 1] = DoublePair{c, s};
    swapped[k + 1] = DoublePair{-s, c};
  }
  DoublePair* out = nodes + singles_.size() + 1;
  for (const CombinedAngle& a : combined_) {
    *out++ = AddAngle(nodes[a.prefix], nodes[a.single], swapped[a.single]);
  }
}

// Adds the terms of one degree group to the extended sums, per stream. Each
// product C·cos, S·sin is formed in double; the products of four terms are
// added in double, and that sum goes into the extended sum. A fixed degree
// lets the compiler unroll the Horner steps.
template <int kStreams, int kDegree>
void SeriesProgram::AddPeriodicTerms(const PeriodicTerm* first, const PeriodicTerm* last,
                                     const DoublePair* nodes, const DoublePair* swapped,
                                     DoublePair t, long double* sums) const {
  constexpr int kPerStream = kDegree + 1;           // amplitude pairs per stream
  constexpr int kPerTerm = kStreams * kPerStream;   // the group's terms lie in a row
  if (first == last) return;
  const DoublePair* c = periodic_coefficients_.data() + first->coefficients;
  auto amplitude = [t](const DoublePair* k) {
    DoublePair a = k[0];
    for (int d = 1; d <= kDegree; ++d) a = a * t + k[d];
    return a;
  };
  auto angle = [&](const PeriodicTerm& term) {
    return AddAngle(nodes[term.prefix], nodes[term.single], swapped[term.single]);
  };
  const PeriodicTerm* term = first;
  for (; term + 3 < last; term += 4, c += 4 * kPerTerm) {
    const DoublePair a0 = angle(term[0]), a1 = angle(term[1]);
    const DoublePair a2 = angle(term[2]), a3 = angle(term[3]);
    for (int s = 0; s < kStreams; ++s) {
      const DoublePair* k = c + s * kPerStream;
      const DoublePair products = (amplitude(k) * a0 + amplitude(k + kPerTerm) * a1) +
                                  (amplitude(k + 2 * kPerTerm) * a2 +
                                   amplitude(k + 3 * kPerTerm) * a3);
      sums[s] += products[0] + products[1];
    }
  }
  for (; term != last; ++term, c += kPerTerm) {
    const DoublePair a = angle(*term);
    for (int s = 0; s < kStreams; ++s) {
      const DoublePair products = amplitude(c + s * kPerStream) * a;
      sums[s] += products[0] + products[1];
    }
  }
}

template <int kStreams>
void SeriesProgram::EvaluateStreams(const double* sines, const double* cosines, long double t,
                                    bool reduce_polynomial, long double* sums,
                                    Workspace& work) const {
  FormAngles(sines, cosines, work);
  const DoublePair* nodes = work.nodes.data();
  const DoublePair* swapped = work.swapped_singles.data();
  const DoublePair td = Broadcast(static_cast<double>(t));
  long double total[kStreams];
  for (int s = 0; s < kStreams; ++s) total[s] = sums[s];
  // Polynomial terms in extended precision, as the walk forms them.
  for (const PolynomialTerm& term : polynomial_) {
    const long double* c = polynomial_coefficients_.data() + term.coefficients;
    for (int s = 0; s < kStreams; ++s, c += term.degree + 1) {
      long double v = c[0];
      for (std::int32_t d = 1; d <= term.degree; ++d) v = v * t + c[d];
      total[s] += (s == 0 && reduce_polynomial) ? Mod3600(v) : v;
    }
  }
  // The periodic terms, one running sum per stream and degree group.
  for (std::size_t degree = 0; degree + 1 < degree_begin_.size(); ++degree) {
    const PeriodicTerm* first = periodic_.data() + degree_begin_[degree];
    const PeriodicTerm* last = periodic_.data() + degree_begin_[degree + 1];
    long double group[kStreams] = {};
    switch (degree) {
      case 0: AddPeriodicTerms<kStreams, 0>(first, last, nodes, swapped, td, group); break;
      case 1: AddPeriodicTerms<kStreams, 1>(first, last, nodes, swapped, td, group); break;
      case 2: AddPeriodicTerms<kStreams, 2>(first, last, nodes, swapped, td, group); break;
      case 3: AddPeriodicTerms<kStreams, 3>(first, last, nodes, swapped, td, group); break;
      case 4: AddPeriodicTerms<kStreams, 4>(first, last, nodes, swapped, td, group); break;
      case 5: AddPeriodicTerms<kStreams, 5>(first, last, nodes, swapped, td, group); break;
      case 6: AddPeriodicTerms<kStreams, 6>(first, last, nodes, swapped, td, group); break;
      case 7: AddPeriodicTerms<kStreams, 7>(first, last, nodes, swapped, td, group); break;
      default: break;  // the constructor cuts a list at any higher degree
    }
    for (int s = 0; s < kStreams; ++s) total[s] += group[s];
  }
  for (int s = 0; s < kStreams; ++s) sums[s] = total[s];
}

void SeriesProgram::Evaluate(const double* sines, const double* cosines, long double t,
                             bool reduce_polynomial, long double* sums, Workspace& work) const {
  switch (stream_count_) {
    case 1: EvaluateStreams<1>(sines, cosines, t, reduce_polynomial, sums, work); break;
    case 2: EvaluateStreams<2>(sines, cosines, t, reduce_polynomial, sums, work); break;
    case 3: EvaluateStreams<3>(sines, cosines, t, reduce_polynomial, sums, work); break;
    default: break;
  }
}

}  // namespace chengyao
