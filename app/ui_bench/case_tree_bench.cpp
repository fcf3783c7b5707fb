// The case tree with a store of 100,000 cases in 12 categories: start-up of
// the main window to shown (the tree holds the live cases of the first 300
// slots), and "显示全部命例" filling the tree with all 100,000 and painting
// it. Offscreen platform, warm file caches.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>

#include "app/UntCaseTree.h"
#include "app/UntMain.h"
#include "app/testing/AnsweringServices.h"
#include "app/ui_bench/WidgetApplication.h"
#include "cases/CaseRecord.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

const bool kHaveWidgets = MakeWidgetApplication();

// Answers No: the benchmarks show no message.
struct QuietServices : test_support::AnsweringServices {
  QuietServices() { unqueued = BoxAnswer::No; }
};

constexpr int kCases = 100000;

// A program folder whose store holds 100,000 live cases, removed at exit.
struct BigHome {
  std::string path;
  BigHome() {
    char name[] = "/tmp/chengyao-tree-bench-XXXXXX";
    path = ::mkdtemp(name) ? std::string(name) + "/" : "/tmp/";
    FileIo& io = SystemFileIo();
    (void)io.MakeDirectories(path + "skydat");
    StoreHeader header;
    header.slotCount = kCases;
    header.fileCount = static_cast<std::int16_t>(DataFilesFor(kCases));
    std::string files[2] = {EncodeStoreHeader(header), ""};
    const char* names[] = {"张三", "李四", "王五", "赵六", "欧阳明月"};
    for (int i = 0; i < kCases; ++i) {
      CaseRecord r;
      r.index = i;
      r.name.Set(names[i % 5]);
      r.category.Set("类别" + std::to_string(i % 12));
      r.year = static_cast<std::int16_t>(1900 + i % 150);
      r.month = static_cast<std::int16_t>(1 + i % 12);
      r.day = static_cast<std::int16_t>(1 + i % 28);
      r.male = i % 2;
      r.lunar = i % 3 == 0;
      files[i / kSlotsPerFile] += EncodeCaseRecord(r);
    }
    for (int f = 0; f < 2; ++f) (void)io.WriteFile(path + "skydat/" + DataFileName(kThisProgramKind, f), files[f]);
  }
  ~BigHome() {
    if (path != "/tmp/") std::filesystem::remove_all(path);
  }
};

// The big store's folder, made once, as the program folder from now on.
BigHome& Home() {
  static BigHome home;
  ::setenv("CHENGYAO_HOME", home.path.c_str(), 1);
  return home;
}

std::unique_ptr<TFrmMain> StartWindow() {
  auto window = std::make_unique<TFrmMain>(nullptr, std::make_unique<QuietServices>());
  window->show();
  QApplication::processEvents();
  return window;
}

int ShownCases(TFrmMain& window) {
  int shown = 0;
  const CaseTreeModel& tree = window.findChild<CaseRecords*>()->model()->tree();
  for (int c = 0; c < tree.CategoryCount(); ++c) shown += static_cast<int>(tree.Category(c).cases.size());
  return shown;
}

void BM_StartupTo300Cases(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  Home();
  (void)StartWindow();  // warm the caches and the fonts
  int shown = 0;
  for (auto _ : state) {
    std::unique_ptr<TFrmMain> window = StartWindow();
    state.PauseTiming();
    shown = ShownCases(*window);
    window->close();
    window.reset();
    state.ResumeTiming();
  }
  state.counters["cases_shown"] = shown;
}
BENCHMARK(BM_StartupTo300Cases)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShowAll100000Cases(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  Home();
  std::unique_ptr<TFrmMain> window = StartWindow();
  auto* records = window->findChild<CaseRecords*>();
  for (auto _ : state) {
    records->pop_s_fullClick();
    // Expanded and painted, as the user sees it.
    window->Tree->expandAll();
    window->Tree->viewport()->repaint();
    QApplication::processEvents();
  }
  state.counters["cases_shown"] = ShownCases(*window);
  window->close();
}
BENCHMARK(BM_ShowAll100000Cases)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace chengyao
