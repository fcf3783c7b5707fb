/*
 * Turns each event of the calendar window into a change of the controls followed by a redraw.
 * Redraw checks the chosen moment, lays out and draws the month, and fills the view; when the
 * moment is refused, the view keeps the last good month. Create only sets the controls, so a
 * Redraw must follow it, and clicks and day moves do nothing until a month has been drawn.
 */
#include "tools/PerpetualCalendar.h"

#include "platform/NumberText.h"

namespace chengyao {

int CalendarYearOf(const std::string& text) { return IntegerOr(text, 0); }

void PerpetualCalendar::Create() {
  DateTimeParts now = ui_.Now().Parts();
  if (now.year > kLastCalendarYear) now.year = kLastCalendarYear;
  controls_.Set(now.year, now.month, now.day, now.hour, now.minute, kFirstCalendarYear);
}

ChosenMoment PerpetualCalendar::Chosen(int year) const {
  return {year, controls_.month_index + 1, controls_.day_index + 1, controls_.hour_index,
          controls_.minute_index};
}

void PerpetualCalendar::Show(const CalendarMessage& message) {
  ui_.Show(message.text, message.title, message.error ? MessageIcon::kError : MessageIcon::kInformation);
}

bool PerpetualCalendar::Redraw() {
  const ChosenMoment chosen = Chosen(CalendarYearOf(controls_.year_text));
  if (std::optional<CalendarMessage> refused = CheckCalendarMoment(chosen)) {
    Show(*refused);
    return false;
  }
  // Set only once the year has passed the check, so after a refused year Step still starts from
  // the year last drawn. 1999 gives position 99.
  controls_.year_position = chosen.year - kFirstCalendarYear;
  view_.month = LayoutMonth(chosen, picture_.Width(), picture_.Height());
  if (notes_) {
    const std::pair<int, int> key{chosen.year, chosen.month};
    auto it = notes_by_month_.find(key);
    // An empty answer is stored too, so a month without notes is not asked about again.
    if (it == notes_by_month_.end()) it = notes_by_month_.emplace(key, notes_(chosen.year, chosen.month)).first;
    AttachDayNotes(view_.month, it->second);
  }
  DrawMonthGrid(picture_, view_.month);
  view_.term1 = view_.month.terms[0].text;
  view_.term2 = view_.month.terms[1].text;
  view_.pillars = ShowPillars(chosen, controls_.months_at_terms);
  view_.drawn = true;
  return true;
}

std::vector<std::string> PerpetualCalendar::NotesOf(int day) const {
  for (const DayCell& cell : view_.month.days) {
    if (cell.day == day) return cell.notes;
  }
  return {};
}

void PerpetualCalendar::YearSpun(int position) {
  controls_.SpinTo(position, kFirstCalendarYear);
  Redraw();
}

void PerpetualCalendar::YearEntered() {
  const int year = CalendarYearOf(controls_.year_text);
  // Tested before Redraw so that Enter gives this message its own title.
  if (year < kFirstCalendarYear || year > kLastCalendarYear) {
    Show({kCalendarYearRangeText, kCalendarYearKeyTitle, true});
    return;
  }
  Redraw();
}

void PerpetualCalendar::SelectionChanged() { Redraw(); }

void PerpetualCalendar::Step(int step) {
  // The spin's position, not the field, says which year is shown.
  ChosenMoment moment = Chosen(controls_.year_position + kFirstCalendarYear);
  if (!StepMonth(moment, step)) return;
  controls_.year_position = moment.year - kFirstCalendarYear;
  controls_.year_text = std::to_string(moment.year);
  controls_.month_index = moment.month - 1;
  // Day 1 exists in every month; keeping the 31st from January would make February a refused date.
  controls_.day_index = 0;
  Redraw();
}

void PerpetualCalendar::PreviousMonth() { Step(-1); }
void PerpetualCalendar::NextMonth() { Step(+1); }

void PerpetualCalendar::GoToNow() {
  Create();
  Redraw();
}

void PerpetualCalendar::Click(int x, int y) {
  if (!view_.drawn) return;
  const std::optional<int> day = DayAt(view_.month, x, y);
  if (!day) return;
  controls_.day_index = *day - 1;
  Redraw();
}

}  // namespace chengyao

namespace chengyao {

void PerpetualCalendar::MoveDay(int days) {
  if (!view_.drawn) return;
  // The index counts from 0: index 9 is day 10, and a move of 7 gives day 17, stored as index 16.
  // In a month of 29 days, day 28 plus 7 is 35, and the choice stays as it was.
  const int day = controls_.day_index + 1 + days;
  if (day < 1 || day > view_.month.length) return;
  controls_.day_index = day - 1;
  Redraw();
}

}  // namespace chengyao
