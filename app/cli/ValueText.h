// The one reader of each kind of value typed on chengyao-cli's command line:
// whole numbers, real numbers, dates, times of day, moments and coordinates.
//
// Every reader takes the whole text or nothing: no blanks around it, no "+",
// no hexadecimal, no trailing characters, and numbers that do not fit their
// range are refused instead of wrapping. A failure carries the reason alone
// ("应为 YYYY-MM-DD"); the caller names the option or argument at fault.
//
//   ReadInteger("8", 0, 23)             // 8
//   ReadDate("2001-02-29")              // error: 不存在这个日期
//   ReadMoment("2000-01-01 20:00")      // {{2000, 1, 1}, {20, 0}}
//   ReadCoordinate("-0:30", 180)        // -0.5
#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"

namespace chengyao::cli {

// Year, month 1..12 and day of a date. Gregorian dates follow the calendar's
// own rule (Julian leap years up to 1582, Gregorian after).
struct CalendarDate {
  int year = 0;
  int month = 1;
  int day = 1;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct ClockTime {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

struct CalendarMoment {
  CalendarDate date;
  ClockTime time;
  friend bool operator==(const CalendarMoment&, const CalendarMoment&) = default;
};

// A decimal integer within min..max; a leading "-" only when min < 0.
Result<long long> ReadInteger(std::string_view text, long long min, long long max);

// A finite decimal real number within min..max ("2451545", "-0.5", "1e3").
Result<double> ReadReal(std::string_view text, double min, double max);

// "Y-M-D" with a "-" allowed before the year; month 1..12, day 1..31, the
// year within -999999..999999. Neither the year's range nor the day's
// existence is checked here.
Result<CalendarDate> ReadDateParts(std::string_view text);

// The same, the year within min_year..max_year and the day existing in the
// Gregorian calendar (CheckSolarDate).
Result<CalendarDate> ReadDate(std::string_view text, int min_year = -32767, int max_year = 32767);

// "HH:MM" (one digit each also taken: "9:5"), 00:00 to 23:59.
Result<ClockTime> ReadTime(std::string_view text);

// A date and a time joined by one blank or "T"; ReadMomentParts checks them
// as ReadDateParts does, ReadMoment as ReadDate does.
Result<CalendarMoment> ReadMomentParts(std::string_view text);
Result<CalendarMoment> ReadMoment(std::string_view text, int min_year = -32767,
                                  int max_year = 32767);

// "D:M" degrees and minutes, both decimal integers, a "-" before the degrees
// making the whole value negative (also for "-0:30").
struct Coordinate {
  long long degrees = 0;  // as written, without the sign
  long long minutes = 0;
  bool negative = false;
  double value = 0;  // degrees, signed
};
Result<Coordinate> ReadCoordinateParts(std::string_view text);
// Minutes 0..59 and |degrees| <= limit (minutes 0 at the limit itself).
Status CheckCoordinate(const Coordinate& coordinate, int limit);
// Both: the value in degrees.
Result<double> ReadCoordinate(std::string_view text, int limit);

// Year within first..last, else "年份应在 first 至 last 之间".
Status CheckYear(long long year, int first, int last);

// Whether a Gregorian day exists: the calendar's month lengths (no year
// bound). The failure carries "不存在这个日期".
Status CheckSolarDate(const CalendarDate& date);

// Whether a lunar day exists (leap: the leap month of that number), by the
// calendar's own conversion; the failure carries the calendar's message
// ("此年没有闰5月,请重新确定月份！"). Years -849..2100.
Status CheckLunarDate(const CalendarDate& date, bool leap);

// "YYYY-MM-DD" and "HH:MM" with zero padding (years as they are).
std::string DateText(const CalendarDate& date);
std::string TimeText(const ClockTime& time);

}  // namespace chengyao::cli
