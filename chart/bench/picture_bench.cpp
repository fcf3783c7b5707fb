#include <benchmark/benchmark.h>

#include <filesystem>

#include "chart/Zhanxing.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

std::string Home() {
  auto dir = std::filesystem::temp_directory_path() / "chengyao-bench-picture";
  std::filesystem::create_directories(dir / "skydat");
  return dir.string() + "/";
}

BirthRecord Birth() {
  BirthRecord b;
  SetBirthName(b, "基准");
  b.year = 1990;
  b.month = 5;
  b.day = 17;
  b.hour = 14;
  b.minute = 30;
  b.longitude = 119.3f;
  b.latitude = 26.08f;
  b.place = "福建省-福州市";
  return b;
}

// The whole natal picture and text as the program makes them.
void BM_NatalPicture(benchmark::State& state) {
  EnsureOffscreenGuiApplication("chengyao-bench");
  RichTextBox text;
  QtChartCanvas canvas;
  MZhanXingEx engine(text, canvas, Home());
  for (auto _ : state) benchmark::DoNotOptimize(engine.ComputeNatal(Birth()));
}
BENCHMARK(BM_NatalPicture)->Unit(benchmark::kMicrosecond);

void BM_TransitPicture(benchmark::State& state) {
  EnsureOffscreenGuiApplication("chengyao-bench");
  RichTextBox text;
  QtChartCanvas canvas;
  MZhanXingEx engine(text, canvas, Home());
  engine.ComputeNatal(Birth());
  TransitMoment when;
  when.year = 2026;
  when.month = 12;
  when.day = 20;
  when.hour = 20;
  for (auto _ : state) benchmark::DoNotOptimize(engine.ComputeTransit(when));
}
BENCHMARK(BM_TransitPicture)->Unit(benchmark::kMicrosecond);

// The natal computation alone, to tell the share of drawing and text.
void BM_NatalComputeOnly(benchmark::State& state) {
  RichTextBox text;
  QtChartCanvas canvas(1, 1);
  MZhanXingEx engine(text, canvas, Home());
  for (auto _ : state) benchmark::DoNotOptimize(engine.ComputeChart(Birth()));
}
BENCHMARK(BM_NatalComputeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

// Drawing and text into a recording canvas: what the engine itself spends,
// apart from painting pixels.
void BM_NatalRecorded(benchmark::State& state) {
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, Home());
  for (auto _ : state) {
    canvas.ClearOperations();
    benchmark::DoNotOptimize(engine.ComputeNatal(Birth()));
  }
}
BENCHMARK(BM_NatalRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chengyao
