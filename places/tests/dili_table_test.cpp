// Checks the shipped city table: every province is there with its capital
// first, every value parses, every place lies inside China and near the
// other places of its province, agrees with a second, independent source of
// coordinates (places/tests/data/dili_check.tsv, written by the generator),
// and the namesakes that were once taken for one another stand apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "places/CityList.h"
#include "places/ProvinceNames.h"
#include "platform/Gbk.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

constexpr double kSamePlaceKm = 20;

double KmBetween(double lon1, double lat1, double lon2, double lat2) {
  constexpr double kRad = 3.14159265358979323846 / 180;
  double c = std::sin(lat1 * kRad) * std::sin(lat2 * kRad) +
             std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::cos((lon1 - lon2) * kRad);
  return 6371 * std::acos(std::clamp(c, -1.0, 1.0));
}

double KmBetween(const City& a, double lon, double lat) {
  return KmBetween(a.longitude, a.latitude, lon, lat);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A copy of the shipped table: reading takes the file's lock, whose lock
// file must not appear in the source tree.
IniFile DeliveredTable() {
  static const test_support::TempDir copy;
  const std::string path = copy.File("dili.ini");
  if (!SystemFileIo().Exists(path)) {
    test_support::WriteFixture(path, test_support::ReadFixture(test_support::SourceDir() + "/data/skydat/dili.ini"));
  }
  return IniFile(path);
}

const City* FindCity(const CityList& list, const std::string& name) {
  for (const City& c : list.cities) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

TEST(DeliveredTable, EveryPlaceParsesAndLiesInItsProvince) {
  IniFile ini = DeliveredTable();
  std::size_t total = 0;
  for (int p = 0; p < kUnknownProvince; ++p) {
    CityList list = ReadCityList(ini, p);
    ASSERT_OK(list.status);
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
  IniFile ini = DeliveredTable();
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

// Counts per province: every prefecture, district, county-level city and
// county of the division list, less the few no source places (see the
// generator's report).
TEST(DeliveredTable, PlacesPerProvince) {
  const std::map<std::string, std::size_t> expected = {
      {"福建省", 93}, {"北京市", 17}, {"天津市", 17}, {"河北省", 177}, {"山西省", 128},
      {"内蒙古", 115}, {"辽宁省", 114}, {"吉林省", 69}, {"黑龙江省", 135}, {"上海市", 17},
      {"江苏省", 108}, {"浙江省", 99}, {"安徽省", 120}, {"江西省", 110}, {"山东省", 152},
      {"河南省", 174}, {"湖北省", 116}, {"湖南省", 136}, {"广东省", 143}, {"广西", 125},
      {"海南省", 27}, {"四川省", 204}, {"重庆市", 39}, {"贵州省", 97}, {"云南省", 145},
      {"西藏", 81}, {"陕西省", 117}, {"甘肃省", 100}, {"青海省", 51}, {"宁夏", 27},
      {"新疆", 120}, {"台湾省", 20}, {"香港", 19}, {"澳门", 8},
  };
  IniFile ini = DeliveredTable();
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kUnknownProvince));
  for (int p = 0; p < kUnknownProvince; ++p) {
    std::string section(ProvinceNames[p]);
    EXPECT_EQ(ReadCityList(ini, p).cities.size(), expected.at(section)) << section;
  }
}

// Each section starts with its capital; every name is unique in its section
// and "province-city" fits the 30 GBK bytes of a birth record's place text.
TEST(DeliveredTable, CapitalsFirstAndNamesFitTheBirthRecord) {
  const char* capitals[] = {
      "福州市", "北京市", "天津市", "石家庄市", "太原市", "呼和浩特市", "沈阳市",
      "长春市", "哈尔滨市", "上海市", "南京市", "杭州市", "合肥市", "南昌市",
      "济南市", "郑州市", "武汉市", "长沙市", "广州市", "南宁市", "海口市",
      "成都市", "重庆市", "贵阳市", "昆明市", "拉萨市", "西安市", "兰州市",
      "西宁市", "银川市", "乌鲁木齐市", "台北市", "香港", "澳门",
  };
  IniFile ini = DeliveredTable();
  for (int p = 0; p < kUnknownProvince; ++p) {
    std::string section(ProvinceNames[p]);
    std::vector<std::string> keys = ini.ReadSection(section);
    ASSERT_FALSE(keys.empty()) << section;
    EXPECT_EQ(keys.front(), capitals[p]) << section;
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << section;
    for (const std::string& key : keys) {
      Result<std::string> place_text = Utf8ToGbk(section + "-" + key);
      ASSERT_OK(place_text) << key;
      EXPECT_LE(place_text->size(), 30u) << section << "-" << key;
    }
  }
}

// Places that share a name with another, or whose district name alone says
// little, carry their prefecture.
TEST(DeliveredTable, NamesThatSayLittleCarryTheirPrefecture) {
  IniFile ini = DeliveredTable();
  struct Row { const char* section; const char* name; };
  const Row named[] = {
      {"福建省", "福州市鼓楼区"}, {"江苏省", "南京市鼓楼区"}, {"江苏省", "徐州市鼓楼区"},
      {"河南省", "开封市鼓楼区"}, {"山西省", "阳泉市城区"}, {"山西省", "晋城市城区"},
      {"陕西省", "西安市新城区"}, {"内蒙古", "呼和浩特市新城区"},
  };
  for (const Row& row : named) EXPECT_TRUE(ini.ValueExists(row.section, row.name)) << row.name;
  EXPECT_FALSE(ini.ValueExists("福建省", "鼓楼区"));
  EXPECT_FALSE(ini.ValueExists("山西省", "城区"));
  // The districts of the municipalities need no prefix.
  EXPECT_TRUE(ini.ValueExists("北京市", "朝阳区"));
}

// Namesakes the table once took for one another: the city of 益阳 was put at
// a town of 衡阳 245 km south, two districts of 重庆 at namesakes 200-300 km
// away, 伊宁市 at the seat of 伊宁县; and a county named after its prefecture
// must not stand at the prefecture's city.
TEST(DeliveredTable, NamesakesStandApart) {
  IniFile ini = DeliveredTable();
  struct Seat { int province; const char* name; double lon, lat; };
  const Seat seats[] = {
      {17, "益阳市", 112 + 20 / 60.0, 28 + 35 / 60.0}, {30, "伊宁市", 81.32, 43.92},
      {22, "武隆区", 107.76, 29.33}, {22, "梁平区", 107.80, 30.67},
      {12, "芜湖市", 118.38, 31.33}, {7, "扶余市", 126.05, 44.99},
  };
  for (const Seat& s : seats) {
    CityList list = ReadCityList(ini, s.province);
    const City* c = FindCity(list, s.name);
    ASSERT_NE(c, nullptr) << s.name;
    EXPECT_LE(KmBetween(*c, s.lon, s.lat), 10) << s.name;
  }
  struct Pair { int province; const char* county; const char* city; };
  const Pair pairs[] = {
      {3, "承德县", "承德市"}, {17, "衡阳县", "衡阳市"}, {17, "邵阳县", "邵阳市"},
      {17, "岳阳县", "岳阳市"}, {15, "安阳县", "安阳市"}, {12, "黄山区", "黄山市"},
  };
  for (const Pair& p : pairs) {
    CityList list = ReadCityList(ini, p.province);
    const City* county = FindCity(list, p.county);
    const City* city = FindCity(list, p.city);
    ASSERT_TRUE(county && city) << p.county;
    EXPECT_GE(KmBetween(*county, city->longitude, city->latitude), 15) << p.county;
  }
}

struct Reference {
  bool has_point = false;
  double lon = 0, lat = 0;
  std::string kind, reason;
};

std::map<std::pair<std::string, std::string>, Reference> ReadReferences() {
  std::ifstream in(test_support::SourceDir() + "/places/tests/data/dili_check.tsv");
  std::map<std::pair<std::string, std::string>, Reference> refs;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 5) {
      ADD_FAILURE() << "bad reference line: " << line;
      continue;
    }
    Reference r;
    r.has_point = fields[2] != "-";
    if (r.has_point) {
      r.lon = std::stod(fields[2]);
      r.lat = std::stod(fields[3]);
    }
    r.kind = fields[4];
    if (fields.size() > 5) r.reason = fields[5];
    refs[{fields[0], fields[1]}] = r;
  }
  return refs;
}

// Every place lies within 20 km of the other source's point for it, or is
// listed by the generator with the reason it cannot be checked or differs.
TEST(DeliveredTable, EveryPlaceAgreesWithTheSecondSource) {
  auto refs = ReadReferences();
  IniFile ini = DeliveredTable();
  std::size_t total = 0, listed = 0;
  std::vector<double> distances;
  for (int p = 0; p < kUnknownProvince; ++p) {
    std::string section(ProvinceNames[p]);
    for (const City& c : ReadCityList(ini, p).cities) {
      ++total;
      auto it = refs.find({section, c.name});
      ASSERT_NE(it, refs.end()) << section << "-" << c.name << " has no reference";
      const Reference& r = it->second;
      if (!r.reason.empty()) {
        ++listed;
        continue;
      }
      ASSERT_TRUE(r.has_point) << c.name;
      double km = KmBetween(c, r.lon, r.lat);
      distances.push_back(km);
      EXPECT_LE(km, kSamePlaceKm) << section << "-" << c.name << " against " << r.kind;
    }
  }
  EXPECT_EQ(refs.size(), total) << "references for places the table lacks";
  EXPECT_LE(listed * 10, total) << "more than a tenth of the places unchecked";
  EXPECT_LE(Median(distances), 3) << "the sources should mostly agree closely";
}

}  // namespace
}  // namespace chengyao
