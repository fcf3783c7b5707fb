#include <benchmark/benchmark.h>

#include <filesystem>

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

}  // namespace
}  // namespace chengyao
