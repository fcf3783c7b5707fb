// Civil date and time arithmetic on the proleptic Gregorian calendar,
// years 1 to 9999, to the second. No time zones: a DateTime is whatever
// civil time the caller means (the chart code uses UTC+8).
//
//   auto t = DateTime::FromParts(2050, 12, 31, 23, 0);   // optional
//   DateTimeParts p = t->AddHours(-8).Parts();            // 2050-12-31 15:00
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace chengyao {

struct DateTimeParts {
  int year = 1;    // 1..9999
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int day_of_week = 1;  // 0 Sunday .. 6 Saturday (ignored by FromParts)
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

class DateTime {
 public:
  DateTime() = default;  // 0001-01-01 00:00:00
  // nullopt for any part out of range (2001-02-29, 24:00, year 0).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0);
  // The current local date and time of this computer.
  static DateTime Now();

  DateTime AddHours(std::int64_t hours) const { return DateTime(seconds_ + hours * 3600); }
  DateTime AddSeconds(std::int64_t seconds) const { return DateTime(seconds_ + seconds); }
  DateTimeParts Parts() const;
  // Whole days between two moments, ignoring which comes first (the
  // fraction of a day is dropped).
  static std::int64_t DaysBetween(const DateTime& a, const DateTime& b);
  // "YYYY-MM-DD".
  std::string ShortDate() const;
  // "YYYY-MM-DD HH:MM".
  std::string ShortDateMinute() const;

  // Seconds since 0001-01-01 00:00:00.
  std::int64_t seconds() const { return seconds_; }
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  explicit DateTime(std::int64_t seconds) : seconds_(seconds) {}
  std::int64_t seconds_ = 0;
};

// Days since 0001-01-01 of a proleptic Gregorian date (no range check), and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

// "2026-12-21 09:05" (%04d-%02d-%02d %02d:%02d), formatted by hand: a batch
// of charts writes several a chart.
std::string DateMinuteText(int year, int month, int day, int hour, int minute);

}  // namespace chengyao
