#include <benchmark/benchmark.h>

#include <filesystem>

#include "astro/Astropos.h"
#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// A folder without set.ini: the settings come from their defaults, as on a
// first start; the file is still looked up at every computation.
std::string BenchHome() {
  static const std::string home = [] {
    auto dir = std::filesystem::temp_directory_path() / "chengyao-bench-chart";
    std::filesystem::create_directories(dir / "skydat");
    return dir.string() + "/";
  }();
  return home;
}

// Births spread over 1900..2050, every hour and zone.
BirthRecord BirthNumber(int k) {
  BirthRecord b;
  SetBirthName(b, "基准");
  b.year = static_cast<std::int16_t>(1900 + (k * 37) % 151);
  b.month = static_cast<std::int16_t>(1 + (k * 5) % 12);
  b.day = static_cast<std::int16_t>(1 + (k * 11) % 28);
  b.hour = static_cast<std::int16_t>((k * 7) % 24);
  b.minute = static_cast<std::int16_t>((k * 13) % 60);
  b.longitude = static_cast<float>(73 + (k * 3) % 62);
  b.latitude = static_cast<float>(18 + (k * 7) % 35);
  return b;
}

void BM_ComputeChart(benchmark::State& state) {
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, BenchHome());
  int k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine.ComputeChart(BirthNumber(k++ % 1024)));
}
BENCHMARK(BM_ComputeChart)->Unit(benchmark::kMicrosecond);

// The same births with the angles and cusps from the precise rules.
void BM_ComputeChartPreciseHouses(benchmark::State& state) {
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, BenchHome());
  engine.ForcePreciseHouses(true);
  int k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine.ComputeChart(BirthNumber(k++ % 1024)));
}
BENCHMARK(BM_ComputeChartPreciseHouses)->Unit(benchmark::kMicrosecond);

void BM_SetMomentForComparison(benchmark::State& state) {
  MAstroPos pos;
  int k = 0;
  for (auto _ : state) {
    BirthRecord b = BirthNumber(k++ % 1024);
    pos.SetMoment(CivilMoment{b.year, b.month, b.day, b.hour, b.minute});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetMomentForComparison)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chengyao
