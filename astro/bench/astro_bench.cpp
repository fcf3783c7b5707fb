// One SetMoment (ten bodies, full theories, two light-time passes) over
// moments spread across 1900-2050, and the same ten bodies from the Swiss
// Ephemeris in its built-in analytical mode when that library is available.
//
//   build/bin/chengyao-bench --benchmark_filter='Moment|Swiss'
//       --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "astro/Astropos.h"
#include "astro/Class_at.h"

#ifdef CHENGYAO_HAVE_SWISSEPH
#include <swephexp.h>
#endif

namespace {

using chengyao::CivilMoment;

// A fixed pseudo-random spread of moments (UTC+8) over 1900-2050.
const std::vector<CivilMoment>& SpreadMoments() {
  static const std::vector<CivilMoment> moments = [] {
    std::vector<CivilMoment> list;
    std::uint32_t state = 12345u;
    auto next = [&state](std::uint32_t range) {
      state = state * 1664525u + 1013904223u;
      return static_cast<std::int32_t>((state >> 8) % range);
    };
    for (int i = 0; i < 1024; ++i) {
      list.push_back({1900 + next(151), 1 + next(12), 1 + next(28), next(24), next(60)});
    }
    return list;
  }();
  return moments;
}

void BM_SetMoment(benchmark::State& state) {
  const std::vector<CivilMoment>& moments = SpreadMoments();
  chengyao::MAstroPos pos;
  std::size_t i = 0;
  for (auto _ : state) {
    pos.SetMoment(moments[i]);
    double lon, lat;
    pos.GetMoon(lon, lat);
    benchmark::DoNotOptimize(lon);
    i = (i + 1) % moments.size();
  }
}
BENCHMARK(BM_SetMoment);

#ifdef CHENGYAO_HAVE_SWISSEPH
// The same moments and the same ten bodies, one swe_calc per body.
void BM_SwissEphTenBodies(benchmark::State& state) {
  std::vector<double> julian_days;
  for (const CivilMoment& m : SpreadMoments()) {
    julian_days.push_back(static_cast<double>(chengyao::JulianDay(
        static_cast<std::int16_t>(m.year), static_cast<std::int16_t>(m.month),
        static_cast<std::int16_t>(m.day), static_cast<std::int16_t>(m.hour - 8),
        static_cast<std::int16_t>(m.minute), 0.0f)));
  }
  const int bodies[10] = {SE_SUN,    SE_MOON,   SE_MERCURY, SE_VENUS,   SE_MARS,
                          SE_JUPITER, SE_SATURN, SE_URANUS,  SE_NEPTUNE, SE_PLUTO};
  double xx[6];
  char error[AS_MAXCH];
  std::size_t i = 0;
  for (auto _ : state) {
    for (int body : bodies) {
      swe_calc(julian_days[i], body, SEFLG_MOSEPH, xx, error);
      benchmark::DoNotOptimize(xx[0]);
    }
    i = (i + 1) % julian_days.size();
  }
  swe_close();
}
BENCHMARK(BM_SwissEphTenBodies);
#endif

}  // namespace
