#include "astro/SeriesProgram.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace chengyao {
namespace {

// The highest power of time the evaluation is unrolled for (the tables stop at 7).
constexpr std::int32_t kMaxDegree = 7;

// How many runs of sixteen terms are added in double before their sum goes
// into the extended sum of the stream.
constexpr int kRunsPerFold = 4;

// One term of the list, parsed and checked.
struct ListTerm {
  bool polynomial;  // n = 0
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;  // (multiple, argument), multiple ≠ 0
  std::int32_t degree;
  std::size_t coefficient_count;  // taken from each stream
};

// Parses the term at terms[i], advancing i past it. Nothing for the end of
// the list or a term that breaks it: one that runs past the list, names an
// argument or multiple outside the table, or has a degree outside 0 … 7.
std::optional<ListTerm> ParseTerm(std::span<const std::int32_t> terms, std::size_t& i,
                                  int argument_count) {
  const std::int32_t n = terms[i++];
  if (n < 0 || i + 2 * static_cast<std::size_t>(n) + 1 > terms.size()) return std::nullopt;
  ListTerm term{n == 0, {}, 0, 0};
  bool valid = true;
  for (std::int32_t pair = 0; pair < n; ++pair) {
    const std::int32_t j = terms[i++];
    const std::int32_t m = terms[i++];
    if (j == 0) continue;
    valid = valid && m >= 1 && m <= argument_count && std::abs(j) <= kMaxHarmonic;
    term.pairs.push_back({j, m});
  }
  term.degree = terms[i++];
  if (!valid || term.degree < 0 || term.degree > kMaxDegree) return std::nullopt;
  term.coefficient_count = (term.polynomial ? 1 : 2) * (static_cast<std::size_t>(term.degree) + 1);
  return term;
}

// A periodic term as read from the list, before grouping.
struct ReadTerm {
  std::int32_t prefix;  // provisional node numbers (see SeriesProgram::Compiler)
  std::int32_t single;
  std::int32_t degree;
  std::size_t first;  // index of its first coefficient in every stream
};

}  // namespace

// The constructor's steps. While the list is read, nodes get provisional
// numbers: 0 the zero angle, 1 … the single angles (final at once), and
// −1, −2, … the combined angles, which are renumbered by prefix length when
// the list is done.
class SeriesProgram::Compiler {
 public:
  Compiler(SeriesProgram& program, const std::vector<std::vector<long double>>& streams)
      : program_(program), streams_(streams) {}

  // Reads terms up to the end of the list or the first term that breaks it:
  // polynomial terms go straight into the program, periodic ones wait for
  // the layout.
  void ReadTerms(std::span<const std::int32_t> terms, int argument_count) {
    std::size_t i = 0;
    while (i < terms.size()) {
      const std::optional<ListTerm> term = ParseTerm(terms, i, argument_count);
      if (!term || !CoefficientsLeft(term->coefficient_count)) break;
      if (term->polynomial) {
        AddPolynomial(*term);
      } else {
        AddPeriodic(*term);
      }
      consumed_ += term->coefficient_count;
      ++program_.term_count_;
    }
  }

  // Combined angles by prefix length (stable, so the list order is kept
  // within a length), numbered after the single angles. Each length is
  // padded with a zero angle to an even count, so that nodes are formed two
  // at a time from shorter, finished ones.
  void LayOutCombinedAngles() {
    const std::vector<std::size_t> slots = CombinedSlotsByLength();
    final_number_.assign(combined_.size(), 0);
    const std::int32_t first_combined = static_cast<std::int32_t>(program_.singles_.size() + 1);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      if (slots[k] != kPadding) final_number_[slots[k]] = first_combined + static_cast<std::int32_t>(k);
    }
    for (std::size_t k : slots) {
      program_.combined_.push_back(
          k == kPadding ? NodePair::Of(0, 0)
                        : NodePair::Of(Renumber(combined_[k].prefix), combined_[k].single));
    }
  }

  // Periodic terms grouped by degree, each group keeping the list order and
  // padded with zero terms (zero angle, zero amplitudes) to blocks of four.
  void LayOutPeriodicTerms() {
    std::int32_t max_degree = 0;
    for (const ReadTerm& t : periodic_) max_degree = std::max(max_degree, t.degree);
    for (std::int32_t degree = 0; degree <= max_degree; ++degree) {
      const std::vector<const ReadTerm*> group = PaddedGroup(degree);
      program_.degree_begin_.push_back(program_.periodic_.size());
      for (const ReadTerm* t : group) {
        program_.periodic_.push_back(t ? NodePair::Of(Renumber(t->prefix), t->single)
                                       : NodePair::Of(0, 0));
      }
      const std::size_t powers = static_cast<std::size_t>(degree) + 1;
      for (std::size_t block = 0; block < group.size(); block += 4) {
        AppendBlockAmplitudes(&group[block], powers);
      }
    }
    program_.degree_begin_.push_back(program_.periodic_.size());
  }

 private:
  static constexpr std::size_t kPadding = static_cast<std::size_t>(-1);
  struct ProvisionalAngle {
    std::int32_t prefix, single;
    int length;  // pairs in the prefix it stands for
  };

  bool CoefficientsLeft(std::size_t count) const {
    for (const auto& s : streams_) {
      if (consumed_ + count > s.size()) return false;
    }
    return true;
  }

  void AddPolynomial(const ListTerm& term) {
    program_.polynomial_.push_back(
        {term.degree, static_cast<std::uint32_t>(program_.polynomial_coefficients_.size())});
    for (const auto& s : streams_) {
      program_.polynomial_coefficients_.insert(program_.polynomial_coefficients_.end(),
                                               s.begin() + consumed_,
                                               s.begin() + consumed_ + term.coefficient_count);
    }
  }

  // Nodes for the term's prefixes; the term itself adds its last pair to the
  // longest one when it is evaluated (the zero angle and a single pair are a
  // last pair added to the zero angle).
  void AddPeriodic(const ListTerm& term) {
    std::int32_t node = 0;
    std::int32_t last = 0;
    for (std::size_t p = 0; p < term.pairs.size(); ++p) {
      const std::int32_t next = SingleNode(term.pairs[p].first, term.pairs[p].second);
      if (p + 1 == term.pairs.size()) {
        last = next;
      } else if (p == 0) {
        node = next;
      } else {
        node = CombinedNode(node, next, static_cast<int>(p + 1));
      }
    }
    periodic_.push_back({node, last, term.degree, consumed_});
  }

  // The node of multiple j of argument m, signed; added at its first use.
  std::int32_t SingleNode(std::int32_t j, std::int32_t m) {
    const std::int32_t angle = (m - 1) * kMaxHarmonic + (std::abs(j) - 1);
    auto [it, added] = single_node_.try_emplace(
        j < 0 ? -angle - 1 : angle, static_cast<std::int32_t>(program_.singles_.size() + 1));
    if (added) program_.singles_.push_back({angle, j < 0 ? -1.0 : 1.0});
    return it->second;
  }

  // The provisional node of a prefix extended by a single angle.
  std::int32_t CombinedNode(std::int32_t prefix, std::int32_t single, int length) {
    auto [it, added] = combined_node_.try_emplace(
        {prefix, single}, -1 - static_cast<std::int32_t>(combined_.size()));
    if (added) combined_.push_back({prefix, single, length});
    return it->second;
  }

  // The combined angles (provisional index) in node order, kPadding for the
  // zero angle that evens out a length.
  std::vector<std::size_t> CombinedSlotsByLength() const {
    std::vector<std::size_t> order(combined_.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return combined_[a].length < combined_[b].length;
    });
    std::vector<std::size_t> slots;
    for (std::size_t k = 0; k < order.size(); ++k) {
      slots.push_back(order[k]);
      const bool length_ends =
          k + 1 == order.size() || combined_[order[k + 1]].length != combined_[order[k]].length;
      if (length_ends && slots.size() % 2 != 0) slots.push_back(kPadding);
    }
    return slots;
  }

  std::int32_t Renumber(std::int32_t node) const {
    return node < 0 ? final_number_[-1 - node] : node;
  }

  // The periodic terms of one degree in list order, padded with nullptr to
  // a multiple of four.
  std::vector<const ReadTerm*> PaddedGroup(std::int32_t degree) const {
    std::vector<const ReadTerm*> group;
    for (const ReadTerm& t : periodic_) {
      if (t.degree == degree) group.push_back(&t);
    }
    while (group.size() % 4 != 0) group.push_back(nullptr);
    return group;
  }

  // Per stream: the amplitude quads of terms 0 and 1 (highest power first),
  // then those of terms 2 and 3.
  void AppendBlockAmplitudes(const ReadTerm* const* block, std::size_t powers) {
    for (std::size_t s = 0; s < streams_.size(); ++s) {
      for (std::size_t half = 0; half < 4; half += 2) {
        for (std::size_t d = 0; d < powers; ++d) {
          const DoublePair a = Amplitude(block[half], s, d);
          const DoublePair b = Amplitude(block[half + 1], s, d);
          program_.periodic_coefficients_.push_back({DoubleQuad{a[0], a[1], b[0], b[1]}});
        }
      }
    }
  }

  // The (cosine, sine) amplitude pair of power d of a term, zero for padding.
  DoublePair Amplitude(const ReadTerm* t, std::size_t s, std::size_t d) const {
    if (!t) return DoublePair{0.0, 0.0};
    return DoublePair{static_cast<double>(streams_[s][t->first + 2 * d]),
                      static_cast<double>(streams_[s][t->first + 2 * d + 1])};
  }

  SeriesProgram& program_;
  const std::vector<std::vector<long double>>& streams_;
  std::size_t consumed_ = 0;  // coefficients taken from each stream so far
  std::map<std::int32_t, std::int32_t> single_node_;  // signed angle → node
  std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> combined_node_;  // (prefix, single)
  std::vector<ProvisionalAngle> combined_;  // provisional node −1 − i
  std::vector<ReadTerm> periodic_;
  std::vector<std::int32_t> final_number_;  // per provisional combined angle
};

SeriesProgram::SeriesProgram(std::span<const std::int32_t> terms, int argument_count,
                             std::vector<std::vector<long double>> streams)
    : stream_count_(static_cast<int>(streams.size())) {
  Compiler compiler(*this, streams);
  compiler.ReadTerms(terms, argument_count);
  compiler.LayOutCombinedAngles();
  compiler.LayOutPeriodicTerms();
  set_wide_vectors(true);
}

void SeriesProgram::set_wide_vectors(bool on) {
#if CHENGYAO_SERIES_AVX2
  __builtin_cpu_init();
  wide_vectors_ = on && __builtin_cpu_supports("avx2");
#else
  static_cast<void>(on);
  wide_vectors_ = false;
#endif
}

std::shared_ptr<const SeriesProgram> SharedSeriesProgram(
    std::span<const std::int32_t> terms, int argument_count,
    const std::function<std::vector<std::vector<long double>>()>& make_streams) {
  static std::mutex mutex;
  static std::map<std::pair<const std::int32_t*, int>, std::shared_ptr<const SeriesProgram>> programs;
  const std::lock_guard<std::mutex> lock(mutex);
  std::shared_ptr<const SeriesProgram>& program = programs[{terms.data(), argument_count}];
  if (!program) program = std::make_shared<const SeriesProgram>(terms, argument_count, make_streams());
  return program;
}

SeriesProgram::Workspace SeriesProgram::MakeWorkspace() const {
  Workspace work;
  work.nodes.assign(node_count(), DoublePair{1.0, 0.0});
  return work;
}

[[gnu::always_inline]] inline const DoublePair& NodeAt(const DoublePair* nodes,
                                                      std::uint32_t byte_offset) {
  return *reinterpret_cast<const DoublePair*>(reinterpret_cast<const char*>(nodes) + byte_offset);
}

// The walk's angle-sum step for two angles side by side: with the prefix
// (cv, sv) and the added pair (c, s), cos = c·cv − s·sv and sin = s·cv + c·sv,
// i.e. (c, s)·cv + (−s, c)·sv lane by lane. (Written to an argument: a 256-bit
// return value would change the calling convention between the two builds.)
template <class Pair>
[[gnu::always_inline]] inline void TwoAngles(const DoublePair* nodes, const Pair& first,
                                             const Pair& second, DoubleQuad& angles) {
  const DoubleQuad prefix = __builtin_shufflevector(NodeAt(nodes, first.prefix),
                                                    NodeAt(nodes, second.prefix), 0, 1, 2, 3);
  const DoubleQuad single = __builtin_shufflevector(NodeAt(nodes, first.single),
                                                    NodeAt(nodes, second.single), 0, 1, 2, 3);
  const DoubleQuad negate_first = {-1.0, 1.0, -1.0, 1.0};
  const DoubleQuad turned = __builtin_shufflevector(single, single, 1, 0, 3, 2) * negate_first;
  angles = single * __builtin_shufflevector(prefix, prefix, 0, 0, 2, 2) +
           turned * __builtin_shufflevector(prefix, prefix, 1, 1, 3, 3);
}

void SeriesProgram::FormAngles(const double* sines, const double* cosines, Workspace& work) const {
  DoublePair* nodes = work.nodes.data();
  nodes[0] = DoublePair{1.0, 0.0};
  for (std::size_t k = 0; k < singles_.size(); ++k) {
    const SingleAngle& a = singles_[k];
    const double s = a.sign * sines[a.angle];
    const double c = cosines[a.angle];
    nodes[k + 1] = DoublePair{c, s};
  }
  DoublePair* out = nodes + singles_.size() + 1;
  for (std::size_t k = 0; k < combined_.size(); k += 2, out += 2) {
    DoubleQuad both;
    TwoAngles(nodes, combined_[k], combined_[k + 1], both);
    out[0] = __builtin_shufflevector(both, both, 0, 1);
    out[1] = __builtin_shufflevector(both, both, 2, 3);
  }
}

// The products C·cos, S·sin of one block's four terms in one stream, two
// terms to a register.
template <int kDegree>
[[gnu::always_inline]] inline void BlockProducts(const QuadSlot* k, DoubleQuad t,
                                                 const DoubleQuad& angles01,
                                                 const DoubleQuad& angles23, DoubleQuad& products) {
  constexpr int kPerHalf = kDegree + 1;
  DoubleQuad amplitude01 = k[0].value;
  DoubleQuad amplitude23 = k[kPerHalf].value;
  for (int d = 1; d <= kDegree; ++d) {
    amplitude01 = amplitude01 * t + k[d].value;
    amplitude23 = amplitude23 * t + k[kPerHalf + d].value;
  }
  products = amplitude01 * angles01 + amplitude23 * angles23;
}

[[gnu::always_inline]] inline double SumOfLanes(const DoubleQuad& v) {
  const DoublePair halves = __builtin_shufflevector(v, v, 0, 1) + __builtin_shufflevector(v, v, 2, 3);
  return halves[0] + halves[1];
}

// Adds kBlocks blocks of four terms to the running double sums, per stream:
// each product C·cos, S·sin is formed in double and added in double.
template <int kStreams, int kDegree, int kBlocks, class Pair>
[[gnu::always_inline]] inline void AddBlockRun(const Pair* term, const QuadSlot* c,
                                               const DoublePair* nodes, DoubleQuad t,
                                               DoubleQuad* running) {
  constexpr int kPerBlock = 2 * kStreams * (kDegree + 1);  // amplitude quads of a block
  constexpr int kPerStream = 2 * (kDegree + 1);
  DoubleQuad angles[2 * kBlocks];
  for (int b = 0; b < 2 * kBlocks; ++b) TwoAngles(nodes, term[2 * b], term[2 * b + 1], angles[b]);
  for (int s = 0; s < kStreams; ++s) {
    DoubleQuad total;
    BlockProducts<kDegree>(c + s * kPerStream, t, angles[0], angles[1], total);
    for (int b = 1; b < kBlocks; ++b) {
      DoubleQuad products;
      BlockProducts<kDegree>(c + b * kPerBlock + s * kPerStream, t, angles[2 * b],
                             angles[2 * b + 1], products);
      total += products;
    }
    running[s] += total;
  }
}

// Adds the blocks of one degree group to the extended sums, per stream: four
// blocks at a time, then a run of two or one for the rest, folding the
// running double sums into the extended ones every kRunsPerFold runs and at
// the end (an extended addition waits on the vector unit). A fixed degree
// lets the compiler unroll the Horner steps.
template <int kStreams, int kDegree>
void SeriesProgram::AddPeriodicBlocks(const PeriodicTerm* term, const PeriodicTerm* last,
                                      const QuadSlot* c, const DoublePair* nodes,
                                      double t, long double* sums) {
  constexpr int kPerBlock = 2 * kStreams * (kDegree + 1);
  const DoubleQuad tq = {t, t, t, t};
  DoubleQuad running[kStreams] = {};
  auto fold = [&] {
    for (int s = 0; s < kStreams; ++s) {
      sums[s] += SumOfLanes(running[s]);
      running[s] = DoubleQuad{};
    }
  };
  int runs = 0;
  for (; last - term >= 16; term += 16, c += 4 * kPerBlock) {
    AddBlockRun<kStreams, kDegree, 4>(term, c, nodes, tq, running);
    if (++runs % kRunsPerFold == 0) fold();
  }
  if (last - term >= 8) {
    AddBlockRun<kStreams, kDegree, 2>(term, c, nodes, tq, running);
    term += 8;
    c += 2 * kPerBlock;
  }
  if (term != last) AddBlockRun<kStreams, kDegree, 1>(term, c, nodes, tq, running);
  fold();
}

template <int kStreams>
void SeriesProgram::AddPeriodicGroups(const DoublePair* nodes, double t, long double* sums) const {
  const QuadSlot* c = periodic_coefficients_.data();
  for (std::size_t degree = 0; degree + 1 < degree_begin_.size(); ++degree) {
    const PeriodicTerm* first = periodic_.data() + degree_begin_[degree];
    const PeriodicTerm* last = periodic_.data() + degree_begin_[degree + 1];
    long double group[kStreams] = {};
    switch (degree) {
      case 0: AddPeriodicBlocks<kStreams, 0>(first, last, c, nodes, t, group); break;
      case 1: AddPeriodicBlocks<kStreams, 1>(first, last, c, nodes, t, group); break;
      case 2: AddPeriodicBlocks<kStreams, 2>(first, last, c, nodes, t, group); break;
      case 3: AddPeriodicBlocks<kStreams, 3>(first, last, c, nodes, t, group); break;
      case 4: AddPeriodicBlocks<kStreams, 4>(first, last, c, nodes, t, group); break;
      case 5: AddPeriodicBlocks<kStreams, 5>(first, last, c, nodes, t, group); break;
      case 6: AddPeriodicBlocks<kStreams, 6>(first, last, c, nodes, t, group); break;
      case 7: AddPeriodicBlocks<kStreams, 7>(first, last, c, nodes, t, group); break;
      default: break;  // the constructor cuts a list at any higher degree
    }
    c += (last - first) / 4 * 2 * kStreams * (static_cast<std::ptrdiff_t>(degree) + 1);
    for (int s = 0; s < kStreams; ++s) sums[s] += group[s];
  }
}

// The same code twice on x86-64: for any processor, and for AVX2 (no FMA,
// so every product and sum rounds as in the portable build). The build
// turns off fused multiply-add everywhere (-ffp-contract=off), so arm64
// rounds each product and sum on its own too.
template <int kStreams>
void SeriesProgram::AddPeriodicPortable(const double* sines, const double* cosines, double t,
                                        long double* sums, Workspace& work) const {
  FormAngles(sines, cosines, work);
  AddPeriodicGroups<kStreams>(work.nodes.data(), t, sums);
}

#if CHENGYAO_SERIES_AVX2
template <int kStreams>
void SeriesProgram::AddPeriodicAvx2(const double* sines, const double* cosines, double t,
                                    long double* sums, Workspace& work) const {
  FormAngles(sines, cosines, work);
  AddPeriodicGroups<kStreams>(work.nodes.data(), t, sums);
}
#endif

template <int kStreams>
void SeriesProgram::EvaluateStreams(const double* sines, const double* cosines, long double t,
                                    bool reduce_polynomial, long double* sums,
                                    Workspace& work) const {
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
  const double td = static_cast<double>(t);
#if CHENGYAO_SERIES_AVX2
  if (wide_vectors_) {
    AddPeriodicAvx2<kStreams>(sines, cosines, td, total, work);
  } else {
    AddPeriodicPortable<kStreams>(sines, cosines, td, total, work);
  }
#else
  AddPeriodicPortable<kStreams>(sines, cosines, td, total, work);
#endif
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
