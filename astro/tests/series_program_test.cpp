// The compiled series against the plain walk of the same term lists, and the
// helpers the fast path relies on (row fills, the extended floor, the shared
// planet angles, the mean elements formed only as far as they are read).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <span>

#include "astro/Class_perturb.h"
#include "astro/Class_planet.h"
#include "astro/Series.h"
#include "astro/SeriesProgram.h"
#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

constexpr long double kJulianDays[] = {2415020.5L, 2433282.42L, 2451545.0L, 2460000.77L,
                                       2469807.5L};

// Largest |compiled − walked| over the moments, per stream, in the table's units.
template <int kStreams, int kArguments, class Fill, class C0, class C1 = C0, class C2 = C0>
void ExpectCompiledMatchesWalk(const char* name, std::span<const std::int32_t> terms,
                               SeriesEvaluator& compiled, Fill fill, bool reduce,
                               double tolerance, const C0* c0, const C1* c1 = nullptr,
                               const C2* c2 = nullptr) {
  SCOPED_TRACE(name);
  double worst = 0.0;
  // One table serves both evaluations, and both get the same time and reduce flag, so any
  // difference comes from the summing alone.
  MultipleAngleTable<kArguments> angles;
  for (long double jd : kJulianDays) {
    fill(jd, angles);
    const long double t = SeriesTime(jd);
    // Sized for the largest case of three streams; only the first kStreams are compared.
    long double walked[3] = {}, fast[3] = {};
    WalkSeries<kStreams>(terms, angles, t, reduce, walked, c0, c1, c2);
    compiled.Evaluate(angles, t, reduce, fast);
    for (int s = 0; s < kStreams; ++s) {
      worst = std::max(worst, static_cast<double>(std::abs(fast[s] - walked[s])));
    }
  }
  // Printed before the check, so the margin can be seen on a passing run too.
  std::printf("  %-10s worst |compiled - walk| %.3g\n", name, worst);
  EXPECT_LE(worst, tolerance);
}

TEST(SeriesProgram, EveryTableMatchesTheWalk) {
  const struct {
    const char* name;
    const PlanetSeriesTable* table;
  } planets[] = {{"Mercury", &kMercuryTable}, {"Venus", &kVenusTable},
                 {"Mars", &kMarsTable},       {"Jupiter", &kJupiterTable},
                 {"Saturn", &kSaturnTable},   {"Uranus", &kUranusTable},
                 {"Neptune", &kNeptuneTable}, {"Pluto", &kPlutoTable}};
  for (const auto& p : planets) {
    const PlanetSeriesTable& table = *p.table;
    // The term lists use nine arguments although the angle table has 18 rows. The streams go in as
    // longitude, latitude, radius, and the walk below must get its coefficients in that same
    // order.
    SeriesEvaluator compiled(table.arguments, 9,
                             {ToExtended(table.longitude), ToExtended(table.latitude),
                              ToExtended(table.radius)});
    // Only multiples up to the table's own max_harmonic are formed, so a max_harmonic set too low
    // would leave out angles that the terms read.
    auto fill = [&](long double jd, PlanetAngles& angles) {
      FillPlanetAngles(jd, table.time_scale, table.max_harmonic, angles);
    };
    // Arc seconds: the longitude coefficients are rounded to double.
    ExpectCompiledMatchesWalk<3, 18>(p.name, table.arguments, compiled, fill, true, 1e-9,
                                     table.longitude.data(), table.latitude.data(),
                                     table.radius.data());
  }

  astro_meanelements elements;
  auto fill = [&](long double jd, MultipleAngleTable<kMeanElementCount>& angles) {
    // Copies the angles into the helper's table, so both evaluations read the same copy.
    angles = elements.ComputeMeanElements(jd).angles;
  };
  // Units of 1e-4″: the coefficients are integers, so only the grouping of
  // the additions differs.
  SeriesEvaluator barycentre(kBarycentreTable.arguments, kMeanElementCount,
                             {ToExtended(kBarycentreTable.longitude),
                              ToExtended(kBarycentreTable.latitude),
                              ToExtended(kBarycentreTable.radius)});
  ExpectCompiledMatchesWalk<3, kMeanElementCount>(
      "Barycentre", kBarycentreTable.arguments, barycentre, fill, false, 1e-6,
      kBarycentreTable.longitude.data(), kBarycentreTable.latitude.data(),
      kBarycentreTable.radius.data());
  // Longitude and radius of the Moon share one argument list, so stream 1 is the radius here, not
  // the latitude. Latitude has its own list and is checked separately below.
  SeriesEvaluator longitude_radius(kMoonLongitudeRadiusTable.arguments, kMeanElementCount,
                                   {ToExtended(kMoonLongitudeRadiusTable.longitude),
                                    ToExtended(kMoonLongitudeRadiusTable.radius)});
  ExpectCompiledMatchesWalk<2, kMeanElementCount>(
      "Moon lon/r", kMoonLongitudeRadiusTable.arguments, longitude_radius, fill, false, 1e-6,
      kMoonLongitudeRadiusTable.longitude.data(), kMoonLongitudeRadiusTable.radius.data());
  SeriesEvaluator latitude(kMoonLatitudeTable.arguments, kMeanElementCount,
                           {ToExtended(kMoonLatitudeTable.latitude)});
  ExpectCompiledMatchesWalk<1, kMeanElementCount>("Moon lat", kMoonLatitudeTable.arguments,
                                                  latitude, fill, false, 1e-6,
                                                  kMoonLatitudeTable.latitude.data());
}

TEST(SeriesProgram, WideVectorsGiveTheSameBits) {
  // Whether wide vectors are in use is only known from a built evaluator, so a small one with a
  // single stream is made just to ask. Without them there would be no second path to compare.
  SeriesEvaluator probe(kMercuryTable.arguments, 9, {ToExtended(kMercuryTable.latitude)});
  if (!probe.program().wide_vectors()) GTEST_SKIP() << "no AVX2 on this processor";
  astro_meanelements elements;
  const struct {
    const char* name;
    const IntegerSeriesTable* table;
    // The number of coefficient lists that are not empty.
    int streams;
  } lunar[] = {{"Barycentre", &kBarycentreTable, 3},
               {"Moon lon/r", &kMoonLongitudeRadiusTable, 2},
               {"Moon lat", &kMoonLatitudeTable, 1}};
  for (const auto& l : lunar) {
    SCOPED_TRACE(l.name);
    std::vector<std::vector<long double>> streams;
    for (auto s : {l.table->longitude, l.table->latitude, l.table->radius}) {
      // A table without a stream has an empty list for it, and passing that on would shift the
      // meaning of the streams. For "Moon lon/r" this leaves longitude and radius.
      if (!s.empty()) streams.push_back(ToExtended(s));
    }
    ASSERT_EQ(static_cast<int>(streams.size()), l.streams);
    SeriesEvaluator wide(l.table->arguments, kMeanElementCount, streams);
    SeriesEvaluator narrow(l.table->arguments, kMeanElementCount, streams);
    // Both evaluators are built from the same input and differ only in this switch.
    narrow.set_wide_vectors(false);
    for (long double jd : kJulianDays) {
      const auto& angles = elements.ComputeMeanElements(jd).angles;
      long double a[3] = {}, b[3] = {};
      wide.Evaluate(angles, SeriesTime(jd), false, a);
      narrow.Evaluate(angles, SeriesTime(jd), false, b);
      // Floating-point addition depends on its order, so exact equality means that both paths must
      // group their additions alike. Slots beyond the table's streams start at zero in both
      // arrays.
      for (int s = 0; s < 3; ++s) EXPECT_EQ(a[s], b[s]) << s;
    }
  }
  for (const PlanetSeriesTable* table : {&kMercuryTable, &kMarsTable, &kSaturnTable, &kPlutoTable}) {
    std::vector<std::vector<long double>> streams = {
        ToExtended(table->longitude), ToExtended(table->latitude), ToExtended(table->radius)};
    SeriesEvaluator wide(table->arguments, 9, streams);
    SeriesEvaluator narrow(table->arguments, 9, streams);
    narrow.set_wide_vectors(false);
    PlanetAngles angles;
    for (long double jd : kJulianDays) {
      FillPlanetAngles(jd, table->time_scale, table->max_harmonic, angles);
      // Uses the table's own time scale, the same one its angles were filled with.
      const long double t = SeriesTime(jd, table->time_scale);
      long double a[3] = {}, b[3] = {};
      wide.Evaluate(angles, t, true, a);
      narrow.Evaluate(angles, t, true, b);
      for (int s = 0; s < 3; ++s) EXPECT_EQ(a[s], b[s]) << s;
    }
  }
}

// A term is a count of arguments, then a pair of multiple and argument number (from 1) for each,
// then the highest power of time; -1 ends the list. So 1, 1, 1, 0 is one times argument 1 with no
// power of time. A count of 0 makes a polynomial term. For each power, a periodic term takes two
// coefficients and a polynomial term one.
TEST(SeriesProgram, ListShapesAndBrokenLists) {
  MultipleAngleTable<2> angles;
  FillMultipleAngles(0.3, 2, angles.sines[0], angles.cosines[0]);
  FillMultipleAngles(1.1, 2, angles.sines[1], angles.cosines[1]);
  // Five values are enough for the valid lists. In "runs past the coefficients" the first term
  // takes two and the second, with power 1, needs four more, which makes six.
  const double coefficients[] = {0.25, 1.0, 0.5, -2.0, 3.0};
  const std::vector<std::int32_t> first_term = {1, 1, 1, 0, -1};
  const struct {
    const char* name;
    std::vector<std::int32_t> terms;
    std::vector<std::int32_t> walked;  // the list the compiled one must equal
  } cases[] = {
      // A zero multiple is skipped and does not set the angle.
      {"zero multiple", {2, 0, 1, -2, 2, 0, -1}, {2, 0, 1, -2, 2, 0, -1}},
      // All multiples zero: the zero angle (cos 1, sin 0).
      {"all zero", {1, 0, 1, 0, -1}, {1, 0, 1, 0, -1}},
      {"polynomial then periodic", {0, 0, 1, 1, 2, 0, -1}, {0, 0, 1, 1, 2, 0, -1}},
      // Cut where the list breaks; the terms before it stay.
      {"runs past its end", {1, 1, 1, 0, 2, 1}, first_term},
      {"runs past the coefficients", {1, 1, 1, 0, 1, 1, 2, 1, -1}, first_term},
      {"argument outside the table", {1, 1, 1, 0, 1, 1, 3, 0, -1}, first_term},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SeriesEvaluator compiled(c.terms, 2, {ToExtended(std::span<const double>(coefficients))});
    // For the broken lists this expects one term, which shows that the faulty term was dropped
    // whole rather than kept in part.
    EXPECT_EQ(compiled.program().term_count(), DescribeTermList(c.walked).periodic_terms +
                                                   DescribeTermList(c.walked).polynomial_terms);
    long double fast = 0.0L, walked = 0.0L;
    compiled.Evaluate(angles, 0.0L, false, &fast);
    // The walk gets the already shortened list, never the broken one, so its sum is what the
    // compiled series should reach after cutting.
    WalkSeries<1>(c.walked, angles, 0.0L, false, &walked, coefficients);
    EXPECT_EQ(fast, walked);
  }
}

TEST(MultipleAngles, RowsSideBySideEqualOneRowAtATime) {
  MultipleAngleTable<4> together;
  const double x[4] = {0.3, -2.9, 5.5, 1.0};
  // Rows of very different lengths, so some end long before others while they are filled together.
  // No count may exceed kMaxHarmonic, the size of the buffers below.
  const int counts[4] = {31, 0, 7, 1};
  FillMultipleAngleRows(together, x, counts);
  for (int r = 0; r < 4; ++r) {
    if (counts[r] == 0) continue;
    double s[kMaxHarmonic], c[kMaxHarmonic];
    // Each row is formed again alone and must match exactly, so filling rows together may not
    // change the order of operations within a row.
    FillMultipleAngles(x[r], counts[r], s, c);
    for (int k = 0; k < counts[r]; ++k) {
      EXPECT_EQ(together.sines[r][k], s[k]) << r << " " << k;
      EXPECT_EQ(together.cosines[r][k], c[k]) << r << " " << k;
    }
  }
  EXPECT_EQ(together.sines[1][0], 0.0);  // a row with count 0 is left alone
}

TEST(MultipleAngles, FloorExtendedIsTheFloor) {
  // Chosen where a floor easily goes wrong. -1e-30 must give -1 although it is almost zero, and
  // -2.0 must stay -2. The value just below 1 would round to 1 in double. -0x1p63 is the smallest
  // number a signed 64-bit integer holds, and 1e30 is far outside that range, so a plain
  // conversion to an integer would not do.
  const long double values[] = {-2.5L, -2.0L, -1e-30L, 0.0L, 0.3L, 0.999999999999999999L, 1.0L,
                                2.5L, 123456789.999L, -987654321.0001L, 0x1p62L, -0x1p63L,
                                1e30L};
  for (long double v : values) EXPECT_EQ(FloorExtended(v), std::floor(v)) << static_cast<double>(v);
  EXPECT_TRUE(std::isnan(FloorExtended(std::nanl(""))));
}

TEST(PlanetSeries, CommonAnglesGiveTheSameResult) {
  PlanetAngles common;
  int harmonics[18] = {};
  // Asks for every multiple of every row, so one fill serves all the tables, whatever each of them
  // needs.
  for (int i = 0; i < 18; ++i) harmonics[i] = kMaxHarmonic;
  for (long double jd : kJulianDays) {
    FillPlanetAngles(jd, kSeriesTimeScale, harmonics, common);
    for (const PlanetSeriesTable* table : {&kMercuryTable, &kSaturnTable, &kPlutoTable}) {
      // Two separate objects, so the second cannot reuse anything the first one computed. The
      // first forms its own angles, the second reads the common ones; equality shows that forming
      // extra multiples does not disturb the lower ones.
      astro_planet own(*table), shared(*table);
      const SphericalVector a = own.EvaluatePlanetSeries(jd);
      const SphericalVector b = shared.EvaluatePlanetSeries(jd, common);
      EXPECT_EQ(a.longitude, b.longitude);
      EXPECT_EQ(a.latitude, b.latitude);
      EXPECT_EQ(a.radius, b.radius);
    }
  }
}

TEST(MeanElements, FewerMultiplesLeaveTheFormedOnesAlone) {
  astro_meanelements all, some;
  int harmonics[kMeanElementCount] = {};
  // Rows 2 and 12 get 29 and 4 multiples, and the other rows none. The counts must be set before
  // ComputeMeanElements, which they govern.
  harmonics[2] = 29;
  harmonics[12] = 4;
  some.SetHarmonics(harmonics);
  const MeanElements& a = all.ComputeMeanElements(2440000.5L);
  const MeanElements& b = some.ComputeMeanElements(2440000.5L);
  // The elements themselves are still computed in full; the counts limit only their sines and
  // cosines. That is why all elements are compared here, but only the requested multiples below.
  for (int i = 0; i < kMeanElementCount; ++i) EXPECT_EQ(a.element[i], b.element[i]) << i;
  for (int i : {2, 12}) {
    for (int k = 0; k < harmonics[i]; ++k) {
      EXPECT_EQ(a.angles.sines[i][k], b.angles.sines[i][k]);
      EXPECT_EQ(a.angles.cosines[i][k], b.angles.cosines[i][k]);
    }
  }
}

}  // namespace
}  // namespace chengyao
