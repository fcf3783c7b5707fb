#include <benchmark/benchmark.h>

#include "platform/RecordingCanvas.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtChartCanvas.h"
#include "tools/PerpetualCalendar.h"

namespace chengyao {
namespace {

// Answers nothing: a redraw of a valid month shows no box.
class SilentDialogs final : public UserDialogs {
 public:
  void Show(const std::string&, const std::string&, MessageIcon) override {}
  bool Ask(const std::string&, const std::string&, MessageIcon) override { return true; }
  void ShowPlain(const std::string&) override {}
  void ShowFailure(const std::string&) override {}
  DateTime Now() const override { return *DateTime::FromParts(2024, 2, 10, 14, 30); }
  std::optional<std::uint32_t> PickColor(std::uint32_t) override { return std::nullopt; }
};

// One redraw as the calendar window runs it on every event: layout with 31
// lunar conversions and two solar terms, the grid painted, the pillars.
template <class Canvas>
void RedrawMonth(benchmark::State& state) {
  EnsureOffscreenGuiApplication("chengyao-bench");
  SilentDialogs ui;
  Canvas canvas(kCalendarPictureWidth, kCalendarPictureHeight);
  PerpetualCalendar calendar(ui, canvas);
  calendar.Create();
  calendar.controls().month_index = 2;  // March: 31 days, six rows
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar.Redraw());
    if constexpr (std::is_same_v<Canvas, RecordingCanvas>) canvas.ClearOperations();
    if constexpr (std::is_same_v<Canvas, QtChartCanvas>) benchmark::DoNotOptimize(canvas.image().constBits());
  }
}

void BM_CalendarMonthRedraw(benchmark::State& state) { RedrawMonth<QtChartCanvas>(state); }
BENCHMARK(BM_CalendarMonthRedraw)->Unit(benchmark::kMicrosecond);

void BM_CalendarMonthRedrawRecorded(benchmark::State& state) { RedrawMonth<RecordingCanvas>(state); }
BENCHMARK(BM_CalendarMonthRedrawRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chengyao
