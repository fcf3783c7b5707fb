#include "astro/Class_series_program.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace chengyao {
namespace {

// One periodic term as read from the list, before grouping.
struct ReadTerm {
  std::int32_t node;
  std::int32_t position;
  std::int32_t degree;
  std::size_t first;  // index of its first coefficient in every stream
};

}  // namespace

SeriesProgram::SeriesProgram(std::span<const std::int32_t> terms, int argument_count,
                             std::vector<std::vector<long double>> streams)
    : stream_count_(static_cast<int>(streams.size())) {
  // Node 0: the zero angle of a term whose multiples are all 0. The nodes of
  // first pairs follow (they need no parent), then the later ones in the
  // order they are met, so every parent precedes its children.
  nodes_.push_back({-1, 0, 0.0});
  std::map<std::int32_t, std::int32_t> first_pairs;  // signed angle → node
  std::map<std::tuple<std::int32_t, std::int32_t>, std::int32_t> later_pairs;  // (parent, signed angle)
  std::vector<AngleNode> later_nodes;  // numbered −2, −3, … until the first pairs are all known

  std::vector<ReadTerm> periodic;
  std::size_t consumed = 0;  // coefficients taken from each stream so far
  auto coefficients_left = [&](std::size_t count) {
    for (const auto& s : streams) {
      if (consumed + count > s.size()) return false;
    }
    return true;
  };
  // A list that runs past its end or its coefficients is cut where it breaks.
  std::size_t i = 0;
  std::int32_t position = 0;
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
    if (!valid || degree < 0 || !coefficients_left(taken)) break;

    if (n == 0) {
      polynomial_.push_back(
          {position, degree, static_cast<std::uint32_t>(polynomial_coefficients_.size())});
      for (const auto& s : streams) {
        polynomial_coefficients_.insert(polynomial_coefficients_.end(), s.begin() + consumed,
                                        s.begin() + consumed + taken);
      }
    } else {
      std::int32_t node = 0;
      for (std::size_t p = 0; p < pairs.size(); ++p) {
        const auto [j, m] = pairs[p];
        const std::int32_t angle = (m - 1) * kMaxHarmonic + (std::abs(j) - 1);
        const std::int32_t signed_angle = j < 0 ? -angle - 1 : angle;
        const double sign = j < 0 ? -1.0 : 1.0;
        if (p == 0) {
          auto [it, added] =
              first_pairs.try_emplace(signed_angle, static_cast<std::int32_t>(nodes_.size()));
          if (added) nodes_.push_back({-1, angle, sign});
          node = it->second;
        } else {
          auto [it, added] = later_pairs.try_emplace(
              {node, signed_angle}, -2 - static_cast<std::int32_t>(later_nodes.size()));
          if (added) later_nodes.push_back({node, angle, sign});
          node = it->second;
        }
      }
      periodic.push_back({node, position, degree, consumed});
    }
    consumed += taken;
    ++position;
  }
  term_count_ = static_cast<std::size_t>(position);

  first_pair_nodes_end_ = nodes_.size();
  auto renumber = [&](std::int32_t node) {
    return node <= -2 ? static_cast<std::int32_t>(first_pair_nodes_end_) + (-2 - node) : node;
  };
  for (AngleNode node : later_nodes) {
    node.parent = renumber(node.parent);
    nodes_.push_back(node);
  }

  // Group the periodic terms by degree, each group keeping the list order.
  std::int32_t max_degree = 0;
  for (const ReadTerm& t : periodic) max_degree = std::max(max_degree, t.degree);
  for (std::int32_t degree = 0; degree <= max_degree; ++degree) {
    degree_begin_.push_back(periodic_.size());
    for (const ReadTerm& t : periodic) {
      if (t.degree != degree) continue;
      periodic_.push_back({renumber(t.node), t.position,
                           static_cast<std::uint32_t>(periodic_coefficients_.size())});
      for (const auto& s : streams) {
        for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(degree + 1); ++k) {
          periodic_coefficients_.push_back(static_cast<double>(s[t.first + k]));
        }
      }
    }
  }
  degree_begin_.push_back(periodic_.size());
}

SeriesProgram::Workspace SeriesProgram::MakeWorkspace() const {
  Workspace work;
  work.node_sines.assign(nodes_.size(), 0.0);
  work.node_cosines.assign(nodes_.size(), 1.0);
  work.values.assign(term_count_ * static_cast<std::size_t>(stream_count_), 0.0);
  return work;
}

void SeriesProgram::FormAngles(const double* sines, const double* cosines, Workspace& work) const {
  double* node_s = work.node_sines.data();
  double* node_c = work.node_cosines.data();
  node_s[0] = 0.0;
  node_c[0] = 1.0;
  for (std::size_t n = 1; n < first_pair_nodes_end_; ++n) {
    const AngleNode& node = nodes_[n];
    node_s[n] = node.sign * sines[node.angle];
    node_c[n] = cosines[node.angle];
  }
  // The angle-sum step of the walk: the new pair (s, c) onto the angle so far.
  for (std::size_t n = first_pair_nodes_end_; n < nodes_.size(); ++n) {
    const AngleNode& node = nodes_[n];
    const double s = node.sign * sines[node.angle];
    const double c = cosines[node.angle];
    const double sv = node_s[node.parent];
    const double cv = node_c[node.parent];
    node_s[n] = s * cv + c * sv;
    node_c[n] = c * cv - s * sv;
  }
}

// The value C·cos + S·sin of each term of one degree group, per stream, at
// the term's place; a fixed degree lets the compiler unroll the Horner steps.
template <int kStreams, int kDegree>
void SeriesProgram::PeriodicValues(const PeriodicTerm* first, const PeriodicTerm* last,
                                   const double* node_s, const double* node_c, double t,
                                   std::size_t terms, double* values, std::size_t degree) const {
  const std::size_t d_max = kDegree >= 0 ? static_cast<std::size_t>(kDegree) : degree;
  const std::size_t per_stream = 2 * (d_max + 1);
  for (const PeriodicTerm* term = first; term != last; ++term) {
    const double sv = node_s[term->node];
    const double cv = node_c[term->node];
    const double* c = periodic_coefficients_.data() + term->coefficients;
    for (int s = 0; s < kStreams; ++s, c += per_stream) {
      double cos_amplitude = c[0];
      double sin_amplitude = c[1];
      for (std::size_t d = 1; d <= d_max; ++d) {
        cos_amplitude = cos_amplitude * t + c[2 * d];
        sin_amplitude = sin_amplitude * t + c[2 * d + 1];
      }
      values[s * terms + term->position] = cos_amplitude * cv + sin_amplitude * sv;
    }
  }
}

template <int kStreams>
void SeriesProgram::EvaluateStreams(const double* sines, const double* cosines, long double t,
                                    bool reduce_polynomial, long double* sums,
                                    Workspace& work) const {
  FormAngles(sines, cosines, work);
  const double* node_s = work.node_sines.data();
  const double* node_c = work.node_cosines.data();
  double* values = work.values.data();
  const std::size_t terms = term_count_;
  const double td = static_cast<double>(t);

  for (std::size_t degree = 0; degree + 1 < degree_begin_.size(); ++degree) {
    const PeriodicTerm* first = periodic_.data() + degree_begin_[degree];
    const PeriodicTerm* last = periodic_.data() + degree_begin_[degree + 1];
    switch (degree) {
      case 0: PeriodicValues<kStreams, 0>(first, last, node_s, node_c, td, terms, values); break;
      case 1: PeriodicValues<kStreams, 1>(first, last, node_s, node_c, td, terms, values); break;
      case 2: PeriodicValues<kStreams, 2>(first, last, node_s, node_c, td, terms, values); break;
      case 3: PeriodicValues<kStreams, 3>(first, last, node_s, node_c, td, terms, values); break;
      case 4: PeriodicValues<kStreams, 4>(first, last, node_s, node_c, td, terms, values); break;
      case 5: PeriodicValues<kStreams, 5>(first, last, node_s, node_c, td, terms, values); break;
      case 6: PeriodicValues<kStreams, 6>(first, last, node_s, node_c, td, terms, values); break;
      case 7: PeriodicValues<kStreams, 7>(first, last, node_s, node_c, td, terms, values); break;
      default: PeriodicValues<kStreams>(first, last, node_s, node_c, td, terms, values, degree); break;
    }
  }

  // The sums, in the order of the term list; the polynomial terms are formed
  // in extended precision where they stand, as the walk forms them.
  long double sum[kStreams];
  for (int s = 0; s < kStreams; ++s) sum[s] = sums[s];
  std::size_t next = 0;
  for (const PolynomialTerm& term : polynomial_) {
    for (const std::size_t end = static_cast<std::size_t>(term.position); next < end; ++next) {
      for (int s = 0; s < kStreams; ++s) sum[s] += values[s * terms + next];
    }
    const long double* c = polynomial_coefficients_.data() + term.coefficients;
    for (int s = 0; s < kStreams; ++s, c += term.degree + 1) {
      long double v = c[0];
      for (std::int32_t d = 1; d <= term.degree; ++d) v = v * t + c[d];
      sum[s] += (s == 0 && reduce_polynomial) ? Mod3600(v) : v;
    }
    ++next;
  }
  for (; next < terms; ++next) {
    for (int s = 0; s < kStreams; ++s) sum[s] += values[s * terms + next];
  }
  for (int s = 0; s < kStreams; ++s) sums[s] = sum[s];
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
