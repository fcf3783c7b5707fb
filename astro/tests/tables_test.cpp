// The generated tables against the published theories' counts and telling rows.
#include <gtest/gtest.h>

#include <vector>

#include "astro/Series.h"
#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

// Expected shape of one planet's table. harmonics lists the highest multiple used of each of the
// nine arguments, and coefficients is the length of each of the three streams, not their total.
struct PlanetExpectation {
  const char* name;
  const PlanetSeriesTable* table;
  std::vector<int> harmonics;
  int max_power;
  double mean_distance;
  int periodic_terms;
  std::size_t coefficients;
};

TEST(PlanetTables, MatchThePublishedTheory) {
  const PlanetExpectation planets[] = {
      {"Mercury", &kMercuryTable, {11, 14, 10, 11, 4, 5, 2, 0, 0}, 6, 0.3870983098, 129, 400},
      {"Venus", &kVenusTable, {5, 14, 13, 8, 4, 5, 1, 0, 0}, 5, 0.72332982, 107, 284},
      {"Mars", &kMarsTable, {0, 5, 12, 24, 9, 7, 3, 2, 0}, 5, 1.53033488271, 200, 677},
      {"Jupiter", &kJupiterTable, {0, 0, 1, 0, 9, 16, 7, 5, 0}, 6, 5.2026032092, 141, 595},
      {"Saturn", &kSaturnTable, {0, 0, 1, 0, 8, 18, 9, 5, 0}, 7, 9.55758135486, 214, 788},
      {"Uranus", &kUranusTable, {0, 0, 0, 0, 5, 10, 9, 12, 0}, 6, 19.2184460618, 176, 532},
      {"Neptune", &kNeptuneTable, {0, 0, 0, 0, 3, 8, 7, 9, 0}, 3, 30.1103868694, 58, 162},
      {"Pluto", &kPlutoTable, {0, 0, 0, 0, 2, 2, 9, 13, 13}, 7, 39.54, 172, 604},
  };
  for (const PlanetExpectation& p : planets) {
    SCOPED_TRACE(p.name);
    const PlanetSeriesTable& t = *p.table;
    EXPECT_EQ(t.argument_count, 9);
    // max_harmonic counts arguments from 0 and has room for eighteen; the planets use the first
    // nine, and the loop below requires zeros in the rest.
    EXPECT_EQ(std::vector<int>(t.max_harmonic, t.max_harmonic + 9), p.harmonics);
    for (int i = 9; i < 18; ++i) EXPECT_EQ(t.max_harmonic[i], 0);
    EXPECT_EQ(t.max_power, p.max_power);
    EXPECT_EQ(t.mean_distance, p.mean_distance);
    // The time unit in days: 10000 Julian years of 365.25 days.
    EXPECT_EQ(t.time_scale, 3652500.0);

    const TermListShape shape = DescribeTermList(t.arguments);
    EXPECT_TRUE(shape.ends_cleanly);
    // Together with ends_cleanly this shows that the end mark is the last entry, with nothing left
    // over behind it.
    EXPECT_EQ(shape.list_length, t.arguments.size());
    EXPECT_EQ(shape.periodic_terms, p.periodic_terms);
    EXPECT_EQ(shape.polynomial_terms, 1);
    EXPECT_EQ(shape.max_degree, p.max_power);
    // max_multiple is indexed by argument number from 1, unlike max_harmonic, hence the offset of
    // one. Comparing both with the same list ties the stored limits to the terms actually present;
    // a limit set too low would leave multiples unfilled that the walk reads.
    EXPECT_EQ(std::vector<int>(shape.max_multiple + 1, shape.max_multiple + 10), p.harmonics);
    // The walk ends exactly at the end of every coefficient stream.
    EXPECT_EQ(shape.coefficients, p.coefficients);
    // One argument list drives all three streams, so they must have equal lengths.
    EXPECT_EQ(t.longitude.size(), p.coefficients);
    EXPECT_EQ(t.latitude.size(), p.coefficients);
    EXPECT_EQ(t.radius.size(), p.coefficients);
    // Every table begins with its polynomial term (the mean longitude).
    EXPECT_EQ(t.arguments[0], 0);
  }
}

TEST(PlanetTables, TellingRows) {
  const struct {
    const PlanetSeriesTable* table;
    long double first[4];
  } rows[] = {
      {&kMercuryTable, {35.85255L, -163.26379L, 53810162857.56026L, 908082.18475L}},
      {&kVenusTable, {9.08078L, 55.42416L, 21066413644.98911L, 655127.20186L}},
      {&kNeptuneTable, {-1376.8648L, 730.3897L, 78655362.50948L, 1095691.38676L}},
  };
  for (const auto& row : rows) {
    // Degree 3 means that the first four longitude values belong to the polynomial, ending with
    // its constant.
    EXPECT_EQ(row.table->arguments[1], 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(row.table->longitude[i], row.first[i]);
  }
  // Skips the polynomial's two entries (0 and its degree) to reach the first periodic term. A term
  // is the number of pairs, the pairs (multiple, argument), then the degree: 3 pairs, 1 × arg 1 −
  // 10 × arg 3 + 11 × arg 4, degree 0.
  const std::vector<int> mercury_first(kMercuryTable.arguments.begin() + 2,
                                       kMercuryTable.arguments.begin() + 10);
  EXPECT_EQ(mercury_first, (std::vector<int>{3, 1, 1, -10, 3, 11, 4, 0}));
  for (const PlanetSeriesTable* t : {&kJupiterTable, &kSaturnTable}) {
    // The two tables share their first periodic term: 2 × arg 5 − 6 × arg 6 + 3 × arg 7, degree 0.
    const std::vector<int> first(t->arguments.begin() + 2, t->arguments.begin() + 10);
    EXPECT_EQ(first, (std::vector<int>{3, 2, 5, -6, 6, 3, 7, 0}));
  }
}

// Expected shape of an integer table. Unlike the planets' tables, these may lack a coordinate; the
// has_ flags say which streams are filled. An empty harmonics list switches off the harmonics and
// highest-degree checks.
struct IntegerExpectation {
  const char* name;
  const IntegerSeriesTable* table;
  bool has_longitude, has_latitude, has_radius;
  double mean_distance;
  int periodic_terms;
  // Degree of the leading polynomial alone; periodic terms may go higher.
  int polynomial_degree;
  std::size_t coefficients;
  std::vector<std::pair<int, int>> harmonics;  // argument number, highest multiple
};

TEST(IntegerTables, MatchThePublishedTheory) {
  const IntegerExpectation tables[] = {
      {"barycentre", &kBarycentreTable, true, true, true, 1.000139872959708, 232, 3, 738, {}},
      {"moon longitude and radius", &kMoonLongitudeRadiusTable, true, false, true,
       0.00257356868953, 631, 3, 1562,
       {{1, 3}, {2, 26}, {3, 29}, {4, 23}, {5, 5}, {6, 10}, {10, 8}, {11, 4}, {12, 4}, {13, 6}, {14, 2}}},
      {"moon latitude", &kMoonLatitudeTable, false, true, false, 0.00257356868953, 360, 1, 850,
       {{2, 26}, {3, 29}, {4, 8}, {5, 3}, {6, 5}, {10, 6}, {11, 5}, {12, 3}, {13, 5}, {14, 1}}},
  };
  for (const IntegerExpectation& e : tables) {
    SCOPED_TRACE(e.name);
    const IntegerSeriesTable& t = *e.table;
    EXPECT_EQ(t.mean_distance, e.mean_distance);
    EXPECT_EQ(t.time_scale, 3652500.0);
    const TermListShape shape = DescribeTermList(t.arguments);
    EXPECT_TRUE(shape.ends_cleanly);
    EXPECT_EQ(shape.list_length, t.arguments.size());
    EXPECT_EQ(shape.periodic_terms, e.periodic_terms);
    EXPECT_EQ(shape.polynomial_terms, 1);
    // With exactly one polynomial term in the list, a leading 0 means that it comes first, so the
    // next entry is its degree.
    EXPECT_EQ(t.arguments[0], 0);
    EXPECT_EQ(t.arguments[1], e.polynomial_degree);
    EXPECT_EQ(shape.coefficients, e.coefficients);
    // A coordinate the table does not cover must have an empty stream, not one padded with zeros.
    EXPECT_EQ(t.longitude.size(), e.has_longitude ? e.coefficients : 0u);
    EXPECT_EQ(t.latitude.size(), e.has_latitude ? e.coefficients : 0u);
    EXPECT_EQ(t.radius.size(), e.has_radius ? e.coefficients : 0u);
    EXPECT_EQ(shape.max_multiple[9], 0) << "argument 9 has no mean element";
    if (!e.harmonics.empty()) {
      std::vector<std::pair<int, int>> used;
      // Collects the arguments that occur, in rising order, so that the list also fails when an
      // unexpected argument turns up, not just when a limit differs.
      for (int m = 1; m <= 19; ++m) {
        if (shape.max_multiple[m] != 0) used.emplace_back(m, shape.max_multiple[m]);
      }
      EXPECT_EQ(used, e.harmonics);
      // This holds for the latitude table too, whose polynomial has degree 1, so there the degree
      // 3 comes from periodic terms.
      EXPECT_EQ(shape.max_degree, 3);
    }
  }
}

TEST(IntegerTables, TellingRows) {
  // Copies the first n values into a vector, which the test framework can compare and print as a
  // whole. The span must hold at least n values.
  auto first = [](std::span<const std::int32_t> s, std::size_t n) {
    return std::vector<int>(s.begin(), s.begin() + n);
  };
  EXPECT_EQ(first(kBarycentreTable.longitude, 4), (std::vector<int>{-242809, -178223, -6154, -6547}));
  EXPECT_EQ(first(kMoonLongitudeRadiusTable.longitude, 8),
            (std::vector<int>{175667, 66453, 5249, -42, 20057, 403, -2360, 6148}));
  EXPECT_EQ(first(kMoonLongitudeRadiusTable.radius, 4), (std::vector<int>{-5422, -2120, 1077, 772}));
  // 4 × Earth − 8 × Mars + 3 × Jupiter, degree 1.
  EXPECT_EQ(first(kMoonLongitudeRadiusTable.arguments, 10),
            (std::vector<int>{0, 3, 3, 4, 3, -8, 4, 3, 5, 1}));
  // The polynomial of degree 1 takes −3 and −4. The next four belong to the first periodic term,
  // also of degree 1: a cosine and a sine amplitude for each of its two powers.
  EXPECT_EQ(first(kMoonLatitudeTable.latitude, 6), (std::vector<int>{-3, -4, 4, -1856, 0, 8043}));
  // D + l′ − F, degree 1.
  EXPECT_EQ(first(kMoonLatitudeTable.arguments, 10),
            (std::vector<int>{0, 1, 3, 1, 10, 1, 12, -1, 11, 1}));
}

TEST(NutationTable, TellingRows) {
  // Flattens a row in a fixed order: five multiples, then the psi and eps amplitudes, each
  // followed by its rate. The expected rows below depend on this order.
  auto row = [](const NutationRow& r) {
    return std::vector<int>{r.l, r.l_sun, r.f, r.d, r.omega, r.psi, r.psi_rate, r.eps, r.eps_rate};
  };
  EXPECT_EQ(row(kNutationRows[0]), (std::vector<int>{0, 0, 0, 0, 2, 2062, 2, -895, 5}));
  EXPECT_EQ(row(kNutationRows[1]), (std::vector<int>{-2, 0, 2, 0, 1, 46, 0, -24, 0}));
  EXPECT_EQ(row(kNutationRows[2]), (std::vector<int>{2, 0, -2, 0, 0, 11, 0, 0, 0}));
  // The three rows above are checked by position, these four by content wherever they stand. The
  // first is the term in 2F − 2D + 2Ω with −13187 in psi and 5736 in eps.
  const std::vector<std::vector<int>> main_terms = {
      {0, 0, 2, -2, 2, -13187, -16, 5736, -31},
      {0, 1, 0, 0, 0, 1426, -34, 54, -1},
      {0, 0, 2, 0, 2, -2274, -2, 977, -5},
      {1, 0, 0, 0, 0, 712, 1, -7, 0},
  };
  for (const auto& wanted : main_terms) {
    bool found = false;
    for (const NutationRow& r : kNutationRows) found = found || row(r) == wanted;
    // Index 5 is the psi amplitude, printed to tell which term was not found.
    EXPECT_TRUE(found) << wanted[5];
  }
}

TEST(TermLists, ATruncatedListIsReportedUnfinished) {
  // After the polynomial (0, 3) a term announces two pairs, but the list stops after one, without
  // the second pair, a degree or the end mark. The walk has to notice the end of the span instead
  // of reading past it.
  const std::int32_t truncated[] = {0, 3, 2, 1, 1};
  const TermListShape shape = DescribeTermList(truncated);
  EXPECT_FALSE(shape.ends_cleanly);
}

}  // namespace
}  // namespace chengyao
