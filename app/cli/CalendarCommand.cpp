// chengyao-cli calendar: the Chinese calendar from a shell.
//
//   chengyao-cli calendar solar2lunar 2001-05-23          -> 2001 4 1 1
//   chengyao-cli calendar lunar2solar 2001-4-29 --leap    -> 2001-06-20
//   chengyao-cli calendar terms 2000                      -> 小寒 2000-01-06 09:01 ...
//   chengyao-cli calendar pillars "2000-01-01 23:00"      -> 年 己卯 16 ...
//   chengyao-cli calendar dump 2000-01-01 2000-01-31      -> 2000-01-01 1999 11 25 0 ...
//   chengyao-cli calendar month 2024 2 --day 10 --time 14:30  -> the perpetual calendar's month
// --json prints a JSON array of objects instead of plain lines (month: one object).
#include <cstdio>
#include <ostream>
#include <string>

#include "app/cli/CalendarMonth.h"
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "calendar/DayCount.h"
#include "calendar/JulianDay.h"
#include "calendar/Pillars.h"
#include "calendar/Sexagenary.h"
#include "calendar/Yidate.h"

namespace chengyao::cli {
namespace {

// The calendar's own span of years.
constexpr int kFirstYear = -849;
constexpr int kLastYear = 2100;

// Fills with zeros up to width but never cuts: Pad(5, 2) gives "05" and Pad(123, 2) gives "123".
// At the widths used here any 32-bit int fits the buffer.
std::string Pad(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// The year is not padded, so a date in year 5 reads "5-01-09".
std::string DateText(const LunarDate& d) {
  return std::to_string(d.year) + "-" + Pad(d.month, 2) + "-" + Pad(d.day, 2);
}

// Without a time the ClockTime defaults are used. The casts to 16 bits rely on the declared
// limits, as years from -849 to 2100 fit.
LunarDate ToLunarDate(const CalendarDate& d, const ClockTime& t = {}) {
  return LunarDate{static_cast<std::int16_t>(d.year), static_cast<std::int16_t>(d.month),
                   static_cast<std::int16_t>(d.day), static_cast<std::int16_t>(t.hour),
                   static_cast<std::int16_t>(t.minute)};
}

void PrintJson(CliOutput& out, const Json& list) { out.out << list.Dump() << '\n'; }

int SolarToLunarCommand(const Arguments& args, CliOutput& out) {
  LunarDate lunar;
  // The lunar date comes back through the second parameter, and the return value says whether its
  // month is a leap month.
  const bool leap = CYiDate().SolarToLunar(ToLunarDate(args.Date("DATE")), lunar);
  if (args.Has("json")) {
    Json row = Json::Object();
    row.Set("year", lunar.year).Set("month", lunar.month).Set("day", lunar.day).Set("leap", leap ? 1 : 0);
    PrintJson(out, Json::Array().Push(std::move(row)));
  } else {
    out.out << lunar.year << ' ' << lunar.month << ' ' << lunar.day << ' ' << (leap ? 1 : 0) << '\n';
  }
  return 0;
}

int LunarToSolarCommand(const Arguments& args, CliOutput& out) {
  const Result<LunarDate> solar = CYiDate().LunarToSolar(ToLunarDate(args.Date("LUNAR")), args.Has("leap"));
  // This can fail although the words were accepted: DateFields leaves the day unchecked, so a
  // month or day that the lunar year lacks is first noticed here.
  if (!solar) return Fail(out, solar.message());
  if (args.Has("json")) {
    Json row = Json::Object();
    row.Set("date", DateText(*solar));
    PrintJson(out, Json::Array().Push(std::move(row)));
  } else {
    out.out << DateText(*solar) << '\n';
  }
  return 0;
}

int TermsCommand(const Arguments& args, CliOutput& out) {
  const int year = static_cast<int>(args.Integer("YEAR"));
  // Filled only for --json. Plain lines are written as each term is computed, and the array is
  // printed once after the loop.
  Json list = Json::Array();
  for (int term = 1; term <= 24; ++term) {
    // The terms go two to a month, the odd one first: term 1 is month 1 with true, term 2 is month
    // 1 with false, and term 3 gives (3 + 1) / 2 = 2, month 2 with true.
    const LunarDate t = CYiDate().SolarTerm(year, (term + 1) / 2, term % 2 == 1);
    const std::string time = Pad(t.hour, 2) + ":" + Pad(t.minute, 2);
    if (args.Has("json")) {
      Json row = Json::Object();
      row.Set("name", SolarTermName(term)).Set("date", DateText(t)).Set("time", time);
      list.Push(std::move(row));
    } else {
      out.out << SolarTermName(term) << ' ' << DateText(t) << ' ' << time << '\n';
    }
  }
  if (args.Has("json")) PrintJson(out, list);
  return 0;
}

int PillarsCommand(const Arguments& args, CliOutput& out) {
  const CalendarMoment moment = args.Moment("MOMENT");
  // The flag is negated: the last argument is true unless --lunar-months asks for the month pillar
  // by lunar month.
  const FourPillars p = ComputeFourPillars(ToLunarDate(moment.date, moment.time), !args.Has("lunar-months"));
  // The label is for the plain lines and the key for JSON, so scripts that read JSON depend on the
  // keys.
  const struct { const char* label; const char* key; int number; } kRows[] = {
      {"年", "year", p.year}, {"月", "month", p.month}, {"日", "day", p.day}, {"时", "hour", p.hour}};
  Json list = Json::Array();
  for (const auto& row : kRows) {
    if (args.Has("json")) {
      Json item = Json::Object();
      item.Set("pillar", row.key).Set("name", SexagenaryName(row.number)).Set("number", row.number);
      list.Push(std::move(item));
    } else {
      out.out << row.label << ' ' << SexagenaryName(row.number) << ' ' << row.number << '\n';
    }
  }
  if (args.Has("json")) PrintJson(out, list);
  return 0;
}

int DumpCommand(const Arguments& args, CliOutput& out) {
  const LunarDate from = ToLunarDate(args.Date("FROM"));
  const LunarDate to = ToLunarDate(args.Date("TO"));
  // The loop below stops only when it meets TO, so a TO before FROM has to be refused first. Equal
  // dates pass and give one line.
  if (DayCount(from.year, from.month, from.day) > DayCount(to.year, to.month, to.day)) {
    return Fail(out, "起始日期晚于结束日期");
  }
  const CYiDate calendar;
  Json list = Json::Array();
  // There is no loop condition because the exit is the test at the bottom. NextSolarDay() changes
  // d in place.
  for (LunarDate d = from;; NextSolarDay(d)) {
    LunarDate lunar;
    const bool leap = calendar.SolarToLunar(d, lunar);
    if (args.Has("json")) {
      Json row = Json::Object();
      row.Set("date", DateText(d)).Set("year", lunar.year).Set("month", lunar.month)
          .Set("day", lunar.day).Set("leap", leap ? 1 : 0);
      list.Push(std::move(row));
    } else {
      out.out << DateText(d) << ' ' << lunar.year << ' ' << lunar.month << ' ' << lunar.day << ' '
              << (leap ? 1 : 0) << '\n';
    }
    // Tested after the output and before the step, so that the last day is printed too.
    if (d == to) break;
  }
  if (args.Has("json")) PrintJson(out, list);
  return 0;
}

// Uses the Date kind, so the parser refuses a day that the Gregorian calendar lacks. The lunar
// argument of lunar2solar uses DateFields instead.
OptionDeclaration SolarDay(std::string name, std::string help) {
  return Date(std::move(name), std::move(help)).Years(kFirstYear, kLastYear).Label("日期");
}

// The command has verbs and therefore sets no run of its own, as CheckDeclaration() demands. Each
// verb written out here lists its name, summary, arguments, options and function in that order.
// Arguments and options have the same type, so swapping the two lists would still compile.
CommandDeclaration CalendarCommand() {
  // One declaration is copied into each verb that offers --json, which keeps it a flag in all of
  // them, as splitting the words requires.
  const OptionDeclaration json = Flag("json", "输出 JSON 数组 / a JSON array of objects");
  return {
      .name = "calendar",
      .summary = "农历、节气、四柱 / Chinese calendar",
      .notes = {"年份 -849 至 2100 / years -849 to 2100; 节气与四柱为 UTC+8 / terms and pillars in UTC+8"},
      .verbs = {
          {"solar2lunar", "公历转农历，输出 农历年 月 日 闰 / Gregorian to lunar: LY LM LD L",
           {SolarDay("DATE", "公历日期 / Gregorian date")}, {json}, SolarToLunarCommand},
          {"lunar2solar", "农历转公历 / lunar to Gregorian",
           {DateFields("LUNAR", "农历日期 / lunar date").Years(kFirstYear, kLastYear).Label("农历日期")},
           {Flag("leap", "闰月 / the leap month"), json}, LunarToSolarCommand},
          {"terms", "二十四节气 / the 24 solar terms",
           {Integer("YEAR", "YEAR", kFirstYear, kLastYear, "年份 / year").Label("年份")}, {json}, TermsCommand},
          {"pillars", "四柱 / four pillars",
           {Moment("MOMENT", "时刻 / moment").Years(kFirstYear, kLastYear).Label("时间")},
           {Flag("lunar-months", "月柱按农历月 / month pillar by lunar month"), json}, PillarsCommand},
          {"dump", "每日农历，FROM 至 TO / one line per day",
           {SolarDay("FROM", "起始日期 / first day"), SolarDay("TO", "结束日期 / last day")}, {json},
           DumpCommand},
          CalendarMonthVerb(),
      },
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(CalendarCommand);

}  // namespace chengyao::cli
