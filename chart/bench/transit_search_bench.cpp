#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "chart/BirthTime.h"
#include "chart/TransitSearch.h"
#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// An engine over a folder of its own without set.ini.
struct BenchEngine {
  explicit BenchEngine(const char* folder) {
    const auto home = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(home / "skydat");
    engine = std::make_unique<MZhanXingEx>(text, canvas, home.string() + "/");
  }
  RichTextBox text;
  RecordingCanvas canvas;
  std::unique_ptr<MZhanXingEx> engine;
};

// One year of every event (all bodies, five aspects, sign and house
// ingresses, stations) for one natal chart.
void BM_TransitSearchYear(benchmark::State& state) {
  BenchEngine bench("chengyao-bench-transits");
  MZhanXingEx& engine = *bench.engine;
  engine.ComputeChart(GregorianBirth("基准", 1990, 5, 17, 14, 30, 119.3f, 26.08f));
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
  BenchEngine bench("chengyao-bench-sensitivity");
  MZhanXingEx& engine = *bench.engine;
  const BirthRecord b = GregorianBirth("基准", 1988, 7, 1, 10, 30, 116.4f, 39.9f);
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
