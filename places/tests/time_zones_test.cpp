/*
 * Checks the zone table in both directions, from code to text and hours and back, and then the
 * province list the places are filed under. Codes 0 to 12 are their own hours, and codes 13 to 23
 * run west as 12 minus the code, so 22 gives -10.
 */
#include "places/TimeZones.h"

#include <gtest/gtest.h>

#include "places/ProvinceNames.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

TEST(TimeZones, TextsAndHoursOfTheCodes) {
  struct Case { ZoneCode code; const char* text; int hours; };
  const Case cases[] = {
      {0, "零时区", 0}, {1, "东一区", 1}, {8, "东八区", 8}, {11, "东十一区", 11},
      {12, "中十二区", 12}, {13, "西一区", -1}, {22, "西十区", -10}, {23, "西十一区", -11},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoneText(c.code), c.text) << c.code;
    EXPECT_EQ(ZoneHours(c.code), c.hours) << c.code;
    EXPECT_EQ(ZoneTextForHours(c.hours), c.text) << c.code;
  }
  EXPECT_EQ(ZoneHours(-3), -3);  // passes unchanged
  EXPECT_EQ(ZoneText(24), "");
  std::vector<std::string> texts = ZoneTexts();
  ASSERT_EQ(texts.size(), 24u);
  EXPECT_EQ(texts[kDefaultZoneCode], "东八区");
}

TEST(TimeZones, EveryCodeComesBackFromItsHours) {
  for (int code = 0; code < kZoneCount; ++code) EXPECT_EQ(ZoneCodeOfHours(ZoneHours(code)), code) << code;
  // The hours run from -11 to 12, so -12 and 13 are the nearest values outside and fall back to
  // the default code.
  EXPECT_EQ(ZoneCodeOfHours(-12), kDefaultZoneCode);
  EXPECT_EQ(ZoneCodeOfHours(13), kDefaultZoneCode);
}

TEST(ProvinceNames, OrderLengthAndUnknownPlace) {
  EXPECT_EQ(ProvinceNames[0], "福建省");
  EXPECT_EQ(ProvinceNames[22], "重庆市");
  EXPECT_EQ(ProvinceNames[33], "澳门");
  EXPECT_EQ(ProvinceNames[kUnknownProvince], kUnknownPlaceName);
  // Eight GBK bytes are four Chinese characters.
  for (auto name : ProvinceNames) EXPECT_LE(GbkLength(name), 8u) << name;
  EXPECT_EQ(FindProvinceWithSection("香港"), 32);
  EXPECT_FALSE(FindProvinceWithSection("未知地"));
}

}  // namespace
}  // namespace chengyao
