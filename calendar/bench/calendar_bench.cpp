/*
 * Times the table path and the computed path of each conversion and of the solar terms. The year
 * in each call selects the path: 2000 and 2001 lie in the table range, 1850 does not. Results go
 * through DoNotOptimize so that the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include "calendar/Yidate.h"

namespace {

using chengyao::CYiDate;
using chengyao::LunarDate;

void BM_SolarToLunarTable(benchmark::State& state) {
  const CYiDate calendar;
  LunarDate lunar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.SolarToLunar({2001, 5, 23, 12, 0}, lunar));
    // The lunar date leaves through the reference argument, so it needs its own guard besides the
    // returned leap flag.
    benchmark::DoNotOptimize(lunar);
  }
}
BENCHMARK(BM_SolarToLunarTable);

void BM_SolarToLunarFallback(benchmark::State& state) {
  const CYiDate calendar;
  LunarDate lunar;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.SolarToLunar({1850, 5, 23, 12, 0}, lunar));
    benchmark::DoNotOptimize(lunar);
  }
}
BENCHMARK(BM_SolarToLunarFallback);

void BM_LunarToSolarTable(benchmark::State& state) {
  const CYiDate calendar;
  for (auto _ : state) benchmark::DoNotOptimize(calendar.LunarToSolar({2001, 4, 29, 12, 0}, true));
}
BENCHMARK(BM_LunarToSolarTable);

// Slower by design than one conversion: each day the search tries costs a full fallback
// conversion.
void BM_LunarToSolarFallback(benchmark::State& state) {
  const CYiDate calendar;
  for (auto _ : state) benchmark::DoNotOptimize(calendar.LunarToSolar({1850, 4, 29, 12, 0}, false));
}
BENCHMARK(BM_LunarToSolarFallback);

void BM_SolarTermTable(benchmark::State& state) {
  const CYiDate calendar;
  for (auto _ : state) benchmark::DoNotOptimize(calendar.SolarTerm(2000, 2, true));
}
BENCHMARK(BM_SolarTermTable);

void BM_SolarTermFormula(benchmark::State& state) {
  const CYiDate calendar;
  for (auto _ : state) benchmark::DoNotOptimize(calendar.SolarTerm(1850, 2, true));
}
BENCHMARK(BM_SolarTermFormula);

}  // namespace
