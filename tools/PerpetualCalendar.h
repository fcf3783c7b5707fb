// The perpetual calendar window's behaviour without the window: the state of
// its controls, what each event does to them, and what the window shows.
// TFrmWnl copies its widgets into controls() before an event and shows
// controls() and view() after it; the month is drawn on the given canvas.
//
//   PerpetualCalendar calendar(ui, canvas);   // canvas 450 × 330
//   calendar.Create();                        // today, capped at 2050
//   calendar.Redraw();
//   calendar.Click(100, 120);                 // choose the day under the mouse
//   calendar.view().pillars.lines[2];         // the day pillar
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/ChartCanvas.h"
#include "platform/MomentControls.h"
#include "platform/UserDialogs.h"
#include "tools/MonthCalendar.h"

namespace chengyao {

inline constexpr const char* kCalendarCaption = "澄曜万年历";
inline constexpr int kCalendarPictureWidth = 450;
inline constexpr int kCalendarPictureHeight = 330;
inline constexpr int kCalendarYearSteps = kLastCalendarYear - kFirstCalendarYear;  // 150

class PerpetualCalendar {
 public:
  // The controls the events read and write.
  // EdtYear, UdYear (year - 1900, 0..150), cbom, cbod, cbos, cbomin and
  // chkjq "节气换月".
  struct Controls : MomentControls {
    bool months_at_terms = true;
  };

  // What the window shows after the last good redraw.
  struct View {
    bool drawn = false;
    MonthLayout month;
    PillarTexts pillars;  // labtitle, labxiao, memgz
    std::string term1, term2;  // memjie1, memjie2
  };

  PerpetualCalendar(UserDialogs& ui, ChartCanvas& picture) : ui_(ui), picture_(picture) {}

  Controls& controls() { return controls_; }
  const Controls& controls() const { return controls_; }
  const View& view() const { return view_; }

  // FormCreate: the current date and time (a year above 2050 becomes 2050).
  void Create();
  // DrawMonth: false when a message was shown instead (the picture and the
  // texts keep what they showed).
  bool Redraw();

  void YearSpun(int position);  // UdYearClick
  void YearEntered();           // Enter in EdtYear
  void SelectionChanged();      // a list or "节气换月" changed
  void PreviousMonth();         // "上一月"
  void NextMonth();             // "下一月"
  void GoToNow();               // "当前时间"
  // Where the notes of each day of a month come from (the main window's
  // transit events of the chart on show); none by default. The next redraw
  // uses it.
  using NotesProvider = std::function<std::map<int, std::vector<std::string>>(int year, int month)>;
  void SetNotesProvider(NotesProvider provider) {
    notes_ = std::move(provider);
    notes_by_month_.clear();
  }
  // The notes of a day of the month on show (the day's tooltip).
  std::vector<std::string> NotesOf(int day) const;

  // Img1MouseDown with the left button at (x, y) of the picture.
  void Click(int x, int y);
  // The arrow keys on the picture: the chosen day moves by `days` when the
  // day it lands on is in the month on show.
  void MoveDay(int days);

 private:
  ChosenMoment Chosen(int year) const;
  void Step(int step);
  void Show(const CalendarMessage& message);

  UserDialogs& ui_;
  ChartCanvas& picture_;
  NotesProvider notes_;
  // The provider's answer for each month asked, until the provider changes:
  // a click or an arrow key redraws the month without asking again.
  std::map<std::pair<int, int>, std::map<int, std::vector<std::string>>> notes_by_month_;
  Controls controls_;
  View view_;
};

// The year field read as an integer; 0 when it holds none.
int CalendarYearOf(const std::string& text);

}  // namespace chengyao
