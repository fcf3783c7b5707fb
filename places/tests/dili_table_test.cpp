// Checks the shipped city table: every province is there with its capital
// first, every value parses, and every place lies inside China and near the
// other places of its province.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "places/CityList.h"
#include "places/ProvinceNames.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

double KmBetween(const City& a, double lon, double lat) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  double c = std::sin(a.latitude * kRad) * std::sin(lat * kRad) +
             std::cos(a.latitude * kRad) * std::cos(lat * kRad) * std::cos((a.longitude - lon) * kRad);
  return 6371 * std::acos(std::clamp(c, -1.0, 1.0));
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST(DeliveredTable, EveryPlaceParsesAndLiesInItsProvince) {
  IniFile ini(testing::SourceDir() + "/data/skydat/dili.ini");
  std::size_t total = 0;
  for (int p = 0; p < kUnknownProvince; ++p) {
    CityList list = ReadCityList(ini, p);
    ASSERT_TRUE(list.status) << list.status.message();
    ASSERT_GE(list.cities.size(), 3u) << ProvinceNames[p];
    total += list.cities.size();
    std::vector<double> lons, lats;
    for (const City& c : list.cities) {
      EXPECT_TRUE(c.longitude >= 73 && c.longitude <= 136 && c.latitude >= 3 && c.latitude <= 54)
          << c.name;
      lons.push_back(c.longitude);
      lats.push_back(c.latitude);
    }
    double lon = Median(lons), lat = Median(lats);
    std::vector<double> distances;
    for (const City& c : list.cities) distances.push_back(KmBetween(c, lon, lat));
    double limit = std::max(400.0, 5 * Median(distances));
    for (const City& c : list.cities) {
      EXPECT_LE(KmBetween(c, lon, lat), limit) << ProvinceNames[p] << " " << c.name;
    }
  }
  EXPECT_GE(total, 600u);
}

TEST(DeliveredTable, TellingRows) {
  IniFile ini(testing::SourceDir() + "/data/skydat/dili.ini");
  struct Row { int province; const char* city; bool first; const char* value; };
  const Row rows[] = {
      {0, "福州市", true, "119:18*26:4"}, {0, "厦门市", false, "118:5*24:29"},
      {0, "龙岩市", false, "117:1*25:4"}, {1, "北京市", true, "116:24*39:54"},
      {18, "广州市", true, "113:15*23:7"}, {30, "乌鲁木齐市", true, "87:36*43:48"},
  };
  for (const Row& row : rows) {
    std::string section(ProvinceNames[row.province]);
    EXPECT_EQ(ini.ReadString(section, row.city, ""), row.value) << row.city;
    if (row.first) {
      EXPECT_EQ(ini.ReadSection(section).front(), row.city);
    }
  }
}

}  // namespace
}  // namespace chengyao
