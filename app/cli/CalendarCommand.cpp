// chengyao-cli calendar: the Chinese calendar from a shell.
//
//   chengyao-cli calendar solar2lunar 2001-05-23          -> 2001 4 1 1
//   chengyao-cli calendar lunar2solar 2001-4-29 --leap    -> 2001-06-20
//   chengyao-cli calendar terms 2000                      -> 小寒 2000-01-06 09:01 ...
//   chengyao-cli calendar pillars "2000-01-01 23:00"      -> 年 己卯 16 ...
//   chengyao-cli calendar dump 2000-01-01 2000-01-31      -> 2000-01-01 1999 11 25 0 ...
// --json prints a JSON array of objects instead of plain lines.
#include <cstdio>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "calendar/DayCount.h"
#include "calendar/JulianDay.h"
#include "calendar/Pillars.h"
#include "calendar/Sexagenary.h"
#include "calendar/Yidate.h"

namespace chengyao::cli {
namespace {

const char* const kUsage =
    "用法 / usage: chengyao-cli calendar SUBCOMMAND [--json]\n"
    "  solar2lunar YYYY-MM-DD            公历转农历 / Gregorian to lunar: LY LM LD L\n"
    "  lunar2solar LY-LM-LD [--leap]     农历转公历 / lunar to Gregorian\n"
    "  terms YEAR                        二十四节气 (UTC+8)\n"
    "  pillars \"YYYY-MM-DD HH:MM\" [--lunar-months]   四柱 / four pillars\n"
    "  dump FROM TO                      每日农历 / one line per day\n";

std::string Pad(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

std::string DateText(const LunarDate& d) {
  return std::to_string(d.year) + "-" + Pad(d.month, 2) + "-" + Pad(d.day, 2);
}

// "Y-M-D" with an optional sign on the year; numbers only, no range check.
std::optional<LunarDate> ParseTriple(const std::string& text) {
  static const std::regex pattern(R"(^(-?\d{1,4})-(\d{1,2})-(\d{1,2})$)");
  std::smatch m;
  if (!std::regex_match(text, m, pattern)) return std::nullopt;
  return LunarDate{static_cast<std::int16_t>(std::stoi(m[1])), static_cast<std::int16_t>(std::stoi(m[2])),
                   static_cast<std::int16_t>(std::stoi(m[3]))};
}

std::optional<LunarDate> ParseSolarDate(const std::string& text) {
  std::optional<LunarDate> d = ParseTriple(text);
  if (!d || !CYiDate().IsValidSolarDate(*d)) return std::nullopt;
  return d;
}

void PrintJson(CliOutput& out, const Json& list) { out.out << list.Dump() << '\n'; }

int SolarToLunarCommand(const CliArgs& args, CliOutput& out) {
  if (args.positional().size() != 2) return Fail(out, "solar2lunar 需要一个日期 YYYY-MM-DD");
  const std::optional<LunarDate> solar = ParseSolarDate(args.positional()[1]);
  if (!solar) return Fail(out, "日期无效（年份 -849 至 2100）：" + args.positional()[1]);
  LunarDate lunar;
  const bool leap = CYiDate().SolarToLunar(*solar, lunar);
  if (args.Has("json")) {
    Json row = Json::Object();
    row.Set("year", lunar.year).Set("month", lunar.month).Set("day", lunar.day).Set("leap", leap ? 1 : 0);
    PrintJson(out, Json::Array().Push(std::move(row)));
  } else {
    out.out << lunar.year << ' ' << lunar.month << ' ' << lunar.day << ' ' << (leap ? 1 : 0) << '\n';
  }
  return 0;
}

int LunarToSolarCommand(const CliArgs& args, CliOutput& out) {
  if (args.positional().size() != 2) return Fail(out, "lunar2solar 需要一个农历日期 LY-LM-LD");
  const std::optional<LunarDate> lunar = ParseTriple(args.positional()[1]);
  if (!lunar || lunar->year < -849 || lunar->year > 2100) {
    return Fail(out, "农历日期无效（年份 -849 至 2100）：" + args.positional()[1]);
  }
  const Result<LunarDate> solar = CYiDate().LunarToSolar(*lunar, args.Has("leap"));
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

int TermsCommand(const CliArgs& args, CliOutput& out) {
  if (args.positional().size() != 2) return Fail(out, "terms 需要一个年份");
  const std::optional<long long> year = ParseInteger(args.positional()[1]);
  if (!year || *year < -849 || *year > 2100) return Fail(out, "年份无效（-849 至 2100）：" + args.positional()[1]);
  Json list = Json::Array();
  for (int term = 1; term <= 24; ++term) {
    const LunarDate t = CYiDate().SolarTerm(static_cast<int>(*year), (term + 1) / 2, term % 2 == 1);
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

int PillarsCommand(const CliArgs& args, CliOutput& out) {
  static const std::regex pattern(R"(^(-?\d{1,4}-\d{1,2}-\d{1,2})[ T](\d{1,2}):(\d{1,2})$)");
  std::smatch m;
  if (args.positional().size() != 2 || !std::regex_match(args.positional()[1], m, pattern)) {
    return Fail(out, "pillars 需要 \"YYYY-MM-DD HH:MM\"");
  }
  std::optional<LunarDate> moment = ParseSolarDate(m[1]);
  const int hour = std::stoi(m[2]);
  const int minute = std::stoi(m[3]);
  if (!moment || hour > 23 || minute > 59) return Fail(out, "时间无效：" + args.positional()[1]);
  moment->hour = static_cast<std::int16_t>(hour);
  moment->minute = static_cast<std::int16_t>(minute);
  const FourPillars p = ComputeFourPillars(*moment, !args.Has("lunar-months"));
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

int DumpCommand(const CliArgs& args, CliOutput& out) {
  if (args.positional().size() != 3) return Fail(out, "dump 需要两个日期 FROM TO");
  std::optional<LunarDate> from = ParseSolarDate(args.positional()[1]);
  const std::optional<LunarDate> to = ParseSolarDate(args.positional()[2]);
  if (!from || !to) return Fail(out, "日期无效（年份 -849 至 2100）");
  if (DayCount(from->year, from->month, from->day) > DayCount(to->year, to->month, to->day)) {
    return Fail(out, "起始日期晚于结束日期");
  }
  const CYiDate calendar;
  Json list = Json::Array();
  for (LunarDate d = *from;; NextSolarDay(d)) {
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
    if (d == *to) break;
  }
  if (args.Has("json")) PrintJson(out, list);
  return 0;
}

int RunCalendar(const std::vector<std::string>& words, CliOutput& out) {
  Result<CliArgs> args = CliArgs::Parse(words, {}, {"json", "leap", "lunar-months", "help"});
  if (!args) return Fail(out, args.message());
  if (args->Has("help")) {
    out.out << kUsage;
    return 0;
  }
  if (args->positional().empty()) {
    out.err << kUsage;
    return Fail(out, "缺少子命令");
  }
  const std::string& sub = args->positional()[0];
  if (sub == "solar2lunar") return SolarToLunarCommand(*args, out);
  if (sub == "lunar2solar") return LunarToSolarCommand(*args, out);
  if (sub == "terms") return TermsCommand(*args, out);
  if (sub == "pillars") return PillarsCommand(*args, out);
  if (sub == "dump") return DumpCommand(*args, out);
  return Fail(out, "未知子命令“" + sub + "”");
}

}  // namespace

CHENGYAO_CLI_COMMAND("calendar", "农历、节气、四柱 / Chinese calendar", RunCalendar);

}  // namespace chengyao::cli
