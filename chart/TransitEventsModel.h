// The transit events window without the window: a span of days for the
// chart on show, the kinds of event to list, the rows found, and the
// transit moment each row opens.
//
//   TransitEventsModel model(engine.chart(), 8, ui.Now());   // a year from today
//   if (model.Search(ui)) for (const auto& row : model.rows()) ...
//   TransitMoment when = model.MomentOf(3);                 // "流年盘" of row 3
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/ChartTypes.h"
#include "chart/TransitSearch.h"
#include "platform/DateTime.h"
#include "platform/UserDialogs.h"

namespace chengyao {

inline constexpr const char* kTransitEventsCaption = "行运事件";
inline constexpr const char* kTransitEventsTitle = "日期不对";

class TransitEventsModel {
 public:
  struct Controls {
    int fromYear = 2000, fromMonth = 1, fromDay = 1;
    int toYear = 2000, toMonth = 12, toDay = 31;
    // 相位, 入座, 入宫, 停滞
    std::array<bool, 4> kinds{true, true, true, true};
    // Index 0: every body; 1 … 11: the Sun … the node alone.
    int body = 0;
  };
  struct Row {
    std::string moment;  // "2026-07-27 03:58"
    std::string lunar;   // "2026年六月十四"
    std::string event;   // "土星停滞转逆行"
  };

  // The span starts on `today` and runs a year; `zone_hours` is the chart's zone.
  TransitEventsModel(const ChartRecord& natal, int zone_hours, const DateTime& today);

  Controls& controls() { return controls_; }
  const Controls& controls() const { return controls_; }
  // "查询": the rows of the span, or a message box and false for a span
  // that is backwards, too long or outside the years the theories serve.
  bool Search(UserDialogs& ui);
  // The same in two halves, so a window can search off its own thread:
  // CheckSpan asks nothing of the user when the span is good; Compute needs
  // no dialogs and touches nothing but the model.
  bool CheckSpan(UserDialogs& ui);
  void Compute();
  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<TransitEvent>& events() const { return events_; }
  // The transit chart's moment of a row: its civil time and the chart's zone.
  TransitMoment MomentOf(std::size_t row) const;

  // The choices of the body list: "全部星体", then "太阳" … "升交点".
  static std::vector<std::string> BodyChoices();

 private:
  ChartRecord natal_;
  int zone_hours_;
  Controls controls_;
  TransitSearchRequest request_;
  std::vector<TransitEvent> events_;
  std::vector<Row> rows_;
};

}  // namespace chengyao
