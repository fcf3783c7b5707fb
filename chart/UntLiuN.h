// TFrmLiuNian: the transit-time dialog "流年时间(公历)". It shows the main
// window's TransitMoment; "确定" checks the year and writes the moment back
// (the dialog closes with OK), "取消" leaves it as it was. The rules live in
// TransitTimeModel.
#pragma once

#include <QDialog>

#include "chart/ChartTypes.h"
#include "chart/TransitTimeModel.h"
#include "platform/UserDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace chengyao {

class UpDown;

class TFrmLiuNian : public QDialog {
  Q_OBJECT

 public:
  TFrmLiuNian(TransitMoment& moment, UserDialogs& ui, QWidget* parent = nullptr);

  void SbtoNowClick();
  void UpDyearClick();
  void BtnokClick();

  QLineEdit* EdtYear = nullptr;       // [年]
  UpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;          // [月]
  QComboBox* cbod = nullptr;          // [日]
  QComboBox* cbos = nullptr;          // [时]
  QComboBox* cbomin = nullptr;        // [分]
  QLabel* Label4 = nullptr;           // "时区"
  QComboBox* Cboshiqu = nullptr;      // [时区]
  QToolButton* SbtoNow = nullptr;     // [现在时间]
  QPushButton* Btnok = nullptr;       // "确定"
  QPushButton* Btncancel = nullptr;   // "取消"

 private:
  void FormCreate();
  void ReadControls();
  void ShowControls();

  TransitMoment& moment_;
  UserDialogs& ui_;
  TransitTimeModel model_;
};

}  // namespace chengyao
