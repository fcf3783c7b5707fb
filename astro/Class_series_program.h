// A series term list (format in Class_tables.h) compiled once, at
// construction, into a form that evaluates without decoding or branching
// per term. It adds exactly what WalkSeries adds, in the same order:
//
// - Angle nodes: the combined angle of every distinct prefix of (multiple,
//   argument) pairs, formed once per evaluation by the same angle-sum steps
//   WalkSeries takes; terms that begin with the same pairs share the nodes.
// - Periodic terms, grouped by degree so each group runs a fixed Horner
//   loop; each term's per-stream value C·cos + S·sin (double) goes to its
//   place in the term order.
// - Polynomial terms in extended precision, as WalkSeries forms them.
// - The extended sums then add the values in the order of the term list.
//
// Periodic coefficients are held as doubles (exact for integer and double
// tables; an extended coefficient is rounded, which moves a planet's
// longitude by far less than 1e-9″). Polynomial coefficients stay extended.
//
//   SeriesEvaluator longitude_radius(kMoonLongitudeRadiusTable.arguments, 19,
//                                    {ToExtended(kMoonLongitudeRadiusTable.longitude),
//                                     ToExtended(kMoonLongitudeRadiusTable.radius)});
//   long double sums[2] = {};
//   longitude_radius.Evaluate(elements.angles, t, /*reduce_polynomial=*/false, sums);
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "astro/Class_series.h"

namespace chengyao {

// A coefficient stream widened to extended precision (exact for every table type).
template <class C>
std::vector<long double> ToExtended(std::span<const C> stream) {
  return std::vector<long double>(stream.begin(), stream.end());
}

class SeriesProgram {
 public:
  // terms: the term list; argument_count: rows of the angle table it will
  // read (argument numbers 1 … argument_count); streams: 1 to 3 coefficient
  // streams read in step with the list.
  SeriesProgram(std::span<const std::int32_t> terms, int argument_count,
                std::vector<std::vector<long double>> streams);

  int stream_count() const { return stream_count_; }
  std::size_t term_count() const { return term_count_; }
  std::size_t node_count() const { return nodes_.size(); }

  // Working storage of one evaluation, sized once for its program.
  struct Workspace {
    std::vector<double> node_sines, node_cosines;  // per angle node
    std::vector<double> values;                    // stream-major, per term
  };
  Workspace MakeWorkspace() const;

  // Adds the series to sums[0 … stream_count − 1]. sines and cosines are the
  // angle table rows (argument m, multiple k at (m − 1) · kMaxHarmonic + k − 1);
  // t is the series time; with reduce_polynomial the first stream's
  // polynomial terms are reduced to one turn (Mod3600).
  void Evaluate(const double* sines, const double* cosines, long double t, bool reduce_polynomial,
                long double* sums, Workspace& work) const;

 private:
  // parent < 0: the first pair of a term; sign ±1 is the sign of the multiple.
  struct AngleNode {
    std::int32_t parent;
    std::int32_t angle;  // index into the angle table
    double sign;
  };
  struct PeriodicTerm {
    std::int32_t node;
    std::int32_t position;        // place in the term list
    std::uint32_t coefficients;   // first of 2 (degree + 1) per stream, streams in a row
  };
  struct PolynomialTerm {
    std::int32_t position;
    std::int32_t degree;
    std::uint32_t coefficients;   // first of degree + 1 per stream, streams in a row
  };

  template <int kStreams, int kDegree = -1>
  void PeriodicValues(const PeriodicTerm* first, const PeriodicTerm* last, const double* node_s,
                      const double* node_c, double t, std::size_t terms, double* values,
                      std::size_t degree = 0) const;
  template <int kStreams>
  void EvaluateStreams(const double* sines, const double* cosines, long double t,
                       bool reduce_polynomial, long double* sums, Workspace& work) const;
  void FormAngles(const double* sines, const double* cosines, Workspace& work) const;

  int stream_count_ = 0;
  std::size_t term_count_ = 0;
  std::vector<AngleNode> nodes_;           // node 0 is the zero angle; first pairs follow
  std::size_t first_pair_nodes_end_ = 1;   // nodes before this index have no parent
  std::vector<PeriodicTerm> periodic_;     // grouped by degree
  std::vector<std::size_t> degree_begin_;  // periodic_ index of each degree's group, and the end
  std::vector<double> periodic_coefficients_;
  std::vector<PolynomialTerm> polynomial_;
  std::vector<long double> polynomial_coefficients_;
};

// A program with its own workspace: evaluating allocates nothing.
class SeriesEvaluator {
 public:
  SeriesEvaluator(std::span<const std::int32_t> terms, int argument_count,
                  std::vector<std::vector<long double>> streams)
      : program_(terms, argument_count, std::move(streams)), work_(program_.MakeWorkspace()) {}

  template <int kArguments>
  void Evaluate(const MultipleAngleTable<kArguments>& angles, long double t,
                bool reduce_polynomial, long double* sums) {
    program_.Evaluate(&angles.sines[0][0], &angles.cosines[0][0], t, reduce_polynomial, sums,
                      work_);
  }
  const SeriesProgram& program() const { return program_; }

 private:
  SeriesProgram program_;
  SeriesProgram::Workspace work_;
};

}  // namespace chengyao
