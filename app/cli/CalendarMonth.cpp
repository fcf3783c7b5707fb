/*
 * Turns the arguments of the month verb into one chosen moment, checks it, and only then computes
 * the month layout and the pillar texts from it. Both results go out either as one JSON object or
 * as plain lines, and the same small text helpers shape dates and times in both forms. The
 * declaration at the end supplies the ranges and defaults that the handler relies on when it
 * narrows the numbers to int and reads options that were not typed.
 */
#include "app/cli/CalendarMonth.h"

#include <cstdio>
#include <ostream>
#include <string>

#include "app/cli/Json.h"
#include "tools/MonthCalendar.h"

namespace chengyao::cli {
namespace {

std::string Two(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The year is written without padding, month and day with two digits: 1984, 2, 4 gives 1984-02-04.
std::string Date(int year, int month, int day) {
  return std::to_string(year) + "-" + Two(month) + "-" + Two(day);
}

std::string Time(int hour, int minute) { return Two(hour) + ":" + Two(minute); }

Json TermJson(const SolarTermDay& term) {
  Json row = Json::Object();
  row.Set("name", term.name)
      .Set("date", Date(term.moment.year, term.moment.month, term.moment.day))
      .Set("time", Time(term.moment.hour, term.moment.minute));
  return row;
}

// A cell knows only its day number, so year and month are taken from the layout's chosen moment.
// The term key is written even when its text is empty, so every row has the same members.
Json DayJson(const MonthLayout& month, const DayCell& cell) {
  Json row = Json::Object();
  row.Set("date", Date(month.chosen.year, month.chosen.month, cell.day))
      .Set("weekday", WeekdayHeader(cell.column))
      .Set("column", cell.column)
      .Set("row", cell.row)
      .Set("lunar_year", cell.lunar.year)
      .Set("lunar_month", cell.lunar.month)
      .Set("lunar_day", cell.lunar.day)
      .Set("leap", cell.leap ? 1 : 0)
      .Set("lunar", cell.lower)
      .Set("term", cell.term);
  return row;
}

int MonthCommand(const Arguments& args, CliOutput& out) {
  const ClockTime time = args.Time("time");
  const ChosenMoment chosen{static_cast<int>(args.Integer("YEAR")), static_cast<int>(args.Integer("MONTH")),
                            static_cast<int>(args.Integer("day")), time.hour, time.minute};
  // The declared ranges judge each number alone, so day 31 passes them even with month 2. This
  // check sees the whole moment, and its refusal ends the verb before anything is printed.
  if (std::optional<CalendarMessage> refused = CheckCalendarMoment(chosen)) return Fail(out, refused->text);
  const MonthLayout month = LayoutMonth(chosen, 450, 330);
  // The flag is inverted here: giving --lunar-months passes false.
  const PillarTexts pillars = ShowPillars(chosen, !args.Has("lunar-months"));
  const std::string moment = Date(chosen.year, chosen.month, chosen.day) + " " + Time(chosen.hour, chosen.minute);
  if (args.Has("json")) {
    Json terms = Json::Array(), days = Json::Array(), lines = Json::Array();
    for (const SolarTermDay& term : month.terms) terms.Push(TermJson(term));
    for (const DayCell& cell : month.days) days.Push(DayJson(month, cell));
    for (const std::string& line : pillars.lines) lines.Push(line);
    Json pillar = Json::Object();
    pillar.Set("moment", moment).Set("animal", pillars.animal).Set("lines", std::move(lines));
    Json body = Json::Object();
    body.Set("title", pillars.title)
        .Set("year", chosen.year)
        .Set("month", chosen.month)
        .Set("length", month.length)
        .Set("first_column", month.first_column)
        .Set("terms", std::move(terms))
        .Set("days", std::move(days))
        .Set("pillars", std::move(pillar));
    out.out << body.Dump() << '\n';
    return 0;
  }
  out.out << pillars.title << ' ' << pillars.animal << '\n';
  for (const SolarTermDay& term : month.terms) {
    out.out << term.name << ' ' << Date(term.moment.year, term.moment.month, term.moment.day) << ' '
            << Time(term.moment.hour, term.moment.minute) << '\n';
  }
  for (const DayCell& cell : month.days) {
    // The blank before the term belongs to the term, so a day without one ends its line with no
    // trailing blank.
    out.out << Date(chosen.year, chosen.month, cell.day) << ' ' << WeekdayHeader(cell.column) << ' '
            << cell.lower << (cell.term.empty() ? "" : " " + cell.term) << '\n';
  }
  out.out << "四柱 " << moment;
  for (const std::string& line : pillars.lines) out.out << ' ' << line;
  out.out << '\n';
  return 0;
}

}  // namespace

VerbDeclaration CalendarMonthVerb() {
  return {"month", "万年历的一个月：每日农历、两个节气、所选时刻的四柱 / a month of the perpetual calendar",
          {Integer("YEAR", "YEAR", kFirstCalendarYear, kLastCalendarYear, "年份，1900 至 2050 / year, 1900 to 2050")
               .Label("年份")
               .Years(kFirstCalendarYear, kLastCalendarYear, kCalendarYearRangeText),
           Integer("MONTH", "MONTH", 1, 12, "月份 / month").Label("月份")},
          {Integer("day", "D", 1, 31, "所选的日 / the chosen day").Default("1"),
           Time("time", "所选的时刻 / the chosen time").Default("00:00"),
           Flag("lunar-months", "月柱按农历月 / month pillar by lunar month"),
           Flag("json", "输出 JSON 对象 / one JSON object")},
          MonthCommand};
}

}  // namespace chengyao::cli
