// Province click on the birth-data panel: read skydat/dili.ini afresh and
// fill the city list with the cities of the largest province (the list of
// names and the two coordinate arrays), with the shipped table.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "places/CityList.h"
#include "places/ProvinceNames.h"
#include "platform/ProgramDir.h"

namespace chengyao {
namespace {

std::string ShippedTable() { return ShippedDefaultsDir() + "dili.ini"; }

int LargestProvince() {
  IniFile ini(ShippedTable());
  int largest = 0;
  std::size_t most = 0;
  for (int p = 0; p < kUnknownProvince; ++p) {
    std::size_t n = ReadCityList(ini, p).cities.size();
    if (n > most) most = n, largest = p;
  }
  return largest;
}

void BM_FillCityListOfLargestProvince(benchmark::State& state) {
  const std::string path = ShippedTable();
  const int province = LargestProvince();
  std::size_t cities = 0;
  for (auto _ : state) {
    CityList list = ReadCityList(IniFile(path), province);
    std::vector<std::string> names;
    std::vector<float> longitudes, latitudes;
    names.reserve(list.cities.size());
    for (const City& c : list.cities) {
      names.push_back(c.name);
      longitudes.push_back(c.longitude);
      latitudes.push_back(c.latitude);
    }
    cities = names.size();
    benchmark::DoNotOptimize(names.data());
  }
  state.SetLabel(std::string(ProvinceNames[static_cast<std::size_t>(province)]) + ", " +
                 std::to_string(cities) + " cities");
}
BENCHMARK(BM_FillCityListOfLargestProvince)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyao
