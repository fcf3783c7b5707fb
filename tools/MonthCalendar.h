// One Gregorian month of the perpetual calendar, toolkit-free: the grid's
// layout (first column, cells, the text and colour of each day, the two
// solar terms), its drawing on any ChartCanvas, the click → day rule and the
// four pillars of a chosen moment. The calendar window and
// `chengyao-cli calendar month` both read their month from here.
//
//   ChosenMoment m{2024, 2, 10, 14, 30};
//   Result<MonthLayout> month = LayoutMonth(m, 450, 330);
//   if (month) DrawMonthGrid(canvas, *month);
//   PillarTexts p = ShowPillars(m, /*months_at_terms=*/true);   // p.lines[2] == "甲辰日"
#pragma once

#include <array>
#include <map>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/LunarDate.h"
#include "calendar/Pillars.h"
#include "platform/ChartCanvas.h"
#include "platform/Status.h"

namespace chengyao {

inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2050;

// Colours (blue × 65536 + green × 256 + red).
inline constexpr std::uint32_t kCalendarBackground = 13172735;  // RGB 255, 255, 200
inline constexpr std::uint32_t kCalendarBlack = 0x000000;
inline constexpr std::uint32_t kCalendarGreen = 0x008000;
inline constexpr std::uint32_t kCalendarRed = 0x0000FF;
inline constexpr std::uint32_t kCalendarBlue = 0xFF0000;

// The chosen moment of the window's lists: a Gregorian date and time.
struct ChosenMoment {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
};

// Days of the month, or 0 when `day` is beyond it, for the year 0 and for
// years before -4713. February has 29 days in Gregorian leap years after
// 1582 and in every fourth year before.
int DaysInMonth(int year, int month, int day);

// "星期一" … "星期日".
std::string WeekdayHeader(int column);
// The lunar text of a day: "正月" for the first month, else "闰" for a leap
// month and the month's numeral with "月"; then the day with "初" before
// days 1..10 ("初五", "廿一").
std::string LunarDayText(const LunarDate& lunar, bool leap);

struct SolarTermDay {
  std::string name;  // "立春"
  LunarDate moment;  // year, month, day, hour, minute (UTC+8)
  std::string text;  // the memo: "立春4日17时27分"
};

struct DayCell {
  int day = 1;
  int column = 0;     // 0 Monday .. 6 Sunday
  int row = 1;        // 1..6 (row 0 is the weekday header)
  std::string upper;  // "4", or "4 立春" on the day of a term
  std::string lower;  // "正月初五"
  LunarDate lunar;    // year, month, day of the lunar date
  bool leap = false;
  std::uint32_t color = kCalendarBlue;  // red on the day of a term
  int upper_size = 14;                  // points; 10 on the day of a term
  std::string term;                     // the term's name on its day, else empty
  // Lines about the day from outside the calendar (the transit events of the
  // chart on show); a day with notes carries a mark in its corner.
  std::vector<std::string> notes;
};

struct MonthLayout {
  ChosenMoment chosen;
  int length = 0;        // days of the month
  int first_column = 0;  // weekday of day 1: 0 Monday .. 6 Sunday
  int width = 0, height = 0;
  int cw = 0, ch = 0;  // cell size: a seventh of the picture each way
  std::array<SolarTermDay, 2> terms;
  std::vector<DayCell> days;
  // Top-left of the chosen day's cell in the picture.
  int marker_x = 0, marker_y = 0;
};

// A message box the calendar shows: text, title and whether it is an error
// (else information).
struct CalendarMessage {
  std::string text, title;
  bool error = true;
};
inline constexpr const char* kCalendarYearRangeText = "年份在1900-2050之间";
inline constexpr const char* kCalendarYearRangeTitle = "年份不对";
inline constexpr const char* kCalendarYearKeyTitle = "错误";
inline constexpr const char* kCalendarNoSuchDateText = "不存在这个日期，请重新输入！";
inline constexpr const char* kCalendarNoSuchDateTitle = "日期不对";

// The month of the chosen moment on a picture of the given size; the
// message of the calendar for a year outside 1900..2050 or a day beyond the
// month.
std::optional<CalendarMessage> CheckCalendarMoment(const ChosenMoment& chosen);
MonthLayout LayoutMonth(const ChosenMoment& chosen, int width, int height);

// The grid: background, header with weekdays, lines, each day's two texts
// and the mark of a day with notes.
void DrawMonthGrid(ChartCanvas& canvas, const MonthLayout& month);
inline constexpr std::uint32_t kCalendarNoteMark = 0x800080;  // purple
// Gives each day its notes (day of the month → lines); others keep none.
void AttachDayNotes(MonthLayout& month, const std::map<int, std::vector<std::string>>& notes);

// The day under a click at (x, y) of the picture, if any (the header row,
// the empty cells and the strip right of the seventh column choose none).
std::optional<int> DayAt(const MonthLayout& month, int x, int y);

// The pillars of the chosen moment, with or without months at solar terms.
struct PillarTexts {
  std::string title;                // "2024年2月"
  std::string animal;               // "龙年"
  std::array<std::string, 4> lines;  // "甲辰年", "丙寅月", "甲辰日", "庚午时"
  FourPillars numbers;
  std::string Memo() const;  // the four lines joined by line feeds
};
PillarTexts ShowPillars(const ChosenMoment& chosen, bool months_at_terms);

// One step back or forward by a month, to day 1; false at January 1900 and
// December 2050, where the moment is left as it is.
bool StepMonth(ChosenMoment& moment, int step);

}  // namespace chengyao
