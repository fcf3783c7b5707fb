// Loading a natal chart's whole interpretation text into the text page of
// the real window, offscreen: FlushText sets the text and colours the nine
// headings through the page's QTextEdit, as every chart request does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/UntMain.h"
#include "app/UntTextPage.h"
#include "app/ui_bench/WidgetApplication.h"
#include "chart/Interpretation.h"
#include "chart/Zhanxing.h"
#include "platform/FileIo.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/qt/QtChartTextBox.h"

namespace chengyao {
namespace {

const bool kHaveWidgets = MakeWidgetApplication();

// The text the engine writes for one birth.
std::string InterpretationText(const std::string& home) {
  RichTextBox box;
  RecordingCanvas canvas;
  MZhanXingEx engine(box, canvas, home);
  engine.ComputeNatal(GregorianBirth("基准", 1990, 4, 12, 8, 30, 118.08f, 24.48f));
  return box.Text();
}

// shown: the window on screen and its events run after each load, so that
// the control lays out and paints what it was given.
void BM_TextPageLoadInterpretation(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  const bool shown = state.range(0) != 0;
  const auto home = std::filesystem::temp_directory_path() / "chengyao-bench-text";
  std::filesystem::create_directories(home);
  ::setenv("CHENGYAO_HOME", home.c_str(), 1);
  {
    TFrmMain window;
    if (shown) {
      window.show();
      window.Page1->setCurrentWidget(window.TabSheet2);
    } else {
      window.FormShow();
    }
    const std::string text = InterpretationText(window.program_dir());
    for (auto _ : state) {
      std::string pending = text;
      FlushText(window.text_box(), pending);
      if (shown) QApplication::processEvents();
    }
    state.counters["characters"] = window.text_box().TextLength();
    window.close();
  }
  ::unsetenv("CHENGYAO_HOME");
}
BENCHMARK(BM_TextPageLoadInterpretation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "导入命稿文件" of a 1 MB RTF file (copies of one chart's text, as our
// exporter writes it, headings coloured): read, decoded and put into the
// page's control.
void BM_TextPageImportRtfMegabyte(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  const auto home = std::filesystem::temp_directory_path() / "chengyao-bench-text";
  std::filesystem::create_directories(home);
  ::setenv("CHENGYAO_HOME", home.c_str(), 1);
  {
    TFrmMain window;
    window.FormShow();
    TextPage* page = window.findChild<TextPage*>("TextPage");
    std::string text = InterpretationText(window.program_dir());
    std::string copies;
    RichTextBox box;
    do {
      copies += text + "\n";
      std::string pending = copies;
      FlushText(box, pending);
    } while (box.ToRtf().size() < 1'000'000);
    const std::string path = (home / "import.rtf").string();
    if (!WriteFileAtomically(SystemFileIo(), path, box.ToRtf())) {
      state.SkipWithError("cannot write the file");
      return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(page->LoadFile(path));
    state.counters["bytes"] = static_cast<double>(box.ToRtf().size());
    state.counters["characters"] = window.text_box().TextLength();
  }
  ::unsetenv("CHENGYAO_HOME");
}
BENCHMARK(BM_TextPageImportRtfMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyao
