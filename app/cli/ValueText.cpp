/*
 * Turns typed text into integers, reals, dates, clock times and coordinates, or into an error that
 * says what was expected. The whole numbers inside these forms go through one strict decimal
 * reader, and ranges are tested on its result before it is narrowed. Readers whose names end in
 * Parts check the form and basic limits, and the matching readers without that ending add the
 * caller's limits and, for dates, the calendar. Errors travel back as Result or Status values, and
 * no state is kept between calls.
 */
#include "app/cli/ValueText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstdio>
#include <optional>
#include <system_error>

#include "calendar/DayCount.h"
#include "calendar/Yidate.h"

namespace chengyao::cli {
namespace {

// A decimal integer: digits with an optional leading "-", nothing else.
// Values too long for a long long saturate, so that range checks refuse them.
std::optional<long long> Decimal(std::string_view text) {
  // The copy without its minus serves only the shape check; the conversion below reads the full
  // text. "", "-", "--5" and "+5" all fail here.
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves value at 0, which could pass a range check, so the limit on the
  // side of the sign is returned instead.
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<long long>::min()
                               : std::numeric_limits<long long>::max();
  }
  return value;
}

std::string Span(long long min, long long max) {
  return std::to_string(min) + " 至 " + std::to_string(max);
}

// Bounds the year well inside int, so the cast in ReadDateParts cannot overflow.
constexpr int kWidestYear = 999999;
const char* const kDateShape = "应为 YYYY-MM-DD";
const char* const kTimeShape = "应为 HH:MM，00:00 至 23:59";

}  // namespace

// Both bounds are inclusive. A text that is no integer and a number out of range get different
// messages.
Result<long long> ReadInteger(std::string_view text, long long min, long long max) {
  const std::optional<long long> value = Decimal(text);
  if (!value) return Result<long long>::Error("应为十进制整数");
  if (*value < min || *value > max) return Result<long long>::Error("应在 " + Span(min, max) + " 之间");
  return *value;
}

Result<double> ReadReal(std::string_view text, double min, double max) {
  double value = 0;
  // from_chars also accepts words such as "inf" and "nan", so the first character must be a digit
  // or a minus. This refuses ".5" too, while "1e3" is read as 1000.
  const bool starts_well = !text.empty() && (text.front() == '-' || (text.front() >= '0' && text.front() <= '9'));
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  char range[96];
  std::snprintf(range, sizeof range, "应在 %.10g 至 %.10g 之间", min, max);
  // Form is judged before size: "1e999" gets the range message, but "1e999x" is reported as not
  // being a number.
  if (!starts_well || end != text.data() + text.size() || error == std::errc::invalid_argument) {
    return Result<double>::Error("应为十进制数");
  }
  if (error == std::errc::result_out_of_range) return Result<double>::Error(range);
  // This must come before the range test, because every comparison with NaN is false and NaN would
  // pass it.
  if (!std::isfinite(value)) return Result<double>::Error("应为十进制数");  // "-inf", "-nan"
  if (value < min || value > max) return Result<double>::Error(range);
  return value;
}

Result<CalendarDate> ReadDateParts(std::string_view text) {
  using R = Result<CalendarDate>;
  // The year may carry a "-": look for the separators after its first character.
  const std::size_t first = text.empty() ? std::string_view::npos : text.find('-', 1);
  // For "-849-03-01" the separators are found at 4 and 7, giving "-849", "03" and "01". The number
  // of digits is not enforced, so "1990-3-1" is read as well.
  const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
  if (second == std::string_view::npos) return R::Error(kDateShape);
  const std::optional<long long> year = Decimal(text.substr(0, first));
  const std::optional<long long> month = Decimal(text.substr(first + 1, second - first - 1));
  const std::optional<long long> day = Decimal(text.substr(second + 1));
  // Month and day never carry a sign: "1990--3-01" is malformed.
  if (!year || !month || !day || *month < 0 || *day < 0) return R::Error(kDateShape);
  if (Status years = CheckYear(*year, -kWidestYear, kWidestYear); !years) return years;
  if (*month < 1 || *month > 12) return R::Error("月份应为 1 至 12");
  // The limit is 31 for every month, so 1990-02-30 passes here and is left to CheckSolarDate in
  // the callers that need a real solar day.
  if (*day < 1 || *day > 31) return R::Error("日应为 1 至 31");
  return CalendarDate{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
}

// The year limits are tested before the calendar, so a date that fails both is reported for its
// year.
Result<CalendarDate> ReadDate(std::string_view text, int min_year, int max_year) {
  Result<CalendarDate> date = ReadDateParts(text);
  if (!date) return date;
  if (Status years = CheckYear(date->year, min_year, max_year); !years) return years;
  if (Status exists = CheckSolarDate(*date); !exists) return exists;
  return date;
}

Result<ClockTime> ReadTime(std::string_view text) {
  const std::size_t colon = text.find(':');
  // The difference includes the colon itself, so 2 or 3 means one or two characters after it.
  // "9:5" is therefore read as 09:05, and "14:300" is refused.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon < 2 ||
      text.size() - colon > 3) {
    return Result<ClockTime>::Error(kTimeShape);
  }
  const std::optional<long long> hour = Decimal(text.substr(0, colon));
  const std::optional<long long> minute = Decimal(text.substr(colon + 1));
  if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) {
    return Result<ClockTime>::Error(kTimeShape);
  }
  return ClockTime{static_cast<int>(*hour), static_cast<int>(*minute)};
}

Result<CalendarMoment> ReadMomentParts(std::string_view text) {
  using R = Result<CalendarMoment>;
  // Exactly one separator is taken. With two blanks the time part starts with a blank and ReadTime
  // refuses it.
  const std::size_t gap = text.find_first_of(" T");
  if (gap == std::string_view::npos) return R::Error("应为 YYYY-MM-DD HH:MM");
  Result<CalendarDate> date = ReadDateParts(text.substr(0, gap));
  if (!date) return date.status();
  Result<ClockTime> time = ReadTime(text.substr(gap + 1));
  if (!time) return time.status();
  return CalendarMoment{*date, *time};
}

// Only the date needs further checks, since ReadTime has already held the hour and minute to their
// ranges.
Result<CalendarMoment> ReadMoment(std::string_view text, int min_year, int max_year) {
  Result<CalendarMoment> moment = ReadMomentParts(text);
  if (!moment) return moment;
  if (Status years = CheckYear(moment->date.year, min_year, max_year); !years) return years;
  if (Status exists = CheckSolarDate(moment->date); !exists) return exists;
  return moment;
}

Result<Coordinate> ReadCoordinateParts(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon the whole text counts as degrees, and the missing minutes then cause the
  // error.
  const std::string_view degrees_text = text.substr(0, colon);
  const std::optional<long long> degrees = Decimal(degrees_text);
  const std::optional<long long> minutes =
      colon == std::string_view::npos ? std::nullopt : Decimal(text.substr(colon + 1));
  if (!degrees || !minutes || *minutes < 0) return Result<Coordinate>::Error("应为 度:分，例如 117:48");
  Coordinate c;
  // The sign is taken from the text because the number 0 cannot carry it: "-0:30" must become
  // -0.5. Decimal succeeded, so the text is not empty and front() is valid.
  c.negative = degrees_text.front() == '-';
  // Saturated values stay far out of every range.
  c.degrees = *degrees == std::numeric_limits<long long>::min() ? std::numeric_limits<long long>::max()
                                                                : std::llabs(*degrees);
  c.minutes = *minutes;
  // The value is built from magnitudes and negated last, so the minutes follow the sign: "-117:48"
  // gives 117 + 48/60 = 117.8, then -117.8.
  c.value = static_cast<double>(c.degrees) + static_cast<double>(c.minutes) / 60.0;
  if (c.negative) c.value = -c.value;
  return c;
}

Status CheckCoordinate(const Coordinate& c, int limit) {
  // Degrees are a magnitude here, so one test serves both signs. With a limit of 180, 179:59 and
  // 180:0 pass and 180:1 is refused.
  if (c.minutes > 59 || c.degrees > limit || (c.degrees == limit && c.minutes != 0)) {
    return Status::Error("应在 -" + std::to_string(limit) + ":0 至 " + std::to_string(limit) +
                         ":0 之间，分为 0 至 59");
  }
  return Status::Ok();
}

Result<double> ReadCoordinate(std::string_view text, int limit) {
  Result<Coordinate> c = ReadCoordinateParts(text);
  if (!c) return c.status();
  if (Status within = CheckCoordinate(*c, limit); !within) return within;
  return c->value;
}

// The year arrives as long long so that a saturated value can be compared before anything narrows
// it. Both bounds are inclusive.
Status CheckYear(long long year, int first, int last) {
  if (year < first || year > last) {
    return Status::Error("年份应在 " + Span(first, last) + " 之间");
  }
  return Status::Ok();
}

Status CheckSolarDate(const CalendarDate& date) {
  if (date.day < 1 || date.day > SolarMonthLength(date.year, date.month)) {
    return Status::Error(kDateNotFoundMessage);
  }
  return Status::Ok();
}

Status CheckLunarDate(const CalendarDate& date, bool leap) {
  // This test comes first so that the year fits the 16-bit field below.
  if (date.year < -849 || date.year > 2100) return Status::Error("农历年份应在 -849 至 2100 之间");
  const LunarDate lunar{static_cast<std::int16_t>(date.year), static_cast<std::int16_t>(date.month),
                        static_cast<std::int16_t>(date.day), 0, 0};
  // The conversion is run only for its verdict: the solar date is dropped, and an error is passed
  // on to the caller.
  Result<LunarDate> solar = CYiDate().LunarToSolar(lunar, leap);
  if (!solar) return solar.status();
  return Status::Ok();
}

// The year is not padded, so year 850 gives "850-01-05", which ReadDateParts can read back.
std::string DateText(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string TimeText(const ClockTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
  return text;
}

}  // namespace chengyao::cli
