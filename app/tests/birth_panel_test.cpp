/*
 * Checks the way from the texts and list positions of a birth form to the records made from them,
 * and back. Valid() gives an input that passes, and most request tests change just the fields they
 * are about. CheckNatalRequest answers with a message box or with the coordinates in degrees;
 * BirthFromPanel needs the input together with that answer, and CopyBirthToCase then fills a
 * stored case. PanelInputFromCase leads from a stored case back to the form. The functions are
 * called directly, without a window.
 */
#include "app/BirthPanel.h"

#include <gtest/gtest.h>

#include "places/ProvinceNames.h"

namespace chengyao {
namespace {

PanelInput Valid() {
  PanelInput in;
  in.year_text = "1980";
  // Month and day are list positions counted from 0, so these stand for May and the 20th. Hour and
  // minute positions equal their values, here 7:30.
  in.month_index = 4;
  in.day_index = 19;
  in.hour_index = 7;
  in.minute_index = 30;
  in.name = "张三";
  in.province = 0;
  in.city = 0;
  in.city_name = "福州市";
  in.longitude_text = "119:18";
  in.latitude_text = "26:4";
  return in;
}

struct RefusalCase {
  const char* what;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*change)(PanelInput&);
  const char* text;  // nullptr: the coordinate example
  const char* title;
  BoxIcon icon;
  // True in the rows where the year is the fault reported; compared with focus_year in the answer.
  bool focusYear;
};

// The rows cover the checks in turn. A coordinate needs more than two characters and a colon with
// something after it, then degrees within the range, then minutes from 0 to 59. The limits
// themselves, 180:00 and 90:00, get past the range check for their own field but are refused with
// a different text and title, so the largest accepted values are 179:59 and 89:59. Letters before
// the colon count as a fault of range, not of form.
const RefusalCase kRefusals[] = {
    {"blank name", [](PanelInput& in) { in.name = "  \t "; }, "姓名不能为空", "提示", BoxIcon::Information, false},
    {"empty name", [](PanelInput& in) { in.name = ""; }, "姓名不能为空", "提示", BoxIcon::Information, false},
    {"year 1899", [](PanelInput& in) { in.year_text = "1899"; }, "年份最大范围1900-2050", "年份错误", BoxIcon::Warning, true},
    {"year 2051", [](PanelInput& in) { in.year_text = "2051"; }, "年份最大范围1900-2050", "年份错误", BoxIcon::Warning, true},
    {"year not a number", [](PanelInput& in) { in.year_text = "19a0"; }, "年份最大范围1900-2050", "年份错误", BoxIcon::Warning, true},
    {"empty year", [](PanelInput& in) { in.year_text = ""; }, "年份最大范围1900-2050", "年份错误", BoxIcon::Warning, true},
    {"longitude of 2 characters", [](PanelInput& in) { in.longitude_text = "12"; }, nullptr, "格式错误", BoxIcon::Error, false},
    {"latitude of 2 characters", [](PanelInput& in) { in.latitude_text = "3:"; }, nullptr, "格式错误", BoxIcon::Error, false},
    {"longitude without colon", [](PanelInput& in) { in.longitude_text = "11748"; }, nullptr, "格式错误", BoxIcon::Error, false},
    {"longitude ending in its colon", [](PanelInput& in) { in.longitude_text = "117:"; }, nullptr, "格式错误", BoxIcon::Error, false},
    {"latitude without colon", [](PanelInput& in) { in.latitude_text = "2542"; }, nullptr, "格式错误", BoxIcon::Error, false},
    {"longitude 181:00", [](PanelInput& in) { in.longitude_text = "181:00"; }, "经度在-180至180之间", "经度错误", BoxIcon::Error, false},
    {"letters before the colon", [](PanelInput& in) { in.longitude_text = "ab:10"; }, "经度在-180至180之间", "经度错误", BoxIcon::Error, false},
    {"longitude minutes 60", [](PanelInput& in) { in.longitude_text = "117:60"; }, "分数在0-59", "格式错误", BoxIcon::Error, false},
    {"longitude minutes -5", [](PanelInput& in) { in.longitude_text = "117:-5"; }, "分数在0-59", "格式错误", BoxIcon::Error, false},
    {"latitude 91:00", [](PanelInput& in) { in.latitude_text = "91:00"; }, "纬度在-90至90之间", "纬度错误", BoxIcon::Error, false},
    {"latitude minutes 60", [](PanelInput& in) { in.latitude_text = "25:60"; }, "分数在0-59", "格式错误", BoxIcon::Error, false},
    {"longitude 180:00", [](PanelInput& in) { in.longitude_text = "180:00"; }, "经度在-180至180之间，纬度在-90至90之间", "数据无效", BoxIcon::Error, false},
    {"longitude -180:00", [](PanelInput& in) { in.longitude_text = "-180:00"; }, "经度在-180至180之间，纬度在-90至90之间", "数据无效", BoxIcon::Error, false},
    {"latitude 90:00", [](PanelInput& in) { in.latitude_text = "90:00"; }, "经度在-180至180之间，纬度在-90至90之间", "数据无效", BoxIcon::Error, false},
    // The first failing check speaks: a blank name before a bad year.
    {"blank name and bad year", [](PanelInput& in) { in.name = " "; in.year_text = "1"; }, "姓名不能为空", "提示", BoxIcon::Information, false},
    {"bad year and bad longitude", [](PanelInput& in) { in.year_text = "3000"; in.longitude_text = "1"; }, "年份最大范围1900-2050", "年份错误", BoxIcon::Warning, true},
};

TEST(BirthPanel, EachRefusedRequestShowsItsOneMessage) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.what);
    // A fresh valid input for each row, so a change made for one refusal cannot cause the next.
    PanelInput in = Valid();
    c.change(in);
    RequestCheck check = CheckNatalRequest(in);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.box.text, c.text ? std::string(c.text) : CoordinateExampleMessage());
    EXPECT_EQ(check.box.title, c.title);
    EXPECT_EQ(check.box.icon, c.icon);
    EXPECT_EQ(check.box.buttons, BoxButtons::Ok);
    EXPECT_EQ(check.focus_year, c.focusYear);
  }
}

TEST(BirthPanel, CoordinateExampleHasItsThreeLines) {
  // Compared whole, including blanks and line breaks. Its example must itself be acceptable; the
  // first case of the next test reads the same pair.
  EXPECT_EQ(CoordinateExampleMessage(),
            "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n 经度=117:48  纬度=25:42\n"
            "注意:东经为正，西经为负。北纬为正，南纬为负。");
}

TEST(BirthPanel, CoordinateTextsBecomeDegrees) {
  struct Case {
    const char* lon;
    const char* lat;
    float longitude, latitude;
  } cases[] = {
      {"117:48", "25:42", 117.8f, 25.7f},
      {"-117:48", "-25:42", -117.8f, -25.7f},
      {"-0:30", "-0:30", -0.5f, -0.5f},
      {"120:00", "30:00", 120.0f, 30.0f},
      {"179:59", "89:59", 179.0f + 59 / 60.0f, 89.0f + 59 / 60.0f},
      {"0:0", "0:0", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lon);
    PanelInput in = Valid();
    in.longitude_text = c.lon;
    in.latitude_text = c.lat;
    RequestCheck check = CheckNatalRequest(in);
    // The coordinates are compared only for an accepted request; on a refusal the box's text tells
    // why.
    ASSERT_TRUE(check.ok) << check.box.text;
    EXPECT_FLOAT_EQ(check.longitude, c.longitude);
    EXPECT_FLOAT_EQ(check.latitude, c.latitude);
  }
}

TEST(BirthPanel, YearsAtTheEdgesPass) {
  // Both limits belong to the range. A leading plus sign is accepted here, unlike in the command
  // line's dates.
  for (const char* year : {"1900", "2050", "+1980"}) {
    PanelInput in = Valid();
    in.year_text = year;
    EXPECT_TRUE(CheckNatalRequest(in).ok) << year;
  }
}

// Positions run on without a gap while the years skip 0, so from position 0 downward the year is
// the position minus 1: 0 gives -1 and -1 gives -2.
TEST(BirthPanel, YearPositionHasNoYearZero) {
  EXPECT_EQ(YearAtPosition(1), 1);
  EXPECT_EQ(YearAtPosition(2024), 2024);
  EXPECT_EQ(YearAtPosition(0), -1);
  EXPECT_EQ(YearAtPosition(-1), -2);
  EXPECT_EQ(YearAtPosition(kYearPositionMin), -850);
  EXPECT_EQ(YearAtPosition(kYearPositionMax), 2100);
  // A year outside the form's range of 1900 to 2050 starts at 2050, even one that lies just below
  // the lower end.
  EXPECT_EQ(PanelStartYear(2060), 2050);
  EXPECT_EQ(PanelStartYear(1899), 2050);
  EXPECT_EQ(PanelStartYear(2026), 2026);
}

TEST(BirthPanel, ListTextsAndHourBranches) {
  EXPECT_EQ(MonthItems().front(), "1月");
  EXPECT_EQ(MonthItems().size(), 12u);
  EXPECT_EQ(DayItems().back(), "31日");
  EXPECT_EQ(MinuteItems().size(), 60u);
  EXPECT_EQ(MinuteItems().front(), "0分");
  std::vector<std::string> hours = HourItems();
  // Must hold before the entries up to 23 are indexed.
  ASSERT_EQ(hours.size(), 24u);
  // A branch spans two hours and begins at an odd one, so 1 and 2 share 丑 and 21 and 22 share 亥.
  // The first branch spans midnight: 23 and 0 are both 子.
  EXPECT_EQ(hours[0], "0时子");
  EXPECT_EQ(hours[1], "1时丑");
  EXPECT_EQ(hours[2], "2时丑");
  EXPECT_EQ(hours[11], "11时午");
  EXPECT_EQ(hours[21], "21时亥");
  EXPECT_EQ(hours[22], "22时亥");
  EXPECT_EQ(hours[23], "23时子");
  EXPECT_EQ(BloodTypeItems(), (std::vector<std::string>{"A型血", "B型血", "AB型血", "O型血"}));
}

TEST(BirthPanel, PlaceTextNamesProvinceAndCity) {
  EXPECT_EQ(PlaceText(0, "福州市"), "福建省-福州市");
  EXPECT_EQ(PlaceText(1, ""), "北京市-");  // a province that lists no city
  // For the unknown province the city's name is ignored and no hyphen is written.
  EXPECT_EQ(PlaceText(kUnknownProvince, "未知地"), "未知");
}

TEST(BirthPanel, BirthRecordKeepsTheNameAsTypedAndTheCaseTakesTheSameData) {
  PanelInput in = Valid();
  // Blanks around a name must survive into both records, although a name of blanks alone is
  // refused.
  in.name = " 李四 ";
  in.lunar = true;
  in.leap_month = true;
  in.male = false;
  in.blood_type = 2;
  in.zone = 13;
  RequestCheck check = CheckNatalRequest(in);
  ASSERT_TRUE(check.ok);
  BirthRecord b = BirthFromPanel(in, check);
  EXPECT_EQ(b.name, " 李四 ");
  EXPECT_EQ(b.year, 1980);
  // The list positions 4 and 19 from Valid() become month 5 and day 20.
  EXPECT_EQ(b.month, 5);
  EXPECT_EQ(b.day, 20);
  EXPECT_EQ(b.hour, 7);
  EXPECT_EQ(b.minute, 30);
  EXPECT_EQ(b.lunar, 1);
  EXPECT_EQ(b.leapMonth, 1);
  EXPECT_EQ(b.male, 0);
  EXPECT_EQ(b.zone, 13);
  EXPECT_EQ(b.bloodType, 2);
  EXPECT_EQ(b.place, "福建省-福州市");
  // 119:18 is 119 + 18/60 = 119.3; the number comes from the request's check.
  EXPECT_FLOAT_EQ(b.longitude, 119.3f);

  CaseRecord record;
  // Index, category and memo belong to the stored case and not to the form. They are set
  // beforehand to show that copying a birth leaves them as they were.
  record.index = 17;
  record.category.Set("朋友");
  record.memo.Set("备注");
  CopyBirthToCase(in, b, record);
  EXPECT_EQ(record.index, 17);
  EXPECT_EQ(record.category.Utf8(), "朋友");
  EXPECT_EQ(record.memo.Utf8(), "备注");
  EXPECT_EQ(record.name.Utf8(), " 李四 ");
  EXPECT_EQ(record.year, 1980);
  EXPECT_EQ(record.zone, 13);
  EXPECT_EQ(record.bloodType, 2);
  EXPECT_EQ(record.lunar, 1);
  EXPECT_FLOAT_EQ(record.latitude, b.latitude);
}

TEST(BirthPanel, LongNamesAreCutAtACharacterBoundary) {
  PanelInput in = Valid();
  in.name = "欧阳司马诸葛";  // 12 GBK bytes
  RequestCheck check = CheckNatalRequest(in);
  BirthRecord b = BirthFromPanel(in, check);
  // These characters take two bytes each in GBK. Nine bytes hold four of them, and a fifth would
  // be split, so the ninth byte stays unused.
  EXPECT_EQ(b.name, "欧阳司马");  // 8 of the record's 9 bytes
  CaseRecord record;
  CopyBirthToCase(in, b, record);
  // Eleven bytes hold five characters. The fifth is already gone from `b`, so the copy has to take
  // the name from the form's input.
  EXPECT_EQ(record.name.Utf8(), "欧阳司马诸");  // the case field holds 11 bytes
}

TEST(BirthPanel, TransitNeedsANatalChartFirst) {
  MessageBoxRequest box = TransitRefusal();
  EXPECT_EQ(box.text, "请先排一个本命盘。");
  EXPECT_EQ(box.title, "提示");
  EXPECT_EQ(box.icon, BoxIcon::Information);
}

TEST(BirthPanel, PanelFromAStoredCase) {
  CaseRecord r;
  // Stored years count through 0, while the form's text skips it: year 0 is position 0 and is
  // shown as "-1".
  r.year = 0;  // 1 BC
  r.month = 3;
  r.day = 4;
  r.hour = 23;
  r.minute = 59;
  r.lunar = 1;
  r.male = 0;
  r.name.Set("王五");
  r.zone = 20;
  r.province = 5;
  r.city = 2;
  r.longitude = -75.5f;
  r.latitude = 40.0f;
  PanelFromCase p = PanelInputFromCase(r);
  EXPECT_EQ(p.year_position, 0);
  EXPECT_EQ(p.input.year_text, "-1");
  EXPECT_EQ(p.input.month_index, 2);
  EXPECT_EQ(p.input.day_index, 3);
  EXPECT_EQ(p.input.hour_index, 23);
  EXPECT_TRUE(p.input.lunar);
  EXPECT_FALSE(p.input.male);
  // Back to text, the sign goes in front and the half degree becomes 30 minutes. Minutes are not
  // padded, so 40.0 gives "40:0".
  EXPECT_EQ(p.input.longitude_text, "-75:30");
  EXPECT_EQ(p.input.latitude_text, "40:0");
}

}  // namespace
}  // namespace chengyao
