// TFrmXue: the blood-type test "血型测试". Three modes (性格, 配血, 遗传)
// rename the two groups of blood types; "检测" writes the answer of the
// checked mode. The rules live in BloodType and BloodTestModel.
#pragma once

#include <QDialog>
#include <array>

#include "tools/BloodTestModel.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace chengyao {

class TFrmXue : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmXue(QWidget* parent = nullptr);

  void ModeClick(BloodTestMode mode);  // RdoxingClick, RdoisxueClick, RdodownClick
  void BtnisClick();
  BloodTestMode mode() const { return mode_; }
  // The chosen type of a group: 0 A, 1 B, 2 AB, 3 O.
  int Chosen(const QButtonGroup* group) const;

  QRadioButton* Rdoxing = nullptr;    // "性格"
  QRadioButton* Rdoisxue = nullptr;   // "配血"
  QRadioButton* Rdodown = nullptr;    // "遗传"
  QGroupBox* Rgroupone = nullptr;     // "自己血型" …
  QGroupBox* Rgrouptow = nullptr;     // "对方血型" …
  QButtonGroup* one = nullptr;        // the items of Rgroupone
  QButtonGroup* tow = nullptr;        // the items of Rgrouptow
  QTextEdit* Memo1 = nullptr;         // [答案]
  QPushButton* Btnis = nullptr;       // "检测"

 private:
  QGroupBox* MakeGroup(QButtonGroup*& items);
  BloodTestMode mode_ = BloodTestMode::kPersonality;
};

}  // namespace chengyao
