#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/BirthTime.h"
#include "chart/TransitSearch.h"
#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// One year of every event (all bodies, five aspects, sign and house
// ingresses, stations) for one natal chart.
void BM_TransitSearchYear(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "chengyao-bench-transits";
  std::filesystem::create_directories(home / "skydat");
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, home.string() + "/");
  BirthRecord b;
  SetBirthName(b, "基准");
  b.year = 1990;
  b.month = 5;
  b.day = 17;
  b.hour = 14;
  b.minute = 30;
  b.longitude = 119.3f;
  b.latitude = 26.08f;
  engine.ComputeChart(b);
  TransitSearchRequest request;
  request.natal = engine.chart();
  request.from = *DateTime::FromParts(2026, 1, 1);
  request.to = *DateTime::FromParts(2027, 1, 1);
  std::size_t events = 0;
  for (auto _ : state) {
    events = SearchTransits(request).size();
    benchmark::DoNotOptimize(events);
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_TransitSearchYear)->Unit(benchmark::kMillisecond);

// Every sign, house and pillar change within an hour either side of a birth.
void BM_TimeSensitivityScan(benchmark::State& state) {
  const auto home = std::filesystem::temp_directory_path() / "chengyao-bench-sensitivity";
  std::filesystem::create_directories(home / "skydat");
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, home.string() + "/");
  BirthRecord b;
  SetBirthName(b, "基准");
  b.year = 1988;
  b.month = 7;
  b.day = 1;
  b.hour = 10;
  b.minute = 30;
  b.longitude = 116.4f;
  b.latitude = 39.9f;
  std::size_t changes = 0;
  for (auto _ : state) {
    changes = ScanTimeSensitivity(engine, b, 60).value().size();
    benchmark::DoNotOptimize(changes);
  }
  state.counters["changes"] = static_cast<double>(changes);
}
BENCHMARK(BM_TimeSensitivityScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyao
