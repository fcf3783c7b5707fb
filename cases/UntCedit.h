// TFrmClassEdit "类别编辑": the category list of zxinit.ini as plain text,
// one category per line. The tree and the stored records are not touched.
#pragma once

#include <QDialog>

#include "app/UntMainServices.h"
#include "platform/IniFile.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace chengyao {

class TFrmClassEdit : public QDialog {
  Q_OBJECT

 public:
  TFrmClassEdit(QWidget* parent, MainWindowServices& services, IniFile& settings);

  void FormShow();
  void BitBtn1Click();
  void Button1Click() { reject(); }

  QLabel* Label1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;  // [类别]
  QPushButton* BitBtn1 = nullptr;   // [保存]
  QPushButton* Button1 = nullptr;   // [取消]

 private:
  MainWindowServices& services_;
  IniFile& settings_;
};

}  // namespace chengyao
