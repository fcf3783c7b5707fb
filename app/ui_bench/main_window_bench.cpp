// The main window offscreen: the "本命盘" click until the picture and the
// text are on show. Part of chengyao-bench when the desktop program is built.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>
#include <filesystem>

#include "app/UntMain.h"
#include "app/ui_bench/WidgetApplication.h"

namespace chengyao {
namespace {

const bool kHaveWidgets = MakeWidgetApplication();

// Answers nothing: a benchmark that shows a box has failed.
class SilentServices : public QtMainWindowServices {
 public:
  int boxes = 0;
  BoxAnswer ShowBox(QWidget*, const MessageBoxRequest&) override {
    ++boxes;
    return BoxAnswer::No;
  }
  DateTime Now() override { return *DateTime::FromParts(2026, 12, 21, 9, 41); }
};

void BM_NatalChartClick(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  const std::string home = std::filesystem::temp_directory_path() / "chengyao-bench-window";
  std::filesystem::create_directories(home);
  ::setenv("CHENGYAO_HOME", home.c_str(), 1);
  auto services = std::make_unique<SilentServices>();
  SilentServices* answers = services.get();
  TFrmMain window(nullptr, std::move(services));
  window.resize(1000, 700);
  window.show();
  window.Edtname->setText(QString::fromUtf8("李明"));
  window.EdtYear->setText("1990");
  QApplication::processEvents();
  for (auto _ : state) {
    window.Btnpai->click();
    // Paint the picture and the text page as the event loop would.
    QApplication::processEvents();
    window.repaint();
  }
  if (!window.chart_ready() || answers->boxes > 0) state.SkipWithError("the chart request failed");
  window.close();
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_NatalChartClick)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyao
