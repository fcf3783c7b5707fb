/*
 * Computes the month view of the calendar and draws it. LayoutMonth turns a chosen moment into day
 * cells with solar terms and lunar dates, AttachDayNotes adds notes to them, and DrawMonthGrid
 * paints the result; DayAt reverses the same geometry to find the day under a point. Row 0 of the
 * grid holds the weekday headers, and columns start on Monday. CheckCalendarMoment belongs before
 * LayoutMonth, which expects a month that exists.
 */
#include "tools/MonthCalendar.h"

#include "calendar/Sexagenary.h"
#include "calendar/Yidate.h"
#include "platform/DateTime.h"

namespace chengyao {
namespace {

constexpr const char* kWeekdayNames[7] = {"一", "二", "三", "四", "五", "六", "日"};

bool CalendarLeapYear(int year) {
  // Up to 1582 the Julian rule holds, with each fourth year a leap year: 1500 is one, while 1900
  // is not.
  if (year > 1582) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year % 4 == 0;
}

// Monday 0 .. Sunday 6.
int WeekdayColumn(int year, int month, int day) {
  const int sunday_first = DateTime::FromParts(year, month, day)->Parts().day_of_week;
  // Turns a count that starts at Sunday 0 into one that starts at Monday: Sunday 0 becomes 6,
  // Monday 1 becomes 0. The date must exist, since the result of FromParts is read without a test.
  return (sunday_first + 6) % 7;
}

SolarTermDay TermOf(const CYiDate& calendar, int year, int month, bool first) {
  SolarTermDay term;
  term.moment = calendar.SolarTerm(year, month, first);
  // Two terms fall to each month, numbered from 1: January has 1 and 2, December 23 and 24.
  term.name = std::string(SolarTermName(2 * (month - 1) + (first ? 1 : 2)));
  term.text = term.name + std::to_string(term.moment.day) + "日" + std::to_string(term.moment.hour) +
              "时" + std::to_string(term.moment.minute) + "分";
  return term;
}

// Text centred in a box of the given width whose top is `top` and whose
// height is `box_height`.
void CentredText(ChartCanvas& canvas, int left, int width, int top, int box_height,
                 const std::string& text) {
  canvas.TextOut(left + (width - canvas.TextWidth(text)) / 2,
                 top + (box_height - canvas.TextHeight(text)) / 2, text);
}

}  // namespace

int DaysInMonth(int year, int month, int day) {
  // 0 means that there is no such date. The calendar has no year 0: 1 BC is followed by AD 1.
  if (year == 0 || year < -4713 || month < 1 || month > 12) return 0;
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int length = kLengths[month - 1];
  if (month == 2 && CalendarLeapYear(year)) length = 29;
  return day > length ? 0 : length;
}

std::string WeekdayHeader(int column) { return std::string("星期") + kWeekdayNames[column]; }

std::string LunarDayText(const LunarDate& lunar, bool leap) {
  std::string text = leap ? "闰" : "";
  if (lunar.month == 1) {
    text = "正月";
  } else {
    text += DayNumeral(lunar.month) + "月";
  }
  // Days 1 to 10 take the prefix 初; from 11 on the numeral stands alone.
  if (lunar.day <= 10) text += "初";
  return text + DayNumeral(lunar.day);
}

std::optional<CalendarMessage> CheckCalendarMoment(const ChosenMoment& chosen) {
  // The range comes first, so a year outside it gets the range message even if the day does not
  // exist either.
  if (chosen.year < kFirstCalendarYear || chosen.year > kLastCalendarYear) {
    return CalendarMessage{kCalendarYearRangeText, kCalendarYearRangeTitle, true};
  }
  if (DaysInMonth(chosen.year, chosen.month, chosen.day) == 0) {
    return CalendarMessage{kCalendarNoSuchDateText, kCalendarNoSuchDateTitle, false};
  }
  return std::nullopt;
}

MonthLayout LayoutMonth(const ChosenMoment& chosen, int width, int height) {
  const CYiDate calendar;
  MonthLayout month;
  month.chosen = chosen;
  // Asks with day 1, so the length does not depend on the chosen day.
  month.length = DaysInMonth(chosen.year, chosen.month, 1);
  month.width = width;
  month.height = height;
  // Seven columns, and seven rows: the header and up to six weeks. A month of 31 days that starts
  // on Sunday fills 6 + 31 = 37 places, which needs six rows. The division drops remainders, so a
  // few pixels can be left over at the right and bottom.
  month.cw = width / 7;
  month.ch = height / 7;
  month.terms[0] = TermOf(calendar, chosen.year, chosen.month, true);
  month.terms[1] = TermOf(calendar, chosen.year, chosen.month, false);
  month.first_column = WeekdayColumn(chosen.year, chosen.month, 1);

  int column = month.first_column, row = 1;
  month.days.reserve(month.length);
  for (int d = 1; d <= month.length; ++d) {
    DayCell cell;
    cell.day = d;
    cell.column = column;
    cell.row = row;
    cell.upper = std::to_string(d);
    for (const SolarTermDay& term : month.terms) {
      // If both terms fell on one day, the first would keep the cell.
      if (term.moment.day == d && cell.term.empty()) cell.term = term.name;
    }
    if (!cell.term.empty()) {
      cell.upper += " " + cell.term;
      cell.color = kCalendarRed;
      cell.upper_size = 10;
    }
    // Each cell's lunar date is taken at the chosen hour and minute, not at midnight.
    const LunarDate solar{static_cast<std::int16_t>(chosen.year), static_cast<std::int16_t>(chosen.month),
                          static_cast<std::int16_t>(d), static_cast<std::int16_t>(chosen.hour),
                          static_cast<std::int16_t>(chosen.minute)};
    // Fills cell.lunar and returns whether that lunar month is a leap month.
    cell.leap = calendar.SolarToLunar(solar, cell.lunar);
    cell.lower = LunarDayText(cell.lunar, cell.leap);
    if (d == chosen.day) {
      month.marker_x = column * month.cw;
      month.marker_y = row * month.ch;
    }
    month.days.push_back(std::move(cell));
    // Stepping comes last because the cell and the marker use the position before it. With day 1
    // in column 6, day 2 goes to column 0 of the next row.
    if (++column == 7) {
      column = 0;
      ++row;
    }
  }
  return month;
}

void DrawMonthGrid(ChartCanvas& canvas, const MonthLayout& month) {
  const int cw = month.cw, ch = month.ch;
  canvas.SetBrushColor(kCalendarBackground);
  canvas.SetPenColor(kCalendarBlack);
  // Painted first, as it fills the whole area and would cover what was drawn before.
  canvas.Rectangle(0, 0, month.width, month.height);
  canvas.SetFontName("宋体");
  canvas.SetFontSize(13);
  canvas.SetFontColor(kCalendarGreen);
  // Six lines each way divide the area into seven. Each pass also writes the header left of its
  // vertical line, so Sunday, which has no line after it, follows the loop and keeps the red set
  // at i = 6.
  for (int i = 1; i <= 6; ++i) {
    if (i == 6) canvas.SetFontColor(kCalendarRed);  // Saturday and Sunday in red
    canvas.MoveTo(0, i * ch);
    canvas.LineTo(month.width, i * ch);
    canvas.MoveTo(i * cw, 0);
    canvas.LineTo(i * cw, month.height);
    const std::string header = WeekdayHeader(i - 1);
    canvas.TextOut((i - 1) * cw + (cw - canvas.TextWidth(header)) / 2,
                   (ch - canvas.TextHeight(kWeekdayNames[i - 1])) / 2, header);
  }
  const std::string sunday = WeekdayHeader(6);
  canvas.TextOut(6 * cw + (cw - canvas.TextWidth(sunday)) / 2,
                 (ch - canvas.TextHeight(kWeekdayNames[6])) / 2, sunday);

  for (const DayCell& cell : month.days) {
    const int x = cell.column * cw, top = cell.row * ch;
    canvas.SetFontColor(cell.color);
    canvas.SetFontSize(cell.upper_size);
    // The number and term take the upper half of the cell, the lunar date the lower.
    CentredText(canvas, x, cw, top, ch / 2, cell.upper);
    canvas.SetFontSize(9);
    CentredText(canvas, x, cw, top + ch / 2, ch / 2, cell.lower);
    if (!cell.notes.empty()) {
      canvas.SetBrushColor(kCalendarNoteMark);
      canvas.SetPenColor(kCalendarNoteMark);
      // A dot six pixels across, three pixels in from the cell's top and right edges.
      canvas.Ellipse(x + cw - 9, top + 3, x + cw - 3, top + 9);
      // Brush and pen go back to the grid's colours, so that the next cell is not drawn with those
      // of the mark.
      canvas.SetBrushColor(kCalendarBackground);
      canvas.SetPenColor(kCalendarBlack);
    }
  }
}

void AttachDayNotes(MonthLayout& month, const std::map<int, std::vector<std::string>>& notes) {
  for (DayCell& cell : month.days) {
    auto it = notes.find(cell.day);
    // Days without an entry lose their old notes, so calling this again replaces the earlier set.
    cell.notes = it == notes.end() ? std::vector<std::string>{} : it->second;
  }
}

std::optional<int> DayAt(const MonthLayout& month, int x, int y) {
  // A window too small for the grid gives a cell size of 0, which would be a division by zero
  // below.
  if (month.cw <= 0 || month.ch <= 0 || x < 0 || y < 0) return std::nullopt;
  // The few pixels right of the seventh column belong to no cell; read as
  // column 7 they would pick the first day of the next row.
  if (x / month.cw > 6) return std::nullopt;
  // Subtracting 7 takes off the header row, whose cells become negative and are rejected below.
  // With cells of 50 by 40 and first_column 2, the point (120, 50) is row 1, column 2: 7 + 2 - 7 =
  // 2, which is day 1.
  const int cell = (y / month.ch) * 7 + x / month.cw - 7;
  if (cell < month.first_column || cell >= month.first_column + month.length) return std::nullopt;
  return cell - month.first_column + 1;
}

std::string PillarTexts::Memo() const { return lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]; }

PillarTexts ShowPillars(const ChosenMoment& chosen, bool months_at_terms) {
  PillarTexts texts;
  texts.title = std::to_string(chosen.year) + "年" + std::to_string(chosen.month) + "月";
  const LunarDate t{static_cast<std::int16_t>(chosen.year), static_cast<std::int16_t>(chosen.month),
                    static_cast<std::int16_t>(chosen.day), static_cast<std::int16_t>(chosen.hour),
                    static_cast<std::int16_t>(chosen.minute)};
  texts.numbers = ComputeFourPillars(t, months_at_terms);
  // The twelve animals repeat within the cycle of sixty, so the remainder by 12 selects one.
  texts.animal = std::string(AnimalName(texts.numbers.year % 12)) + "年";
  const char* const kSuffixes[4] = {"年", "月", "日", "时"};
  // Same order as kSuffixes, since the loop pairs them by index.
  const int numbers[4] = {texts.numbers.year, texts.numbers.month, texts.numbers.day, texts.numbers.hour};
  for (int i = 0; i < 4; ++i) texts.lines[i] = SexagenaryName(numbers[i]) + kSuffixes[i];
  return texts;
}

bool StepMonth(ChosenMoment& moment, int step) {
  // Only the sign of step counts: negative goes back one month, zero or more goes forward one.
  if (step < 0) {
    // The limits are tested before anything changes, so a refused step leaves the moment as it
    // was.
    if (moment.year <= kFirstCalendarYear && moment.month == 1) return false;
    if (--moment.month == 0) {
      moment.month = 12;
      --moment.year;
    }
  } else {
    if (moment.year >= kLastCalendarYear && moment.month == 12) return false;
    // Passing December wraps into January of the next year: 12/2023 becomes 1/2024.
    if (++moment.month == 13) {
      moment.month = 1;
      ++moment.year;
    }
  }
  // The old day may not exist in the new month, as with 31 January stepping to February.
  moment.day = 1;
  return true;
}

}  // namespace chengyao
