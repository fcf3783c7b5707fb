/*
 * Converts between civil dates and a count of seconds since 0001-01-01, and formats the result as
 * text. FromParts checks the parts and packs them into seconds through DaysFromCivil; Parts undoes
 * this through CivilFromDays, and the text methods start from Parts. The two day conversions must
 * stay exact inverses, so the 306-day shift and the March-based year have to change in both or in
 * neither.
 */
#include "platform/DateTime.h"

#include <cstdio>
#include <ctime>

namespace chengyao {
namespace {
constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where plain division rounds towards zero: -1 / 400 gives -1 here, not 0. This keeps
// the remainders taken from it non-negative for dates before the epoch.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The era-based algorithm for the proleptic Gregorian calendar, shifted so
// that day 0 is 0001-01-01.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February count with the year before, which puts the leap day at the end of the
  // counted year.
  std::int64_t y = year - (month <= 2 ? 1 : 0);
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (month + 9) % 12;
  // Days before the month in a year starting in March: April has mp 1, and 155 / 5 gives March's
  // 31 days.
  std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 306: from 0000-03-01 to 0001-01-01
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  std::int64_t z = days + 306;
  std::int64_t era = FloorDiv(z, 146097);
  std::int64_t doe = z - era * 146097;
  // Takes out the leap days so that 365 divides evenly into years. On the last day of an era,
  // 146096 becomes 145999, which gives year 399 and not 400.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return std::nullopt;
  }
  return DateTime(DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 +
                  second);
}

DateTime DateTime::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // A leap second of 60 is lowered to 59, because FromParts would refuse it and the result is
  // dereferenced unchecked.
  return *FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                    local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
}

DateTimeParts DateTime::Parts() const {
  DateTimeParts p;
  std::int64_t days = FloorDiv(seconds_, kSecondsPerDay);
  std::int64_t rest = seconds_ - days * kSecondsPerDay;
  CivilFromDays(days, p.year, p.month, p.day);
  p.hour = static_cast<int>(rest / 3600);
  p.minute = static_cast<int>(rest / 60 % 60);
  p.second = static_cast<int>(rest % 60);
  p.day_of_week = static_cast<int>((days % 7 + 7 + 1) % 7);  // 0001-01-01 was a Monday
  return p;
}

std::int64_t DateTime::DaysBetween(const DateTime& a, const DateTime& b) {
  std::int64_t diff = a.seconds_ - b.seconds_;
  if (diff < 0) diff = -diff;
  // 47 hours apart gives 1.
  return diff / kSecondsPerDay;
}

std::string DateTime::ShortDateMinute() const {
  DateTimeParts p = Parts();
  return DateMinuteText(p.year, p.month, p.day, p.hour, p.minute);
}

std::string DateMinuteText(int year, int month, int day, int hour, int minute) {
  const bool usual = year >= 0 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 && day <= 99 &&
                     hour >= 0 && hour <= 99 && minute >= 0 && minute <= 99;
  // The fast path below has room for exactly four and two digits, so negative or longer values go
  // through snprintf.
  if (!usual) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
    return text;
  }
  std::string text = "0000-00-00 00:00";
  auto two = [&text](std::size_t at, int value) {
    text[at] = static_cast<char>('0' + value / 10);
    text[at + 1] = static_cast<char>('0' + value % 10);
  };
  // The year is written as two pairs: 2026 becomes 20 and 26.
  two(0, year / 100);
  two(2, year % 100);
  two(5, month);
  two(8, day);
  two(11, hour);
  two(14, minute);
  return text;
}

std::string DateTime::ShortDate() const {
  DateTimeParts p = Parts();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
  return text;
}

}  // namespace chengyao
