/*
 * Checks the month calendar from its plain functions up to its controller. Pillars, month layout,
 * hit testing, date checks and month steps come first, then the drawn grid, then PerpetualCalendar
 * with scripted dialogs and a recording canvas. The controller tests set the clock before Create,
 * which fills the controls from it; after that they change controls and call the event method that
 * a window would call. The picture is 450 by 330 throughout, which makes cells of 64 by 47.
 */
#include "tools/MonthCalendar.h"

#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"
#include "platform/testing/ScriptedDialogs.h"
#include "tools/PerpetualCalendar.h"

namespace chengyao {
namespace {

// The edge cases of the calendar as one table: a moment, the switch, and
// what the pillars say.
struct PillarCase {
  // Printed through SCOPED_TRACE, so a failure names its case.
  const char* what;
  ChosenMoment moment;
  // True lets the year and month pillars change at solar terms, false at lunar months. On 5
  // February 2024 that is the difference between 甲辰年 丙寅月 and 癸卯年 乙丑月.
  bool months_at_terms;
  // An empty text is skipped here and in the other pillar and animal fields too, not just for the
  // hour.
  const char* year;
  const char* month;
  const char* day;
  const char* hour;  // empty: not checked
  const char* animal;
};

// The day pillar turns at 23:00, not at midnight: 1 January 2000 is 戊午日 at 0:00 and at noon, but
// 己未日 at 23:00.
TEST(MonthCalendar, PillarsOfTheEdgeCases) {
  const PillarCase cases[] = {
      {"1 January 2000", {2000, 1, 1, 12, 0}, true, "己卯年", "丙子月", "戊午日", "戊午时", "兔年"},
      {"1 October 1949", {1949, 10, 1, 15, 0}, true, "己丑年", "癸酉月", "甲子日", "", "牛年"},
      {"10 February 2024", {2024, 2, 10, 14, 30}, true, "甲辰年", "丙寅月", "甲辰日", "辛未时", "龙年"},
      {"20 January 2024, months at terms", {2024, 1, 20, 12, 0}, true, "癸卯年", "乙丑月", "", "", "兔年"},
      // 腊月 of the lunar year 2023 is the 丑 month as well.
      {"20 January 2024, lunar months", {2024, 1, 20, 12, 0}, false, "癸卯年", "乙丑月", "", "", "兔年"},
      // After 立春 but still in 腊月: the switch decides.
      {"5 February 2024, months at terms", {2024, 2, 5, 12, 0}, true, "甲辰年", "丙寅月", "", "", "龙年"},
      {"5 February 2024, lunar months", {2024, 2, 5, 12, 0}, false, "癸卯年", "乙丑月", "", "", "兔年"},
      {"23 o'clock is the next day's 子 hour", {2000, 1, 1, 23, 0}, true, "", "", "己未日", "甲子时", ""},
      {"0 o'clock is 子 of the day itself", {2000, 1, 1, 0, 0}, true, "", "", "戊午日", "壬子时", ""},
  };
  for (const PillarCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PillarTexts p = ShowPillars(c.moment, c.months_at_terms);
    // Must keep the order of PillarTexts::lines, because the loop compares the two by index.
    const char* expected[4] = {c.year, c.month, c.day, c.hour};
    for (int i = 0; i < 4; ++i) {
      if (*expected[i]) {
        EXPECT_EQ(p.lines[i], expected[i]) << i;
      }
    }
    if (*c.animal) {
      EXPECT_EQ(p.animal, c.animal);
    }
  }
  // Memo joins the four lines with line breaks and adds none after the last.
  EXPECT_EQ(ShowPillars({2024, 2, 10, 14, 30}, true).Memo(), "甲辰年\n丙寅月\n甲辰日\n辛未时");
  EXPECT_EQ(ShowPillars({2024, 2, 10, 14, 30}, true).title, "2024年2月");
}

TEST(MonthCalendar, FebruaryOf2024StartsOnThursdayWithSpringOnTheFourth) {
  const MonthLayout month = LayoutMonth({2024, 2, 10, 14, 30}, 450, 330);
  // Columns count from Monday as 0, so Thursday is 3.
  EXPECT_EQ(month.first_column, 3);
  EXPECT_EQ(month.length, 29);
  // Whole pixels of a seventh: 450 / 7 gives 64 and leaves 2 over, 330 / 7 gives 47 and leaves 1.
  // The seven rows are the weekday header and six weeks.
  EXPECT_EQ(month.cw, 64);
  EXPECT_EQ(month.ch, 47);
  EXPECT_EQ(month.terms[0].name, "立春");
  EXPECT_EQ(month.terms[0].text, "立春4日16时27分");
  EXPECT_EQ(month.terms[1].name, "雨水");
  // The days are indexed from 0, so the fourth is at 3. Its column is 3 + 3 = 6, a Sunday.
  const DayCell& spring = month.days[3];
  EXPECT_EQ(spring.upper, "4 立春");
  EXPECT_EQ(spring.color, kCalendarRed);
  EXPECT_EQ(spring.upper_size, 10);
  EXPECT_EQ(spring.column, 6);
  const DayCell& tenth = month.days[9];  // 正月初一 of 2024
  EXPECT_EQ(tenth.upper, "10");
  EXPECT_EQ(tenth.lower, "正月初一");
  EXPECT_EQ(tenth.color, kCalendarBlue);
  EXPECT_EQ(tenth.upper_size, 14);
  EXPECT_EQ(month.days[0].lower, "十二月廿二");
  // The chosen day, the tenth, is Saturday of the second week.
  EXPECT_EQ(month.marker_x, 5 * 64);
  // Row 0 is the header. The tenth is cell 3 + 9 = 12 counted from 0, which is column 5 of the
  // second week and so row 2.
  EXPECT_EQ(month.marker_y, 2 * 47);
}

// A leap month puts 闰 before the month's name. The layout has to find the leap month itself from
// the solar date, while LunarDayText is told by its flag.
TEST(MonthCalendar, LeapMonthsAndTheirFirstMonthRule) {
  // 2023 has a leap second month; 2020 a leap fourth.
  EXPECT_EQ(LayoutMonth({2023, 3, 22, 0, 0}, 450, 330).days[21].lower, "闰二月初一");
  EXPECT_EQ(LayoutMonth({2020, 5, 23, 0, 0}, 450, 330).days[22].lower, "闰四月初一");
  // The date given here is a lunar one: month 1, day 10 reads 正月初十, whatever solar day that falls
  // on.
  EXPECT_EQ(LunarDayText({2024, 1, 10}, false), "正月初十");
  EXPECT_EQ(LunarDayText({2024, 1, 11}, true), "正月十一");  // the first month never says 闰
  EXPECT_EQ(LunarDayText({2024, 11, 30}, false), "十一月三十");
}

// A cell owns its left and top edge but not the right and bottom ones. So x = 447 is still Sunday
// and 448 is outside the grid, while y = 93 is the first week and 94 the second.
TEST(MonthCalendar, ClicksChooseOnlyTheDaysOfTheMonth) {
  const MonthLayout month = LayoutMonth({2024, 2, 1, 0, 0}, 450, 330);  // day 1 in column 3
  struct Click {
    int x, y;
    std::optional<int> day;
  } clicks[] = {
      {10, 10, std::nullopt},         // the weekday header
      {200, 20, std::nullopt},        // header above the first day
      {10, 50, std::nullopt},         // Monday of the first week: empty
      {3 * 64 + 1, 47, 1},            // the first day's corner
      {6 * 64 + 63, 93, 4},           // Sunday of the first week
      {0, 94, 5},                     // Monday of the second week
      {448, 94, std::nullopt},        // right of the seventh column
      {3 * 64, 5 * 47, 29},           // the last day
      {4 * 64, 5 * 47, std::nullopt}, // after the last day
      {10, 6 * 47 + 5, std::nullopt}, // the sixth week is empty
  };
  // The expected day is (row - 1) * 7 + column - 3 + 1. Column 3 in row 5 gives 28 + 3 - 3 + 1 =
  // 29; one column further would be 30, which February 2024 lacks, so there is no day.
  for (const Click& c : clicks) EXPECT_EQ(DayAt(month, c.x, c.y), c.day) << c.x << "," << c.y;
}

// DaysInMonth takes a full date and returns 0 when that date does not exist, so one call both
// measures the month and validates the day.
TEST(MonthCalendar, MonthLengthsAndImpossibleDates) {
  EXPECT_EQ(DaysInMonth(2024, 2, 29), 29);
  // 1900 is divisible by 100 but not by 400 and has no leap day; 2000 is divisible by 400 and has
  // one.
  EXPECT_EQ(DaysInMonth(1900, 2, 1), 28);
  EXPECT_EQ(DaysInMonth(2000, 2, 1), 29);
  EXPECT_EQ(DaysInMonth(1500, 2, 1), 29);  // every fourth year before the reform
  EXPECT_EQ(DaysInMonth(2024, 4, 31), 0);
  EXPECT_EQ(DaysInMonth(0, 1, 1), 0);
  EXPECT_EQ(DaysInMonth(-4714, 1, 1), 0);
  // A value means the moment is refused and carries the message to show; an empty result means it
  // may be used.
  auto april = CheckCalendarMoment({2024, 4, 31, 0, 0});
  ASSERT_TRUE(april);
  EXPECT_EQ(april->text, "不存在这个日期，请重新输入！");
  EXPECT_EQ(april->title, "日期不对");
  EXPECT_FALSE(april->error);
  auto year = CheckCalendarMoment({2051, 1, 1, 0, 0});
  ASSERT_TRUE(year);
  EXPECT_EQ(year->text, "年份在1900-2050之间");
  EXPECT_EQ(year->title, "年份不对");
  // The lower bound belongs to the range: 1900 passes.
  EXPECT_FALSE(CheckCalendarMoment({1900, 1, 1, 0, 0}));
}

// A step past January 1900 or December 2050 returns false and leaves the moment as it was. A step
// that succeeds sets the day to 1, since a day such as 31 need not exist in the new month.
TEST(MonthCalendar, NavigationStopsAtBothEnds) {
  ChosenMoment first{1900, 1, 15, 0, 0};
  EXPECT_FALSE(StepMonth(first, -1));
  EXPECT_EQ(first.day, 15);
  ChosenMoment last{2050, 12, 15, 0, 0};
  EXPECT_FALSE(StepMonth(last, +1));
  ChosenMoment m{2000, 1, 20, 0, 0};
  EXPECT_TRUE(StepMonth(m, -1));
  EXPECT_EQ(m.year, 1999);
  EXPECT_EQ(m.month, 12);
  EXPECT_EQ(m.day, 1);
  EXPECT_TRUE(StepMonth(m, +1));
  EXPECT_EQ(m.year, 2000);
  EXPECT_EQ(m.month, 1);
}

TEST(MonthCalendar, GridDrawnWithTheTextsAndColoursOfTheLayout) {
  RecordingCanvas canvas(450, 330);
  const MonthLayout month = LayoutMonth({2024, 2, 10, 14, 30}, 450, 330);
  DrawMonthGrid(canvas, month);
  const auto rects = canvas.Only("Rectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].brush, kCalendarBackground);
  EXPECT_EQ(rects[0].x2, 450);
  EXPECT_EQ(canvas.Only("LineTo").size(), 12u);

  const auto texts = canvas.Only("TextOut");
  // The weekday names come first, then two texts for each day, 7 + 58 = 65 in all. Day index d
  // therefore has its upper text at 7 + 2d and its lower one at 8 + 2d.
  ASSERT_EQ(texts.size(), 7u + 2u * 29u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(texts[i].text, WeekdayHeader(i));
    // Columns 5 and 6 are Saturday and Sunday.
    EXPECT_EQ(texts[i].font_color, i >= 5 ? kCalendarRed : kCalendarGreen) << i;
    EXPECT_EQ(texts[i].font_size, 13);
  }
  for (int d = 0; d < 29; ++d) {
    const DayCell& cell = month.days[d];
    const auto& upper = texts[7 + 2 * d];
    const auto& lower = texts[8 + 2 * d];
    EXPECT_EQ(upper.text, cell.upper);
    EXPECT_EQ(lower.text, cell.lower);
    EXPECT_EQ(upper.font_color, cell.color);
    EXPECT_EQ(lower.font_color, cell.color);
    EXPECT_EQ(upper.font_size, cell.upper_size);
    EXPECT_EQ(lower.font_size, 9);
    // Centred in the upper and the lower half of the cell.
    canvas.SetFontSize(cell.upper_size);
    // The width has to be taken at the cell's own size, 10 on the day of a term and 14 on a plain
    // day, so the size is set first.
    const int width = canvas.TextWidth(cell.upper);
    EXPECT_EQ(upper.x1, cell.column * 64 + (64 - width) / 2);
    EXPECT_GE(upper.y1, cell.row * 47);
    // 23 is half of the cell height 47 in whole pixels.
    EXPECT_GE(lower.y1, cell.row * 47 + 23);
    EXPECT_LT(lower.y1, (cell.row + 1) * 47);
  }
  EXPECT_EQ(texts[7 + 2 * 3].text, "4 立春");
  EXPECT_EQ(texts[7 + 2 * 3].font_color, kCalendarRed);
}

TEST(PerpetualCalendar, EventsFollowTheirControls) {
  test_support::ScriptedDialogs ui;
  RecordingCanvas canvas(450, 330);
  PerpetualCalendar calendar(ui, canvas);
  // A clock beyond the calendar's range: Create limits the year to 2050 but keeps month, day and
  // hour. The year position counts from 1900, hence 150, and the day index from 0, hence 6.
  ui.now = *DateTime::FromParts(2060, 3, 7, 23, 15);
  calendar.Create();
  EXPECT_EQ(calendar.controls().year_text, "2050");
  EXPECT_EQ(calendar.controls().year_position, 150);
  EXPECT_EQ(calendar.controls().day_index, 6);
  EXPECT_EQ(calendar.controls().hour_index, 23);
  ASSERT_TRUE(calendar.Redraw());

  calendar.controls().month_index = 11;
  calendar.NextMonth();  // December 2050: nothing
  EXPECT_EQ(calendar.controls().month_index, 11);
  // Changing a control draws nothing by itself; the view follows with this event.
  calendar.SelectionChanged();
  EXPECT_EQ(calendar.view().pillars.title, "2050年12月");

  // The argument is the position, not the year: 0 stands for 1900.
  calendar.YearSpun(0);
  calendar.controls().month_index = 0;
  // A day other than the first shows that the step was refused, since a successful one would reset
  // the index to 0.
  calendar.controls().day_index = 9;
  calendar.PreviousMonth();  // January 1900: nothing
  EXPECT_EQ(calendar.controls().day_index, 9);
  calendar.NextMonth();
  EXPECT_EQ(calendar.controls().month_index, 1);
  EXPECT_EQ(calendar.controls().day_index, 0);
  EXPECT_EQ(calendar.view().pillars.title, "1900年2月");
  calendar.PreviousMonth();
  // The first call returns to January 1900 and this second one stops at the end. No message is
  // shown for that, as the check on ui.shown confirms.
  calendar.PreviousMonth();
  EXPECT_EQ(calendar.view().pillars.title, "1900年1月");
  EXPECT_TRUE(ui.shown.empty());

  // A year typed but not entered is refused by the next redraw.
  calendar.controls().year_text = "1899";
  calendar.SelectionChanged();
  EXPECT_EQ(ui.LastText(), "年份在1900-2050之间");
  EXPECT_EQ(ui.shown.back().title, "年份不对");
  // A refused redraw leaves the view of the last good one.
  EXPECT_EQ(calendar.view().pillars.title, "1900年1月");

  // 31 April: the message, and the picture stays.
  calendar.controls().year_text = "2024";
  calendar.controls().month_index = 3;
  calendar.controls().day_index = 30;
  // Counted before the refused redraw: the date is checked before anything is drawn, so the number
  // must not grow.
  const size_t ops = canvas.operations().size();
  EXPECT_FALSE(calendar.Redraw());
  EXPECT_EQ(ui.LastText(), "不存在这个日期，请重新输入！");
  EXPECT_EQ(ui.shown.back().icon, MessageIcon::kInformation);
  EXPECT_EQ(canvas.operations().size(), ops);

  calendar.controls().year_text = "abc";
  // Text that is no number is refused on entry with the error icon, unlike an impossible date,
  // which gets the information icon.
  calendar.YearEntered();
  EXPECT_EQ(ui.shown.back().title, "错误");
  EXPECT_EQ(ui.shown.back().icon, MessageIcon::kError);

  calendar.controls().year_text = "2024";
  calendar.controls().month_index = 1;
  calendar.controls().day_index = 0;
  // Brings the calendar back to February 2024 before the click. There column 5 of the second week
  // is 7 + 5 - 3 + 1 = 10.
  calendar.YearEntered();
  calendar.Click(5 * 64 + 10, 2 * 47 + 10);  // Saturday of the second week: the tenth
  EXPECT_EQ(calendar.controls().day_index, 9);
  EXPECT_EQ(calendar.view().pillars.lines[2], "乙巳日");  // 23:15 from the clock: the next day
  calendar.Click(10, 10);  // header: nothing
  EXPECT_EQ(calendar.controls().day_index, 9);
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

// Notes are asked for by month, kept, and drawn as marks; the log of the provider's calls shows
// when it is really asked.
TEST(PerpetualCalendar, DaysWithNotesCarryAMarkAndTheirLines) {
  test_support::ScriptedDialogs ui;
  RecordingCanvas canvas(450, 330);
  PerpetualCalendar calendar(ui, canvas);
  ui.now = *DateTime::FromParts(2024, 2, 10, 14, 30);
  calendar.Create();
  std::vector<std::pair<int, int>> asked;
  calendar.SetNotesProvider([&asked](int year, int month) {
    asked.emplace_back(year, month);
    // The keys are days of the month counted from 1, unlike the indices of month.days: key 4
    // belongs to days[3].
    return std::map<int, std::vector<std::string>>{{4, {"17:27 太阳进入水瓶座"}}, {29, {"a", "b"}}};
  });
  ASSERT_TRUE(calendar.Redraw());
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2024, 2}}));
  // Drawing the month again asks nothing; another month asks once.
  ASSERT_TRUE(calendar.Redraw());
  EXPECT_EQ(asked.size(), 1u);
  calendar.NextMonth();
  calendar.PreviousMonth();
  // Coming back to February adds no call, so its notes outlive the visit to March.
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2024, 2}, {2024, 3}}));
  // Drops the marks of the earlier redraws, which would otherwise be counted below.
  canvas.ClearOperations();
  ASSERT_TRUE(calendar.Redraw());
  EXPECT_EQ(calendar.NotesOf(4), std::vector<std::string>{"17:27 太阳进入水瓶座"});
  EXPECT_EQ(calendar.NotesOf(29).size(), 2u);
  EXPECT_TRUE(calendar.NotesOf(5).empty());
  // One mark each, in the top right corner of the day's cell.
  const MonthLayout& month = calendar.view().month;
  std::vector<RecordingCanvas::Operation> marks;
  for (const auto& op : canvas.Only("Ellipse")) {
    if (op.brush == kCalendarNoteMark) marks.push_back(op);
  }
  ASSERT_EQ(marks.size(), 2u);
  const DayCell& fourth = month.days[3];
  // Three pixels inside the cell: for the fourth, in column 6 and row 1, the right edge is 7 * 64
  // - 3 = 445 and the top 47 + 3 = 50.
  EXPECT_EQ(marks[0].x2, (fourth.column + 1) * month.cw - 3);
  EXPECT_EQ(marks[0].y1, fourth.row * month.ch + 3);
  // Without a provider no day has notes.
  calendar.SetNotesProvider(nullptr);
  canvas.ClearOperations();
  ASSERT_TRUE(calendar.Redraw());
  // The notes kept for February must go with their provider, or the fourth would still have its
  // line.
  EXPECT_TRUE(calendar.NotesOf(4).empty());
  EXPECT_TRUE(canvas.Only("Ellipse").empty());
}

}  // namespace
}  // namespace chengyao
