// The readers of command-line values, case by case: what each takes, what it
// refuses and why.
#include "app/cli/ValueText.h"

#include <gtest/gtest.h>

#include <string>

namespace chengyao::cli {
namespace {

// One text read by one reader: the value written back as text, or the
// reason the reader gives.
struct ReadCase {
  // The key by which Read picks a reader together with its limits; it must be one of the names
  // Read knows.
  const char* reader;
  const char* text;
  const char* expected;  // the value as text, or a piece of the reason
  // Also decides how `expected` is compared: in full for a value, as a contained piece for a
  // reason.
  bool ok;
};

// Maps a name from the table to a call with fixed limits and brings the different result types
// down to one string, so that a single table can cover all the readers. `ok` tells whether that
// string is a value or a reason.
std::string Read(const std::string& reader, const std::string& text, bool& ok) {
  // Generic because the readers return results of different types that share ok(), message() and
  // access through *. The value is read only after ok() has said there is one.
  auto answer = [&ok](const auto& result, auto format) -> std::string {
    ok = result.ok();
    return ok ? format(*result) : result.message();
  };
  if (reader == "zone") return answer(ReadInteger(text, 0, 23), [](long long v) { return std::to_string(v); });
  // The same reader as "zone" with limits that admit negative numbers. It shows that "-5" is well
  // formed, and so that "-1" as a zone is refused for its range and not for its form.
  if (reader == "offset") {
    return answer(ReadInteger(text, -100000, 100000), [](long long v) { return std::to_string(v); });
  }
  if (reader == "jd") {
    // std::to_string writes six decimals, which is why the table expects "2451545.000000" for the
    // input "2451545".
    return answer(ReadReal(text, 1721423.5, 5373484.5), [](double v) { return std::to_string(v); });
  }
  // Called without year limits; the reason expected for the year 99999 shows the range that then
  // applies, -32767 to 32767. "date1900" passes narrower limits to the same reader.
  if (reader == "date") return answer(ReadDate(text), [](const CalendarDate& d) { return DateText(d); });
  if (reader == "date1900") {
    return answer(ReadDate(text, 1900, 2100), [](const CalendarDate& d) { return DateText(d); });
  }
  // Checks the form and the ranges of month and day but not whether the day exists: "2001-02-29"
  // passes here and is refused by "date".
  if (reader == "parts") return answer(ReadDateParts(text), [](const CalendarDate& d) { return DateText(d); });
  if (reader == "time") return answer(ReadTime(text), [](const ClockTime& t) { return TimeText(t); });
  if (reader == "moment") {
    // Written back with a blank between date and time, so an input joined by "T" comes out in the
    // same form as one joined by a blank.
    return answer(ReadMoment(text, 1, 9999), [](const CalendarMoment& m) {
      return DateText(m.date) + " " + TimeText(m.time);
    });
  }
  // Longitude and latitude share one reader and differ in the limit on the degrees. "117:48" gives
  // 117 + 48/60 = 117.8.
  if (reader == "lon") return answer(ReadCoordinate(text, 180), [](double v) { return std::to_string(v); });
  if (reader == "lat") return answer(ReadCoordinate(text, 90), [](double v) { return std::to_string(v); });
  // Reports a misspelt reader in the table as a failure. `ok` is left as the caller set it, which
  // is false.
  ADD_FAILURE() << "no reader " << reader;
  return "";
}

// Runs the table below through Read. A refusal has to come with the right reason too, so a text
// turned down by the wrong check fails the test.
TEST(ValueText, ReadsWholeTextsAndRefusesTheRestWithAReason) {
  // Form is judged before range: "+8" is not a whole number here, while a number too long for 64
  // bits is one and is merely out of range. Likewise 1e999 is out of range, but "nan" and "inf"
  // are not decimal numbers. The year 1500 is a leap year by the Julian rule; 1900, divisible by
  // 100 but not by 400, is none by the Gregorian. "-0:30" must keep its sign although its degrees
  // are zero, and "90:30" fails although 90 degrees alone would pass.
  const ReadCase kCases[] = {
      // Whole numbers: decimal digits only, checked against the range.
      {"zone", "8", "8", true},
      {"zone", "08", "8", true},
      {"zone", "23", "23", true},
      {"zone", "24", "应在 0 至 23 之间", false},
      {"zone", "-1", "应在 0 至 23 之间", false},
      {"zone", "4294967304", "应在 0 至 23 之间", false},  // 8 modulo 2^32
      {"zone", "99999999999999999999999", "应在 0 至 23 之间", false},
      {"zone", "+8", "十进制整数", false},
      {"zone", " 8", "十进制整数", false},
      {"zone", "8 ", "十进制整数", false},
      {"zone", "0x8", "十进制整数", false},
      {"zone", "8.0", "十进制整数", false},
      {"zone", "", "十进制整数", false},
      {"zone", "-", "十进制整数", false},
      {"offset", "-5", "-5", true},
      // Real numbers: decimal, finite, within the range.
      {"jd", "2451545", "2451545.000000", true},
      {"jd", "2451545.25", "2451545.250000", true},
      {"jd", "1e300", "之间", false},
      {"jd", "1e999", "之间", false},
      {"jd", "nan", "十进制数", false},
      {"jd", "inf", "十进制数", false},
      {"jd", "-inf", "十进制数", false},
      {"jd", "-nan", "十进制数", false},
      {"jd", "-1", "之间", false},
      {"jd", "0x1p21", "十进制数", false},
      {"jd", "+2451545", "十进制数", false},
      {"jd", " 2451545", "十进制数", false},
      // Dates: the day must exist (Julian leap years up to 1582).
      {"date", "1990-05-17", "1990-05-17", true},
      {"date", "1990-5-7", "1990-05-07", true},
      {"date", "-1-03-04", "-1-03-04", true},
      {"date", "2000-02-29", "2000-02-29", true},
      {"date", "1500-02-29", "1500-02-29", true},
      {"date", "2001-02-29", "不存在这个日期", false},
      {"date", "1900-02-29", "不存在这个日期", false},
      {"date", "2000-02-30", "不存在这个日期", false},
      {"date", "2000-04-31", "不存在这个日期", false},
      {"date", "1990-05-4294967313", "日应为 1 至 31", false},  // 17 modulo 2^32
      {"date", "1990-13-01", "月份应为 1 至 12", false},
      {"date", "1990-00-01", "月份应为 1 至 12", false},
      {"date", "1990-05-00", "日应为 1 至 31", false},
      {"date", "99999-01-01", "年份应在 -32767 至 32767 之间", false},
      {"date", "1990--5-17", "YYYY-MM-DD", false},
      {"date", "+1990-05-17", "YYYY-MM-DD", false},
      {"date", " 1990-05-17", "YYYY-MM-DD", false},
      {"date", "1990-05-17 ", "YYYY-MM-DD", false},
      {"date", "1990/05/17", "YYYY-MM-DD", false},
      {"date", "1990-05", "YYYY-MM-DD", false},
      {"date", "tomorrow", "YYYY-MM-DD", false},
      {"date1900", "9999-12-31", "年份应在 1900 至 2100 之间", false},
      {"date1900", "1899-12-31", "年份应在 1900 至 2100 之间", false},
      {"parts", "2001-02-29", "2001-02-29", true},  // existence left to the caller
      {"parts", "1990-01-31", "1990-01-31", true},
      {"parts", "1990-01-32", "日应为 1 至 31", false},
      // Times of day.
      {"time", "09:30", "09:30", true},
      {"time", "9:05", "09:05", true},
      {"time", "23:59", "23:59", true},
      {"time", "00:00", "00:00", true},
      {"time", "24:00", "HH:MM", false},
      {"time", "12:60", "HH:MM", false},
      {"time", "4294967308:00", "HH:MM", false},  // 12 modulo 2^32
      {"time", "12:00:00", "HH:MM", false},
      {"time", "+9:30", "HH:MM", false},
      {"time", "-1:30", "HH:MM", false},
      {"time", "09:3 ", "HH:MM", false},
      {"time", "0930", "HH:MM", false},
      // Moments: a date that exists and a time, joined by one blank or "T".
      {"moment", "2000-01-01 20:00", "2000-01-01 20:00", true},
      {"moment", "2000-01-01T20:00", "2000-01-01 20:00", true},
      {"moment", "2001-02-29 12:00", "不存在这个日期", false},
      {"moment", "0-01-01 12:00", "年份应在 1 至 9999 之间", false},
      {"moment", "2000-01-01", "YYYY-MM-DD HH:MM", false},
      {"moment", "2000-01-01  20:00", "HH:MM", false},
      {"moment", "2000-01-01 24:00", "HH:MM", false},
      // Coordinates: degrees and minutes, the sign of the degrees as written.
      {"lon", "117:48", "117.800000", true},
      {"lon", "-117:48", "-117.800000", true},
      {"lon", "-0:30", "-0.500000", true},
      {"lon", "180:0", "180.000000", true},
      {"lon", "180:1", "应在 -180:0 至 180:0 之间", false},
      {"lon", "181:0", "应在 -180:0 至 180:0 之间", false},
      {"lon", "10:60", "分为 0 至 59", false},
      {"lon", "4294967297:0", "之间", false},
      {"lat", "90:0", "90.000000", true},
      {"lat", "-0:30", "-0.500000", true},
      {"lat", "45:60", "分为 0 至 59", false},
      {"lat", "91:0", "应在 -90:0 至 90:0 之间", false},
      {"lat", "12", "度:分", false},
      {"lat", "90:30", "应在 -90:0 至 90:0 之间", false},
      {"lon", "+117:48", "度:分", false},
      {"lon", " 117:48", "度:分", false},
      {"lon", "117:-5", "度:分", false},
      {"lon", "117", "度:分", false},
      {"lon", "117:", "度:分", false},
      {"lon", ":48", "度:分", false},
      {"lon", "117.8", "度:分", false},
  };
  for (const ReadCase& c : kCases) {
    // Starts as false for each case, so an earlier success cannot carry over when Read sets
    // nothing.
    bool ok = false;
    const std::string got = Read(c.reader, c.text, ok);
    EXPECT_EQ(ok, c.ok) << c.reader << " \"" << c.text << "\": " << got;
    // A value must match in full. For a reason a piece is enough, so the wording around it may
    // change without touching the table.
    if (c.ok) {
      EXPECT_EQ(got, c.expected) << c.reader << " \"" << c.text << "\"";
    } else {
      EXPECT_NE(got.find(c.expected), std::string::npos) << c.reader << " \"" << c.text << "\": " << got;
    }
  }
}

// The dates are year, month and day of the lunar calendar, in which a month has 29 or 30 days and
// a leap month repeats the number of the one before it. Whether a date exists therefore depends on
// the particular year.
TEST(ValueText, LunarDatesAreCheckedByTheCalendar) {
  const struct {
    CalendarDate date;
    // Asks for the leap month with the number in `date` instead of the ordinary one. In a year
    // without that leap month the refusal names the month, even if the day would fit.
    bool leap;
    const char* refusal;  // nullptr: the date exists
  } kCases[] = {
      {{1990, 1, 29}, false, nullptr},
      {{2001, 4, 29}, true, nullptr},           // 2001 has a leap fourth month
      {{1990, 1, 30}, false, "不存在这个日期"},  // the first month of 1990 has 29 days
      {{1990, 1, 1}, true, "此年没有闰1月,请重新确定月份！"},
      {{2000, 5, 1}, true, "此年没有闰5月"},
      {{2101, 1, 1}, false, "-849 至 2100"},
  };
  for (const auto& c : kCases) {
    Status s = CheckLunarDate(c.date, c.leap);
    // A null reason marks a date that must be accepted; it has to be told apart before find() is
    // given the pointer.
    if (c.refusal == nullptr) {
      EXPECT_TRUE(s.ok()) << DateText(c.date) << ": " << s.message();
    } else {
      EXPECT_FALSE(s.ok()) << DateText(c.date);
      // The year 2101 lies just past the calendar's upper end, so its reason gives the range of
      // years and not a missing day.
      EXPECT_NE(s.message().find(c.refusal), std::string::npos) << DateText(c.date) << ": " << s.message();
    }
  }
}

}  // namespace
}  // namespace chengyao::cli
