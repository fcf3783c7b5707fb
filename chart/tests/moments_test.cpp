// The three records of a moment convert into each other without loss, and
// the three day scales of the program (the astronomy's Julian day, the
// calendar's Julian day and day count, the platform's day count) agree on
// every day of the chart years 1900 to 2050.
#include "chart/Moments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/Astromath.h"
#include "astro/Class_at.h"
#include "calendar/DayCount.h"
#include "calendar/JulianDay.h"
#include "calendar/Yidate.h"

namespace chengyao {
namespace {

TEST(Moments, ConvertWithoutLoss) {
  const DateTime t = *DateTime::FromParts(2050, 12, 31, 23, 59, 30);
  const CivilMoment c = ToCivilMoment(t);
  EXPECT_EQ(c.year, 2050);
  EXPECT_EQ(c.minute, 59);
  EXPECT_EQ(ToLunarDate(t), (LunarDate{2050, 12, 31, 23, 59}));
  EXPECT_EQ(ToLunarDate(c), ToLunarDate(t));
  EXPECT_EQ(*ToDateTime(ToLunarDate(t)), t.AddSeconds(-30)) << "seconds are dropped";
  EXPECT_EQ(*ToDateTime(c), *ToDateTime(ToLunarDate(c)));
  EXPECT_FALSE(ToDateTime(LunarDate{2001, 2, 29, 0, 0}));
  EXPECT_FALSE(ToDateTime(CivilMoment{2000, 1, 1, 24, 0}));
}

TEST(DayScales, AgreeOnEveryDayFrom1900To2050) {
  const long double jd_1900 = JulianDay(1900, 1, 1, 0, 0, 0.0f);
  ASSERT_EQ(jd_1900, 2415020.5L);
  const std::int64_t civil_1900 = DaysFromCivil(1900, 1, 1);
  const std::int32_t count_1900 = DayCount(1900, 1, 1);
  const double number_1900 = DayNumber(1900, 1, 1, 0, 0);
  const DateTime start = *DateTime::FromParts(1900, 1, 1);
  const CYiDate calendar;
  int days = 0;
  double worst = 0;
  for (DateTime t = start; t.Parts().year <= 2050; t = t.AddHours(24), ++days) {
    const DateTimeParts p = t.Parts();
    const auto y = static_cast<std::int16_t>(p.year), m = static_cast<std::int16_t>(p.month),
               d = static_cast<std::int16_t>(p.day);
    // Whole days since 1900-01-01 on every scale.
    ASSERT_EQ(JulianDay(y, m, d, 0, 0, 0.0f) - jd_1900, days) << t.ShortDate();
    ASSERT_EQ(DaysFromCivil(y, m, d) - civil_1900, days) << t.ShortDate();
    ASSERT_EQ(DayCount(y, m, d) - count_1900, days) << t.ShortDate();
    ASSERT_EQ(calendar.DayCount(y, m, d) - count_1900, days) << t.ShortDate();
    ASSERT_EQ(DayNumber(y, m, d, 0, 0) - number_1900, days) << t.ShortDate();
    ASSERT_EQ(DateTime::DaysBetween(t, start), days) << t.ShortDate();
    // The same instant with a time of day on both Julian-day scales.
    const LunarDate noonish{y, m, d, 13, 45};
    const long double astro_jd = JulianDay(y, m, d, 13, 45, 0.0f);
    const double calendar_jd = SolarToJulianDay(noonish);
    worst = std::fmax(worst, std::fabs(static_cast<double>(astro_jd) - calendar_jd));
    ASSERT_NEAR(static_cast<double>(astro_jd), calendar_jd, 1e-8) << t.ShortDate();
    // Back from the Julian day (minutes truncated, so at a time the day's
    // fraction holds exactly).
    const LunarDate evening{y, m, d, 18, 0};
    ASSERT_EQ(JulianDayToSolar(SolarToJulianDay(evening)), evening) << t.ShortDate();
    ASSERT_EQ(ToLunarDate(t.AddSeconds(13 * 3600 + 45 * 60)), noonish);
  }
  EXPECT_EQ(days, 55152);  // 151 years, 37 of them leap years
  ::testing::Test::RecordProperty("worst_julian_day_difference_days", std::to_string(worst));
}

}  // namespace
}  // namespace chengyao
