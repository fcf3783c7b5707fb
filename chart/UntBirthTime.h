// TFrmBirthTime: "出生时间核对", the birth-time assistant for the chart on
// show: whether daylight saving time was in force, the true solar time with
// its two corrections, and every change of the chart within ± N minutes.
// Nothing here changes the chart; the panel's "夏令时校正" and the chart
// settings do that.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "chart/BirthTime.h"
#include "chart/ChartTypes.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace chengyao {

class TFrmBirthTime : public QDialog {
  Q_OBJECT

 public:
  // `birth` is the birth as charted (zone code, place; in standard time when
  // the daylight-saving correction was applied);
  // `dst` its daylight-saving decision; `programDir` the folder of set.ini.
  TFrmBirthTime(const BirthRecord& birth, const DaylightSavingDecision& dst, std::string programDir,
                QWidget* parent = nullptr);
  ~TFrmBirthTime() override;

  // Lists the changes within the spin's window again.
  void SpnWindowChange();

  QLabel* LabDst = nullptr;         // [夏令时]
  QLabel* LabSolar = nullptr;       // [真太阳时]
  QSpinBox* SpnWindow = nullptr;    // [前后分钟]
  QTreeWidget* LstChanges = nullptr;  // [星盘变化]
  QPushButton* BtnClose = nullptr;  // "关闭"

 private:
  struct ScratchEngine;

  // Scans the window of minutes; false (with the message in the list) when
  // the scan failed.
  bool ListChanges();
  // The daylight-saving and solar-time answers of the engine's chart.
  void ShowReport();

  BirthRecord birth_;
  DaylightSavingDecision dst_;
  std::string program_dir_;
  // One engine for the dialog's life: the scan computes many shifted charts,
  // and the main window's engine keeps the chart on show.
  std::unique_ptr<ScratchEngine> scratch_;
};

}  // namespace chengyao
