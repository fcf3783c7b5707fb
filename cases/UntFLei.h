// TFrmFenLei "分类保存": the category and the additional information of a
// case about to be added. After an OK close, category() and memo() hold
// the two texts (trimmed; the memo with CR LF between lines).
#pragma once

#include <QDialog>
#include <string>

#include "app/UntMainServices.h"
#include "platform/IniFile.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace chengyao {

class TFrmFenLei : public QDialog {
  Q_OBJECT

 public:
  TFrmFenLei(QWidget* parent, MainWindowServices& services, const IniFile& settings);

  const std::string& category() const { return category_; }
  const std::string& memo() const { return memo_; }

  void BtnokClick();

  QLabel* Label1 = nullptr;
  QComboBox* CboFenLei = nullptr;  // [保存类别]
  QPushButton* Btnok = nullptr;    // [确定]
  QPushButton* Btnno = nullptr;    // [取消]
  QLabel* StaticText1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr; // [附加信息]

 private:
  void FormCreate(const IniFile& settings);
  MainWindowServices& services_;
  std::string category_;
  std::string memo_;
};

}  // namespace chengyao
