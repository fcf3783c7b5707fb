// TFrmSetPan: the chart settings dialog "排盘设置" over set.ini: the orb,
// the background colour (Qt's colour dialog) and the sign-boundary lines.
// "确认" writes them (a refused write is reported and the dialog stays
// open); "取消" writes nothing. The chart on show keeps its look until the
// next chart is computed. The rules live in ChartSettingsModel.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "chart/ChartSettingsModel.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chengyao {

class UpDown;

class TFrmSetPan : public QDialog {
  Q_OBJECT

 public:
  // programDir ends in '/'; the file is programDir + "skydat/set.ini".
  TFrmSetPan(const std::string& programDir, UserDialogs& ui, QWidget* parent = nullptr);
  ~TFrmSetPan() override;

  void Button1Click();
  void Button2Click();
  void BitBtn2Click();

  QLabel* Label1 = nullptr;      // "相位最大允许误差值(度)"
  QLineEdit* Edit1 = nullptr;    // [相位最大允许误差值(度)], read-only
  UpDown* UDownPos = nullptr;
  QGroupBox* GroupBox1 = nullptr;  // "背景色"
  QLabel* LabColor = nullptr;      // [背景色], the 49 × 49 swatch
  QPushButton* Button1 = nullptr;  // "设置"
  QCheckBox* ChkLine = nullptr;    // "显示星座界线"
  QCheckBox* ChkPrecise = nullptr;    // "精确宫位"
  QCheckBox* ChkSolarTime = nullptr;  // "四柱按真太阳时"
  QPushButton* Button2 = nullptr;  // "默认值"
  QPushButton* BitBtn2 = nullptr;  // "确认"
  QPushButton* BitBtn1 = nullptr;  // "取消"

 private:
  void ShowControls();

  UserDialogs& ui_;
  std::unique_ptr<IniFile> ini_;
  std::unique_ptr<ChartSettingsModel> model_;
};

}  // namespace chengyao
