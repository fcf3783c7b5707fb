// The birth-data panel's province click with the shipped city table: the
// main window refills its city list (and coordinate arrays) for the largest
// province from skydat/dili.ini, as a user's click does. Real widgets,
// offscreen, in a data folder of the benchmark's own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "app/UntMain.h"
#include "app/ui_bench/WidgetApplication.h"
#include "places/CityList.h"
#include "places/ProvinceNames.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

namespace chengyao {
namespace {

const bool kHaveWidgets = MakeWidgetApplication();

int LargestProvince(const std::string& table) {
  IniFile ini(table);
  int largest = 0;
  std::size_t most = 0;
  for (int p = 0; p < kUnknownProvince; ++p) {
    std::size_t n = ReadCityList(ini, p).cities.size();
    if (n > most) most = n, largest = p;
  }
  return largest;
}

void BM_PanelProvinceClickOfLargestProvince(benchmark::State& state) {
  if (!kHaveWidgets) {
    state.SkipWithError("no QApplication could be made");
    return;
  }
  const auto home = std::filesystem::temp_directory_path() / "chengyao-bench-panel";
  std::filesystem::create_directories(home);
  ::setenv("CHENGYAO_HOME", home.c_str(), 1);
  {
    TFrmMain window;
    window.FormShow();
    PanelInput in = window.ReadPanel();
    in.province = LargestProvince(window.program_dir() + "skydat/dili.ini");
    in.city = 0;
    window.WritePanel(in, 2000);
    for (auto _ : state) window.cbodiZClick();
    const PanelInput after = window.ReadPanel();
    state.SetLabel(std::string(ProvinceNames[static_cast<std::size_t>(after.province)]) + ", first city " +
                   after.city_name);
  }
  ::unsetenv("CHENGYAO_HOME");
}
BENCHMARK(BM_PanelProvinceClickOfLargestProvince)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyao
