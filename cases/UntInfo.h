// TFrmInfo "命例信息": edits one stored case without computing a chart:
// date and time, calendar flags, sex, name, the place lists and the
// additional information. Category, zone, coordinates and blood type pass
// through. The caller fills record() before exec() and reads it after OK.
#pragma once

#include <QDialog>
#include <string>

#include "app/UntMainServices.h"
#include "cases/CaseRecord.h"
#include "cases/InfoForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace chengyao {

class YearUpDown;

class TFrmInfo : public QDialog {
  Q_OBJECT

 public:
  TFrmInfo(QWidget* parent, MainWindowServices& services, std::string program_dir);

  CaseRecord& record() { return record_; }
  // The fields as accepted, for applying them to the record as the store
  // holds it by then (ApplyInfoFields).
  const InfoFields& fields() const { return fields_; }

  void FormShow();  // fills the controls from record(); runs on the first show
  void cbodiZClick();
  void UpDyearClick();
  void BitBtn1Click();

  QRadioButton* Rdogl = nullptr;    // [公历]
  QRadioButton* Rdonl = nullptr;    // [农历]
  QCheckBox* Chkrun = nullptr;      // [农历闰月]
  QLineEdit* EdtYear = nullptr;     // [年]
  YearUpDown* UpDyear = nullptr;
  QComboBox* cbom = nullptr;        // [月]
  QComboBox* cbod = nullptr;        // [日]
  QComboBox* cbos = nullptr;        // [时]
  QComboBox* cbomin = nullptr;      // [分]
  QLineEdit* Edtname = nullptr;     // [姓名]
  QRadioButton* Rdona = nullptr;    // [男]
  QRadioButton* Rdonv = nullptr;    // [女]
  QComboBox* cbodiZ = nullptr;      // [省份]
  QComboBox* cbodiC = nullptr;      // [城市]
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;  // [附加信息]
  QPushButton* BitBtn1 = nullptr;   // [保存]
  QPushButton* Button1 = nullptr;   // [关闭]

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  MainWindowServices& services_;
  std::string program_dir_;
  CaseRecord record_;
  InfoFields fields_;
  bool shown_ = false;
};

}  // namespace chengyao
