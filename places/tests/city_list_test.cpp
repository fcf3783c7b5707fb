/*
 * Checks how one province's section of the place table becomes a list of cities with coordinates.
 * Most tests write a small table into a temporary folder and read it back by province index.
 * Status and cities are judged together, because a list can carry an error and still hold the
 * cities read before it.
 */
#include "places/CityList.h"

#include <gtest/gtest.h>

#include "places/CoordinateText.h"
#include "places/ProvinceNames.h"
#include "platform/Gbk.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

class CityListTest : public ::testing::Test {
 protected:
  // Each call replaces the same dili.ini, so a handle from an earlier call points at the new text.
  IniFile Write(const std::string& utf8) {
    test_support::WriteFixture(dir_.File("dili.ini"), *Utf8ToGbk(utf8));
    return IniFile(dir_.File("dili.ini"));
  }
  test_support::TempDir dir_;
};

TEST_F(CityListTest, ReadsCitiesInFileOrder) {
  IniFile ini = Write("[福建省]\r\n福州市=119:18*26:5\r\n龙岩市=117:48*25:42\r\n美国=-75:30*40:0\r\n");
  CityList list = ReadCityList(ini, 0);
  ASSERT_OK(list.status);
  ASSERT_EQ(list.cities.size(), 3u);
  EXPECT_EQ(list.cities[0].name, "福州市");
  EXPECT_EQ(FormatCoordinate(list.cities[1].longitude), "117:48");
  EXPECT_EQ(FormatCoordinate(list.cities[1].latitude), "25:42");
  EXPECT_FLOAT_EQ(list.cities[2].longitude, -75.5f);
  EXPECT_EQ(FormatCoordinate(list.cities[2].longitude), "-75:30");
}

TEST_F(CityListTest, BadValueNamesTheCityAndKeepsTheCitiesBefore) {
  // In turn: no value, no latitude, a letter in the degrees, a latitude without minutes. 厦门市 after
  // the bad line is valid, yet the list must end before 龙岩市.
  const char* bad_values[] = {"", "117:48", "1a7:48*25:42", "117:48*25"};
  for (const char* bad : bad_values) {
    IniFile ini = Write(std::string("[福建省]\n福州市=119:18*26:5\n龙岩市=") + bad + "\n厦门市=118:5*24:29\n");
    CityList list = ReadCityList(ini, 0);
    EXPECT_NOT_OK(list.status) << bad;
    EXPECT_NE(list.status.message().find("龙岩市"), std::string::npos) << list.status.message();
    ASSERT_EQ(list.cities.size(), 1u) << bad;
    EXPECT_EQ(list.cities[0].name, "福州市");
  }
}

TEST_F(CityListTest, MissingSectionOrFileGivesAnEmptyList) {
  IniFile ini = Write("[北京市]\n北京市=116:24*39:54\n[天津市]\n");
  // 0 has no section here, 2 is 天津市 with an empty one, and -1 and 35 lie outside the province
  // indices.
  for (int province : {0, 2, -1, 35}) {
    CityList list = ReadCityList(ini, province);
    EXPECT_OK(list.status) << province;
    EXPECT_TRUE(list.cities.empty()) << province;
  }
  EXPECT_TRUE(ReadCityList(IniFile(dir_.File("none.ini")), 0).cities.empty());
}

TEST_F(CityListTest, UnknownPlaceListsItselfAtTheDefaultCoordinates) {
  CityList list = ReadCityList(IniFile(dir_.File("none.ini")), kUnknownProvince);
  ASSERT_EQ(list.cities.size(), 1u);
  EXPECT_EQ(list.cities[0].name, "未知地");
  EXPECT_EQ(FormatCoordinate(list.cities[0].longitude), "120:0");
  EXPECT_EQ(FormatCoordinate(list.cities[0].latitude), "30:0");
}

}  // namespace
}  // namespace chengyao
