// The transit-time dialog without the window: its lists, the controls it
// edits, "现在时间" and the year check of "确定". TFrmLiuNian binds its
// widgets to Controls and calls these.
//
//   TransitTimeModel model;
//   model.Load(mainWindowMoment);
//   model.controls().year_text = "2101";
//   if (model.Confirm(ui, mainWindowMoment)) accept();   // refused: a box, still open
#pragma once

#include <string>
#include <vector>

#include "chart/ChartTypes.h"
#include "platform/DateTime.h"
#include "platform/MomentControls.h"
#include "platform/NumberText.h"
#include "platform/UserDialogs.h"

namespace chengyao {

inline constexpr const char* kTransitCaption = "流年时间(公历)";
inline constexpr const char* kTransitYearRangeText = "年份最大范围1900-2100";
inline constexpr const char* kTransitYearRangeTitle = "年份错误";
inline constexpr int kFirstTransitYear = 1900;
inline constexpr int kLastTransitYear = 2100;

// The hour list: "0时子", "1时丑", "2时丑", "3时寅" … "23时子".
std::vector<std::string> TransitHourTexts();

class TransitTimeModel {
 public:
  // EdtYear (at most 4 characters), UpDyear (year - 1900, 0..200), cbom,
  // cbod, cbos, cbomin, and Cboshiqu.
  struct Controls : MomentControls {
    int zone_index = 8;  // the ZoneCode
  };

  Controls& controls() { return controls_; }
  const Controls& controls() const { return controls_; }

  // FormCreate: the moment the main window holds.
  void Load(const TransitMoment& moment);
  // "现在时间": the clock's date and time (a year outside 1900..2100 becomes
  // 2100); the zone stays.
  void SetNow(const DateTime& now);
  // UpDyearClick.
  void YearSpun(int position);
  // "确定": false after the year box (the dialog stays open, the year field
  // takes the focus); else the moment is written and true returned.
  bool Confirm(UserDialogs& ui, TransitMoment& moment) const;

 private:
  Controls controls_;
};

}  // namespace chengyao
