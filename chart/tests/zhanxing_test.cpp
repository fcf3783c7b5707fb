/*
 * Drives the chart engine through ComputeNatal with small birth records and checks what it leaves
 * behind: dates, reference moment, error message, mode, chart, settings and pillars. Tests build a
 * record with Birth, change the fields that matter to them, compute, and then read the engine's
 * accessors. The accessors describe the latest request, so they have to be read before the next
 * computation. Several tests reuse one engine on purpose, since what a failed or repeated request
 * leaves behind is part of what they check.
 */
#include "chart/Zhanxing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

class Engine : public ::testing::Test {
 protected:
  // Fields not set here, such as lunar, leapMonth and zone, keep the record's defaults, and tests
  // set them afterwards where needed.
  BirthRecord Birth(int y, int mo, int d, int h, int mi) {
    BirthRecord b;
    SetBirthName(b, "测试");
    b.year = static_cast<std::int16_t>(y);
    b.month = static_cast<std::int16_t>(mo);
    b.day = static_cast<std::int16_t>(d);
    b.hour = static_cast<std::int16_t>(h);
    b.minute = static_cast<std::int16_t>(mi);
    b.longitude = 119.3f;
    b.latitude = 26.08f;
    return b;
  }
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_;
  // Built from the three members above, which must therefore be declared first. The path is passed
  // with its closing slash.
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
};

TEST_F(Engine, ABirthAfterElevenAtNightTakesTheNextLunarDay) {
  ASSERT_TRUE(engine_.ComputeNatal(Birth(2000, 2, 4, 23, 30))) << engine_.ErrorMessage();
  // The lunar date moves on at 23:00 while the Gregorian date stays as entered.
  EXPECT_EQ(engine_.gregorian_date(), (LunarDate{2000, 2, 4, 23, 30}));
  // 2000-02-05 is the first day of the first lunar month.
  EXPECT_EQ(engine_.lunar_date().month, 1);
  EXPECT_EQ(engine_.lunar_date().day, 1);
  EXPECT_EQ(engine_.lunar_date().year, 2000);
  ASSERT_TRUE(engine_.ComputeNatal(Birth(2000, 2, 4, 22, 59)));
  EXPECT_EQ(engine_.lunar_date().day, 29);  // the twelfth month of 1999 has 29 days
  EXPECT_EQ(engine_.lunar_date().month, 12);
}

TEST_F(Engine, ValidationMessagesAndTheYearRange) {
  // A year entered outside the range gets the plain year message; a date
  // entered inside it that the chart moves out of it names the date it moved to.
  const char* const kAfter23 = "时间越界：23时起农历已算作次日（公历2051年1月1日），超出1900-2050年；"
                               "最晚可排2050年12月31日22时59分";
  // With lunar set, y, mo and d are read as a lunar date, so 2050-11-18 here means 31 December
  // 2050.
  auto lunar = [&](int y, int mo, int d, int h) {
    BirthRecord b = Birth(y, mo, d, h, 0);
    b.lunar = 1;
    return b;
  };
  auto zoned = [&](BirthRecord b, int zone) {
    b.zone = static_cast<std::int8_t>(zone);
    return b;
  };
  // The years are checked on the calendar dates, not on the UTC+8 moment. Zone code 23 adds 19
  // hours, so 22:59 on 31 December 2050 becomes 17:59 on 1 January 2051 and still succeeds,
  // whereas 23:00 fails in the zones tried because its lunar day is already the next one.
  struct Case {
    const char* what;
    BirthRecord birth;
    const char* error;  // nullptr: succeeds
  } cases[] = {
      {"23:00 on the last day", Birth(2050, 12, 31, 23, 0), kAfter23},
      {"23:59 in the far west", zoned(Birth(2050, 12, 31, 23, 59), 23), kAfter23},
      {"23:59 in the far east", zoned(Birth(2050, 12, 31, 23, 59), 12), kAfter23},
      {"22:59 on the last day", Birth(2050, 12, 31, 22, 59), nullptr},
      // The zone moves the UTC+8 moment into 2051; the calendar dates stay in range.
      {"22:59 in the far west", zoned(Birth(2050, 12, 31, 22, 59), 23), nullptr},
      {"2001-02-29", Birth(2001, 2, 29, 12, 0), "不存在这个日期"},
      {"2000-02-29", Birth(2000, 2, 29, 12, 0), nullptr},
      {"1850", Birth(1850, 6, 1, 12, 0), "时间越界，年份在1900-2050之间"},
      {"2051", Birth(2051, 1, 1, 0, 0), "时间越界，年份在1900-2050之间"},
      {"lunar 2050-12-01", lunar(2050, 12, 1, 12),
       "时间越界：这个农历日期是公历2051年1月13日，公历年份须在1900-2050之间"},
      {"lunar 2050-11-18 at 23", lunar(2050, 11, 18, 23), kAfter23},
      {"lunar 2050-11-18 at 22", lunar(2050, 11, 18, 22), nullptr},
      {"lunar 2051-01-01", lunar(2051, 1, 1, 12), "时间越界，年份在1900-2050之间"},
  };
  for (const Case& c : cases) {
    bool ok = engine_.ComputeNatal(c.birth);
    EXPECT_EQ(ok, c.error == nullptr) << c.what;
    // The engine is shared by the cases, so a success that follows a failure must also clear the
    // old message.
    EXPECT_EQ(engine_.ErrorMessage(), c.error ? c.error : "") << c.what;
  }
}

TEST_F(Engine, LunarBirthsConvertAndReportTheCalendarsMessage) {
  BirthRecord lunar = Birth(2001, 4, 29, 10, 0);
  lunar.lunar = 1;
  // Marks month 4 as the leap fourth month of 2001, whose 29th day is 20 June.
  lunar.leapMonth = 1;
  ASSERT_TRUE(engine_.ComputeNatal(lunar)) << engine_.ErrorMessage();
  EXPECT_EQ(engine_.gregorian_date(), (LunarDate{2001, 6, 20, 10, 0}));
  EXPECT_EQ(engine_.birth().leapMonth, 1);

  // Birth returns a fresh record, so the lunar flags have to be set again.
  lunar = Birth(2000, 5, 1, 10, 0);
  lunar.lunar = 1;
  lunar.leapMonth = 1;
  EXPECT_FALSE(engine_.ComputeNatal(lunar));
  EXPECT_EQ(engine_.ErrorMessage(), "此年没有闰5月,请重新确定月份！");

  // A lunar month has at most 30 days, so day 31 is refused.
  lunar = Birth(2000, 1, 31, 10, 0);
  lunar.lunar = 1;
  EXPECT_FALSE(engine_.ComputeNatal(lunar));
  EXPECT_EQ(engine_.ErrorMessage(), "不存在这个日期,请重新输入！");
}

TEST_F(Engine, ZoneCodesShiftTheReferenceMomentToUtcPlusEight) {
  // Codes 0 to 12 are hours east of UTC and 13 to 23 stand for 1 to 11 hours west. The shift is 8
  // minus the offset: code 12 gives 8 - 12 = -4, and code 13, which is UTC-1, gives 8 + 1 = 9.
  const std::pair<int, int> cases[] = {{8, 0}, {0, 8}, {13, 9}, {12, -4}, {23, 19}, {1, 7}};
  for (auto [code, shift] : cases) {
    BirthRecord b = Birth(1990, 5, 17, 14, 30);
    b.zone = static_cast<std::int8_t>(code);
    ASSERT_TRUE(engine_.ComputeNatal(b));
    EXPECT_EQ(engine_.ReferenceMoment(), engine_.LocalMoment().AddHours(shift)) << code;
  }
  BirthRecord b = Birth(1990, 5, 17, 14, 30);
  b.zone = -5;  // already an hour count
  ASSERT_TRUE(engine_.ComputeNatal(b));
  EXPECT_EQ(engine_.birth().zone, -5);
  // UTC-5 lies 8 + 5 = 13 hours behind UTC+8.
  EXPECT_EQ(engine_.ReferenceMoment(), engine_.LocalMoment().AddHours(13));
}

TEST_F(Engine, AnUnknownPlaceIsComputedAt120East30North) {
  BirthRecord b = Birth(1990, 5, 17, 14, 30);
  // A longitude of -1000 marks the place as unknown. The latitude is replaced along with it,
  // although Birth had set a valid one.
  b.longitude = -1000;
  ASSERT_TRUE(engine_.ComputeNatal(b));
  EXPECT_EQ(engine_.birth().longitude, 120.0f);
  EXPECT_EQ(engine_.birth().latitude, 30.0f);
}

TEST_F(Engine, BodiesSignsHousesAndNodes) {
  ASSERT_TRUE(engine_.ComputeNatal(Birth(1990, 5, 17, 14, 30)));
  const ChartRecord& c = engine_.chart();
  EXPECT_EQ(engine_.mode(), ChartMode::Natal);
  EXPECT_EQ(c.bodies[kSun].sign, 1);  // the Sun in Taurus in mid-May
  EXPECT_NEAR(c.bodies[kSun].longitude, 56.4, 0.5);
  // The nodes lie on the ecliptic by definition, so their latitude is exactly zero.
  EXPECT_EQ(c.bodies[kAscendingNode].latitude, 0.0);
  EXPECT_EQ(c.bodies[kDescendingNode].latitude, 0.0);
  EXPECT_NEAR(Reduce360(c.bodies[kDescendingNode].longitude - c.bodies[kAscendingNode].longitude), 180.0, 1e-9);
  EXPECT_TRUE(c.HousesAvailable());
  for (const ChartBody& body : c.bodies) {
    EXPECT_TRUE(body.longitude >= 0 && body.longitude <= 360);
    // The remainder covers a longitude of exactly 360, where 360 / 30 = 12 has to become sign 0.
    EXPECT_EQ(body.sign, static_cast<int>(body.longitude / 30) % 12);
    EXPECT_NEAR(body.degInSign, body.longitude - 30 * static_cast<int>(body.longitude / 30), 1e-4);
    // Reduce360 handles a house that spans 0°: a body at 5 with the cusp at 350 is 15 degrees in.
    double from_cusp = Reduce360(body.longitude - c.cusps[body.house]);
    EXPECT_NEAR(body.degInHouse, from_cusp, 1e-3);
  }
  EXPECT_EQ(c.cusps[0], c.ascendant.longitude);
  // Cusps count from 0, so index 9 is the tenth house.
  EXPECT_EQ(c.cusps[9], c.midheaven.longitude);
}

TEST_F(Engine, PolarBirthsSucceedWithHousesReportedUnavailable) {
  BirthRecord b = Birth(2010, 12, 21, 12, 0);
  b.longitude = 25.0f;
  // At 78° north, well inside the polar circle, the house division has no usable result.
  b.latitude = 78.0f;
  b.zone = 1;
  ASSERT_TRUE(engine_.ComputeNatal(b)) << engine_.ErrorMessage();
  const ChartRecord& c = engine_.chart();
  EXPECT_FALSE(c.HousesAvailable());
  for (double cusp : c.cusps) EXPECT_TRUE(std::isfinite(cusp));
  for (const ChartBody& body : c.bodies) {
    // House 0 is also the first house of a normal chart, so HousesAvailable has to be asked before
    // the number is used.
    EXPECT_EQ(body.house, 0);
    EXPECT_EQ(body.degInHouse, 0.0f);
  }
}

TEST_F(Engine, AFailedRequestKeepsTheModeAndZeroesTheChart) {
  EXPECT_FALSE(engine_.ComputeNatal(Birth(2001, 2, 29, 12, 0)));
  EXPECT_EQ(engine_.mode(), ChartMode::None);
  ASSERT_TRUE(engine_.ComputeNatal(Birth(1990, 5, 17, 14, 30)));
  EXPECT_FALSE(engine_.ComputeNatal(Birth(2001, 2, 29, 12, 0)));
  // The mode survives the failure although the chart is cleared, so the mode alone does not show
  // that a chart is present.
  EXPECT_EQ(engine_.mode(), ChartMode::Natal);
  EXPECT_EQ(engine_.chart().bodies[kSun].longitude, 0.0);
}

TEST_F(Engine, LongNamesAreCutToTheFieldAtACharacterBoundary) {
  BirthRecord b = Birth(1990, 5, 17, 14, 30);
  // Assigned directly and not through SetBirthName, so the cut is made by ComputeNatal. A
  // character here takes two GBK bytes, and a fifth would end at byte 10.
  b.name = "欧阳诸葛长名字";
  b.place = std::string(40, 'x');
  ASSERT_TRUE(engine_.ComputeNatal(b));
  EXPECT_EQ(engine_.birth().name, "欧阳诸葛");  // 8 of at most 9 GBK bytes
  EXPECT_EQ(engine_.birth().place.size(), 30u);
}

TEST_F(Engine, SettingsAreReadAtEveryComputation) {
  ASSERT_TRUE(engine_.ComputeNatal(Birth(1990, 5, 17, 14, 30)));
  // No settings file exists yet, so this is the default orb.
  EXPECT_EQ(engine_.settings().orb, 5);
  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\npos=2\r\n");
  ASSERT_TRUE(engine_.ComputeNatal(Birth(1990, 5, 17, 14, 30)));
  EXPECT_EQ(engine_.settings().orb, 2);
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

TEST_F(Engine, PillarsFollowTheSpringStartTheDayAndTheHour) {
  // Pillars are numbered by the sixty-fold cycle modulo 60: 1 is 甲子 and the sixtieth, 癸亥, is 0.
  struct Case {
    int y, mo, d, h, mi;
    int year, day, hour;  // -1: not checked
  } cases[] = {
      {1984, 2, 4, 23, 25, 1, -1, -1},  // after the start of spring (23:19): 甲子 year
      {1984, 2, 4, 23, 10, 0, -1, -1},  // just before it
      {1984, 1, 20, 12, 0, 0, -1, -1},  // before it: the 60th, 癸亥
      {2000, 1, 1, 12, 0, -1, 55, -1},  // 戊午 day
      {1949, 10, 1, 12, 0, -1, 1, -1},  // 甲子 day
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(engine_.ComputeNatal(Birth(c.y, c.mo, c.d, c.h, c.mi)));
    if (c.year >= 0) {
      EXPECT_EQ(engine_.pillars().year, c.year) << c.y << "-" << c.mo << "-" << c.d << " " << c.h;
    }
    if (c.day >= 0) {
      EXPECT_EQ(engine_.pillars().day, c.day) << c.y << "-" << c.mo << "-" << c.d;
    }
  }
  // At 23:xx the day pillar is the next day's and the hour is that day's first (子).
  ASSERT_TRUE(engine_.ComputeNatal(Birth(1999, 12, 31, 23, 30)));
  // The same number as for noon on 2000-01-01 in the table above.
  EXPECT_EQ(engine_.pillars().day, 55);
  // The remainder by 12 gives the branch, with 子 as 1 and 亥 as 0.
  EXPECT_EQ(engine_.pillars().hour % 12, 1);
  // The day pillar 0 (癸亥) takes 5 as its stem for the hour: 壬子 (49) at 00:30.
  ASSERT_TRUE(engine_.ComputeNatal(Birth(2000, 1, 5, 0, 30)));
  EXPECT_EQ(engine_.pillars().day, 59);
  ASSERT_TRUE(engine_.ComputeNatal(Birth(2000, 1, 6, 0, 30)));
  // The day after pillar 59 wraps to 0, not to 60.
  EXPECT_EQ(engine_.pillars().day, 0);
  EXPECT_EQ(engine_.pillars().hour, 49);
}

}  // namespace
}  // namespace chengyao
