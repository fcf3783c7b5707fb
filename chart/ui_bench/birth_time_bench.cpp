// Opening the birth-time check for a chart, offscreen, and asking it for
// another window of minutes: the daylight-saving and solar-time answers and
// the ± N-minute scan, each on the dialog's one scratch engine.
#include <benchmark/benchmark.h>

#include <QSpinBox>
#include <filesystem>

#include "app/ui_bench/WidgetApplication.h"
#include "chart/UntBirthTime.h"
#include "chart/Zhanxing.h"

namespace chengyao {
namespace {

const bool kHaveWidgets = MakeWidgetApplication();

BirthRecord BenchBirth() {
  BirthRecord birth = GregorianBirth("基准", 1988, 7, 1, 10, 30, 116.4f, 39.9f);
  birth.province = 1;  // 北京市: daylight saving time was in force
  return birth;
}

std::string BenchHome() {
  const auto home = std::filesystem::temp_directory_path() / "chengyao-bench-birth-time";
  std::filesystem::create_directories(home);
  return home.string() + "/";
}

void BM_BirthTimeDialogOpen(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  BirthRecord birth = BenchBirth();
  const DaylightSavingDecision dst = ApplyDaylightSaving(birth, DstMode::Off).value();
  const std::string home = BenchHome();
  for (auto _ : state) {
    TFrmBirthTime dialog(birth, dst, home);
    benchmark::DoNotOptimize(dialog.LstChanges);
  }
}
BENCHMARK(BM_BirthTimeDialogOpen)->Unit(benchmark::kMillisecond);

// The window alternates between 30 and 35 minutes, one scan a change.
void BM_BirthTimeWindowChange(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  BirthRecord birth = BenchBirth();
  const DaylightSavingDecision dst = ApplyDaylightSaving(birth, DstMode::Off).value();
  TFrmBirthTime dialog(birth, dst, BenchHome());
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    dialog.SpnWindow->setValue(wide ? 35 : 30);
  }
}
BENCHMARK(BM_BirthTimeWindowChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyao
