/*
 * Converts between Gregorian and lunar dates, choosing the method by the year of the input. Table
 * years decode one packed word per month, with a few days that the words cannot express handled
 * first. Other years compute the lunar date approximately, and the way back searches day by day
 * through SolarToLunar until the result matches the request. The remaining methods forward to the
 * free functions of the namespace.
 */
#include "calendar/Yidate.h"

#include <string>
#include <string_view>

#include "calendar/CalendarTables.h"
#include "calendar/DayCount.h"
#include "calendar/JulianDay.h"
#include "calendar/LunarFallback.h"
#include "calendar/SolarTerms.h"

namespace chengyao {
namespace {

// Makes the narrowing explicit, which brace initialisation of the int16 fields requires for int
// values.
std::int16_t I16(int value) { return static_cast<std::int16_t>(value); }

// The days the packed words cannot describe: a second lunar month beginning
// on the 31st (day 1 of an ordinary month numbered like its Gregorian month).
bool IsDirectFirstDay(const LunarDate& d) {
  static constexpr LunarDate kDays[] = {
      {1902, 10, 31}, {1938, 1, 31}, {1957, 3, 31}, {1962, 7, 31},  {1967, 12, 31}, {1981, 7, 31},
      {1986, 12, 31}, {1989, 8, 31}, {1997, 10, 31}, {2000, 7, 31}, {2049, 5, 31}};
  for (const LunarDate& day : kDays) {
    if (day.year == d.year && day.month == d.month && day.day == d.day) return true;
  }
  return false;
}

// Needs a table year and a month 1..12, because both index the table unchecked. Returns whether
// the lunar month is a leap month.
bool TableSolarToLunar(const LunarDate& solar, LunarDate& lunar) {
  if (IsDirectFirstDay(solar)) {
    // Day 1 of the month that the next day (lunar day 2) belongs to.
    LunarDate next = solar;
    next.day = 1;
    ++next.month;
    if (next.month > 12) {
      next.month = 1;
      ++next.year;
    }
    // Recurses only once: every listed day is a 31st, and next is the first of a month.
    const bool leap = TableSolarToLunar(next, lunar);
    lunar.day = 1;
    lunar.hour = solar.hour;
    lunar.minute = solar.minute;
    return leap;
  }
  // The low byte describes the days after last_day, where a new lunar month has begun: bits 0-4
  // last_day, 5-6 how far the lunar month number lags, 7 the leap flag. The next byte holds the
  // same for the days up to last_day, with a day offset in place of last_day. For 2001-05-23
  // last_day is 22, so the lunar day is 1, the month 5 - 1 = 4 and the leap flag is set.
  const std::uint32_t w = SolarToLunarTable[solar.year - kFirstTableYear][solar.month - 1];
  const int last_day = w & 31;
  int month;
  bool leap;
  if (solar.day > last_day) {
    lunar.day = I16(solar.day - last_day);
    month = solar.month - ((w >> 5) & 3);
    leap = (w >> 7) & 1;
  } else {
    lunar.day = I16(solar.day + ((w >> 8) & 31));
    month = solar.month - ((w >> 13) & 3);
    leap = (w >> 15) & 1;
  }
  int year = solar.year;
  // January with a lag of 2 gives -1, which is month 11 of the previous year.
  if (month < 1) {
    month += 12;
    --year;
  }
  lunar.year = I16(year);
  lunar.month = I16(month);
  lunar.hour = solar.hour;
  lunar.minute = solar.minute;
  return leap;
}

// The text must keep its "%d": the number is spliced in by cutting the text around it, without
// printf.
std::string NoSuchLeapMonth(int month) {
  const std::string_view text = kNoSuchLeapMonthMessage;
  const std::size_t at = text.find("%d");
  return std::string(text.substr(0, at)) + std::to_string(month) + std::string(text.substr(at + 2));
}

Result<LunarDate> TableLunarToSolar(const LunarDate& lunar, bool leap) {
  const int m = lunar.month;
  const int l = lunar.day;
  if (l > 30) return Result<LunarDate>::Error(kNoSuchDateMessage);
  // Month 1 of 1938 and of 1957 begins on 31 January and ends on 1 March.
  if (!leap && m == 1 && l == 30 && (lunar.year == 1938 || lunar.year == 1957)) {
    // A word describes at most two Gregorian months, but this lunar month touches three: day 1 is
    // 31 January, days 2 to 29 fill February and day 30 is 1 March.
    return LunarDate{lunar.year, 3, 1, lunar.hour, lunar.minute};
  }
  // The high half describes the leap month of this number and bit 31 says that it exists; the low
  // half describes the ordinary month.
  std::uint32_t w = LunarToSolarTable[lunar.year - kFirstTableYear][m - 1];
  if (leap && (w >> 31) == 0) return Result<LunarDate>::Error(NoSuchLeapMonth(m));
  w = leap ? (w >> 16) : (w & 0xFFFF);
  const bool thirty_days = (w >> 7) & 1;
  if (l > (thirty_days ? 30 : 29)) return Result<LunarDate>::Error(kNoSuchDateMessage);
  // t is the last lunar day that falls in the Gregorian month where the lunar month begins. Leap
  // month 4 of 2001 begins on 23 May, so t is 9, and day 29 becomes day 20 of month 4 + 2, 20
  // June.
  const int t = (w >> 8) & 31;
  int year = lunar.year;
  int month;
  int day;
  if (t != 0 && l > t) {
    day = l - t;
    month = m + ((w >> 13) & 3);
  } else if ((w & 31) == 0 && ((w >> 5) & 3) == 0 && l == t) {
    day = 31;  // a month that begins on the 31st of month m
    month = m;
  } else {
    day = l + (w & 31);
    month = m + ((w >> 5) & 3);
  }
  if (month > 12) {
    month -= 12;
    ++year;
  }
  return LunarDate{I16(year), I16(month), I16(day), lunar.hour, lunar.minute};
}

}  // namespace

bool CYiDate::SolarToLunar(const LunarDate& solar, LunarDate& lunar) const {
  // Month and day are tested as well, so that a number the table cannot hold goes to the fallback
  // instead of indexing past the end.
  if (InTableYears(solar.year) && solar.month >= 1 && solar.month <= 12 && solar.day >= 1 &&
      solar.day <= 31) {
    return TableSolarToLunar(solar, lunar);
  }
  bool leap = false;
  lunar = FallbackSolarToLunar(solar, leap);
  return leap;
}

Result<LunarDate> CYiDate::LunarToSolar(const LunarDate& lunar, bool leap) const {
  // Out-of-range numbers would index past the tables; no such date exists.
  if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1) {
    return Result<LunarDate>::Error(kNoSuchDateMessage);
  }
  if (InTableYears(lunar.year)) return TableLunarToSolar(lunar, leap);

  // Other years: step through the days near the likely answer.
  if (leap && LeapMonthOf(lunar.year) == 0) return Result<LunarDate>::Error(kNoLeapMonthMessage);
  // Reads the lunar numbers as a Gregorian date for a first guess; day 28 is the cap because every
  // month has one.
  LunarDate start{lunar.year, lunar.month, I16(lunar.day < 28 ? lunar.day : 28), lunar.hour,
                  lunar.minute};
  LunarDate converted;
  bool converted_leap = SolarToLunar(start, converted);
  double jd = chengyao::SolarToJulianDay(start);
  if (lunar.year > 0) {
    // Aims early, since the search only moves forward: 28 days is less than any lunar month, and
    // 30 more are taken off. If the guess converts to month 3 day 17 and month 4 day 29 is wanted,
    // the search begins 28 + 12 - 30 = 10 days after it.
    jd += PositiveMod(lunar.month - converted.month, 12) * 28 + lunar.day - converted.day - 30;
  } else {
    jd -= 120;
  }
  // Ends the search for a date that does not exist, once the days tried lie two lunar years past
  // the requested one.
  while (converted.year - lunar.year < 2) {
    LunarDate solar = chengyao::JulianDayToSolar(jd);
    solar.hour = lunar.hour;
    solar.minute = lunar.minute;
    converted_leap = SolarToLunar(solar, converted);
    if (converted.month == lunar.month && converted.day == lunar.day && converted_leap == leap &&
        converted.year == lunar.year) {
      return solar;
    }
    jd += 1;
  }
  // Also reached when the year has a leap month but of another number, as the check above only
  // refuses years without any.
  return Result<LunarDate>::Error(kDateNotFoundMessage);
}

bool CYiDate::IsValidSolarDate(const LunarDate& solar) const {
  if (solar.year < kFirstLeapTableYear || solar.year > kLastLeapTableYear) return false;
  // Months and days below 1 are refused too: no such date exists.
  return solar.day >= 1 && solar.day <= SolarMonthLength(solar.year, solar.month);
}

// The namespace qualifier is needed here and in the methods below that share a name with a free
// function: the bare name would find the method itself and recurse without end.
void CYiDate::NextSolarDay(LunarDate& solar) const { chengyao::NextSolarDay(solar); }

int CYiDate::LeapMonthOf(int lunar_year) const { return chengyao::LeapMonthOf(lunar_year); }

double CYiDate::SolarToJulianDay(const LunarDate& solar) const {
  return chengyao::SolarToJulianDay(solar);
}

LunarDate CYiDate::JulianDayToSolar(double julian_day) const {
  return chengyao::JulianDayToSolar(julian_day);
}

std::int32_t CYiDate::DayCount(int year, int month, int day) const {
  return chengyao::DayCount(year, month, day);
}

std::int32_t CYiDate::DayOfYear(int year, int month, int day) const {
  return chengyao::DayOfYear(year, month, day);
}

std::int32_t CYiDate::MonthDayOfYear(int year, int day_of_year) const {
  return chengyao::MonthDayOfYear(year, day_of_year);
}

LunarDate CYiDate::SolarTerm(int year, int month, bool first) const {
  return SolarTermOf(year, month, first);
}

}  // namespace chengyao
