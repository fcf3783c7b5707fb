// TFrmTransitEvents: "行运事件", the transit events of a span for the chart
// on show: every aspect, sign and house ingress and station, to the minute,
// with the lunar date. Double-click or Enter on a row opens the transit
// chart of its moment. The rules live in TransitEventsModel.
#pragma once

#include <QDialog>
#include <functional>

#include "chart/TransitEventsModel.h"
#include "platform/UserDialogs.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QThread;
class QTreeWidget;

namespace chengyao {

class TFrmTransitEvents : public QDialog {
  Q_OBJECT

 public:
  // `openTransit` draws the transit chart of a row's moment in the main window.
  TFrmTransitEvents(const ChartRecord& natal, int zone_hours, UserDialogs& ui,
                    std::function<void(const TransitMoment&)> openTransit, QWidget* parent = nullptr);

  ~TFrmTransitEvents() override;

  // Checks the span, then searches off the window's thread: the button waits
  // and the cursor is busy until the rows are shown.
  void BtnSearchClick();
  bool Searching() const { return search_ != nullptr; }
  void ListOpen(int row);

  QDateEdit* DteFrom = nullptr;       // [开始日期]
  QDateEdit* DteTo = nullptr;         // [结束日期]
  QComboBox* CboBody = nullptr;       // [星体]
  QCheckBox* ChkAspects = nullptr;    // "相位"
  QCheckBox* ChkSigns = nullptr;      // "入座"
  QCheckBox* ChkHouses = nullptr;     // "入宫"
  QCheckBox* ChkStations = nullptr;   // "停滞"
  QPushButton* BtnSearch = nullptr;   // "查询"
  QTreeWidget* LstEvents = nullptr;   // [事件]
  QLabel* LabCount = nullptr;         // "共 N 个事件"
  QPushButton* BtnClose = nullptr;    // "关闭"

  const TransitEventsModel& model() const { return model_; }

 private:
  void ReadControls();
  void ShowRows();

  UserDialogs& ui_;
  std::function<void(const TransitMoment&)> open_transit_;
  TransitEventsModel model_;
  QThread* search_ = nullptr;
};

}  // namespace chengyao
