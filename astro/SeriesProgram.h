// A series term list (format in SeriesTables.h) compiled once, at
// construction, into a form that evaluates without decoding or branching
// per term. It adds the same terms as WalkSeries, formed the same way:
//
// - Angles as (cos, sin) pairs: first the signed single angles the list
//   uses, then every distinct proper prefix of a term's (multiple, argument)
//   pairs, each formed by the walk's angle-sum step from its shorter prefix.
//   Terms that begin alike share these nodes; they are ordered by prefix
//   length, so the nodes of one length are independent of each other and
//   are formed two at a time. A term adds its last pair to its longest
//   prefix where it is evaluated.
// - Periodic terms are grouped by degree, so each group runs a fixed Horner
//   loop, and padded with zero terms to blocks of four; two terms' (cosine,
//   sine) amplitudes share one 256-bit value (cos₀, sin₀, cos₁, sin₁). With
//   AVX2 that is one register; without, the same code runs as two 128-bit
//   halves and gives the same bits (no fused multiply-add either way).
// - Polynomial terms are formed and added in extended precision, as the
//   walk forms them.
//
// What differs from the walk is only in double rounding, far below 1e-9″
// (tested): periodic coefficients are held as doubles (exact for integer and
// double tables; a planet's extended longitude coefficients are rounded),
// and the products C·cos, S·sin of up to sixty-four terms (fewer at a
// group's end) are added in double before that sum goes into the extended
// sum of its stream; each degree group has
// its own extended sum, added to the stream's sum at the end. One extended
// addition per term would be the slowest part of an evaluation.
//
//   SeriesEvaluator moon_latitude(kMoonLatitudeTable.arguments, kMeanElementCount,
//                                 {ToExtended(kMoonLatitudeTable.latitude)});
//   long double sum = 0.0L;
//   moon_latitude.Evaluate(elements.angles, t, /*reduce_polynomial=*/false, &sum);
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "astro/Series.h"

// The AVX2 copy of the periodic loop exists on x86-64 only; every other
// processor runs the portable code (vector types the compiler splits into
// its own registers).
#if defined(__x86_64__)
#define CHENGYAO_SERIES_AVX2 1
#else
#define CHENGYAO_SERIES_AVX2 0
#endif

namespace chengyao {

// A coefficient stream widened to extended precision (exact for every table type).
template <class C>
std::vector<long double> ToExtended(std::span<const C> stream) {
  return std::vector<long double>(stream.begin(), stream.end());
}

// Two doubles side by side: (cos, sin) of an angle, or a (cosine, sine)
// amplitude pair. Each lane is computed exactly as a lone double would be.
typedef double DoublePair __attribute__((vector_size(16)));
// Two terms' pairs side by side, (cos₀, sin₀, cos₁, sin₁); with AVX2 one
// register, otherwise two DoublePair operations giving the same bits.
typedef double DoubleQuad __attribute__((vector_size(32)));
// A DoubleQuad kept in an array: without AVX the compiler aligns the bare
// type to 16 bytes only, while the AVX2 code loads it as 32-byte aligned.
struct alignas(32) QuadSlot {
  DoubleQuad value;
};

class SeriesProgram {
 public:
  // terms: the term list; argument_count: rows of the angle table it will
  // read (argument numbers 1 … argument_count); streams: 1 to 3 coefficient
  // streams read in step with the list. A list that runs past its end or its
  // coefficients, names an argument or multiple outside the table or has a
  // degree above 7, is cut at the term that breaks.
  SeriesProgram(std::span<const std::int32_t> terms, int argument_count,
                std::vector<std::vector<long double>> streams);

  int stream_count() const { return stream_count_; }
  std::size_t term_count() const { return term_count_; }
  std::size_t node_count() const { return 1 + singles_.size() + combined_.size(); }

  // Working storage of one evaluation, sized once for its program.
  struct Workspace {
    std::vector<DoublePair> nodes;           // (cos, sin) per angle node
  };
  Workspace MakeWorkspace() const;

  // Adds the series to sums[0 … stream_count − 1]. sines and cosines are the
  // angle table rows (argument m, multiple k at (m − 1) · kMaxHarmonic + k − 1);
  // t is the series time; with reduce_polynomial the first stream's
  // polynomial terms are reduced to one turn (Mod3600).
  void Evaluate(const double* sines, const double* cosines, long double t, bool reduce_polynomial,
                long double* sums, Workspace& work) const;

  // Whether the periodic terms run in 256-bit AVX2 registers (on x86-64
  // processors that have them; other processors always run the portable
  // code). Both ways add the same products in the same order, so the results
  // are bit for bit the same; this switch lets that be tested.
  bool wide_vectors() const { return wide_vectors_; }
  void set_wide_vectors(bool on);

 private:
  struct SingleAngle {
    std::int32_t angle;  // index into the angle table
    double sign;         // sign of the multiple, ±1
  };
  // An angle formed from two nodes: the single angle added to a prefix. Held
  // as byte offsets (node · sizeof(DoublePair)) so that a load needs no scaling.
  struct NodePair {
    std::uint32_t prefix;  // the shorter prefix
    std::uint32_t single;  // the pair added to it
    static NodePair Of(std::int32_t prefix_node, std::int32_t single_node) {
      return {static_cast<std::uint32_t>(prefix_node * sizeof(DoublePair)),
              static_cast<std::uint32_t>(single_node * sizeof(DoublePair))};
    }
  };
  using CombinedAngle = NodePair;
  // A term's angle is its last pair (single) added to its longest prefix.
  // Each degree group is padded with zero terms to whole blocks of four.
  using PeriodicTerm = NodePair;
  struct PolynomialTerm {
    std::int32_t degree;
    std::uint32_t coefficients;  // first of degree + 1 per stream, streams in a row
  };
  // Reads a term list and lays the program out, step by step (the constructor).
  class Compiler;

  template <int kStreams, int kDegree>
  [[gnu::always_inline]] static inline void AddPeriodicBlocks(
      const PeriodicTerm* first, const PeriodicTerm* last, const QuadSlot* coefficients,
      const DoublePair* nodes, double t, long double* sums);
  template <int kStreams>
  [[gnu::always_inline]] inline void AddPeriodicGroups(const DoublePair* nodes, double t,
                                                       long double* sums) const;
  // The angle nodes and then the periodic terms: the same code built for any
  // processor and, on x86-64, once more for AVX2.
  template <int kStreams>
  void AddPeriodicPortable(const double* sines, const double* cosines, double t,
                           long double* sums, Workspace& work) const;
#if CHENGYAO_SERIES_AVX2
  template <int kStreams>
  __attribute__((target("avx2"))) void AddPeriodicAvx2(const double* sines,
                                                       const double* cosines, double t,
                                                       long double* sums, Workspace& work) const;
#endif
  template <int kStreams>
  void EvaluateStreams(const double* sines, const double* cosines, long double t,
                       bool reduce_polynomial, long double* sums, Workspace& work) const;
  [[gnu::always_inline]] inline void FormAngles(const double* sines, const double* cosines,
                                                Workspace& work) const;

  int stream_count_ = 0;
  std::size_t term_count_ = 0;
  // Node 0 is the zero angle, nodes 1 … singles_.size() the single angles,
  // then one node per combined angle (an even count per prefix length).
  std::vector<SingleAngle> singles_;
  std::vector<CombinedAngle> combined_;
  std::vector<PeriodicTerm> periodic_;     // grouped by degree, blocks of four
  std::vector<std::size_t> degree_begin_;  // periodic_ index of each degree's group, and the end
  // Per block of four terms, per stream: the degree + 1 amplitude quads of
  // terms 0 and 1 (highest power first), then those of terms 2 and 3.
  std::vector<QuadSlot> periodic_coefficients_;
  bool wide_vectors_ = false;
  std::vector<PolynomialTerm> polynomial_;
  std::vector<long double> polynomial_coefficients_;
};

// The program of a built-in table, compiled on first use and then shared by
// every engine of the process: a program never changes once compiled, and
// compiling one costs far more than a chart. Keyed by the term list's address.
std::shared_ptr<const SeriesProgram> SharedSeriesProgram(
    std::span<const std::int32_t> terms, int argument_count,
    const std::function<std::vector<std::vector<long double>>()>& make_streams);

// A program with its own workspace: evaluating allocates nothing.
class SeriesEvaluator {
 public:
  // Compiles a program of its own.
  SeriesEvaluator(std::span<const std::int32_t> terms, int argument_count,
                  std::vector<std::vector<long double>> streams)
      : SeriesEvaluator(std::make_shared<const SeriesProgram>(terms, argument_count, std::move(streams))) {}
  // Evaluates a program that may be shared with other evaluators.
  explicit SeriesEvaluator(std::shared_ptr<const SeriesProgram> program)
      : program_(std::move(program)), work_(program_->MakeWorkspace()) {}

  template <int kArguments>
  void Evaluate(const MultipleAngleTable<kArguments>& angles, long double t,
                bool reduce_polynomial, long double* sums) {
    program_->Evaluate(&angles.sines[0][0], &angles.cosines[0][0], t, reduce_polynomial, sums,
                       work_);
  }
  const SeriesProgram& program() const { return *program_; }
  // Takes a copy of the program first, so evaluators sharing it are untouched.
  void set_wide_vectors(bool on) {
    auto own = std::make_shared<SeriesProgram>(*program_);
    own->set_wide_vectors(on);
    program_ = std::move(own);
  }

 private:
  std::shared_ptr<const SeriesProgram> program_;
  SeriesProgram::Workspace work_;
};

}  // namespace chengyao
