/*
 * Asks for a category and a memo before a case is saved. The constructor builds the controls and
 * ends with FormCreate, which empties the results and offers the configured categories. OK trims
 * and checks both entries and copies them to category_ and memo_ only when nothing was refused.
 * Cancel leaves those members as they were, so the caller must look at the dialog's result before
 * using them.
 */
#include "cases/UntFLei.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cases/CaseRecord.h"
#include "cases/CaseTree.h"
#include "cases/CategoryList.h"
#include "cases/UntCaseWidgets.h"

namespace chengyao {

TFrmFenLei::TFrmFenLei(QWidget* parent, MainWindowServices& services, const IniFile& settings)
    : QDialog(parent), services_(services) {
  setWindowTitle(Qs("分类保存"));
  setObjectName("TFrmFenLei");
  setFont(CaseDialogFont());
  auto* grid = new QGridLayout(this);
  Label1 = new QLabel(Qs("保存类别"), this);
  CboFenLei = new QComboBox(this);
  NameWidget(CboFenLei, "保存类别", "CboFenLei");
  CboFenLei->setEditable(true);
  // Typed text may differ from the listed names; NoInsert keeps Enter from adding it to the
  // drop-down list.
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  CboFenLei->setMaxVisibleItems(16);
  Label1->setBuddy(CboFenLei);
  StaticText1 = new QLabel(Qs("附\n加\n信\n息"), this);
  StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  StaticText1->setFrameShape(QFrame::Panel);
  StaticText1->setFrameShadow(QFrame::Sunken);
  StaticText1->setFixedWidth(20);
  Memo1 = new QPlainTextEdit(this);
  NameWidget(Memo1, "附加信息", "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(true);
  Memo1->setPlainText(Qs("备注:"));
  // Connected after the starting text is set, so the limit first acts on the next change.
  LimitGbkBytes(Memo1, static_cast<int>(kMemoEntryBytes));
  StaticText1->setBuddy(Memo1);
  Btnok = new QPushButton(Qs("确定"), this);
  NameWidget(Btnok, "确定", "Btnok");
  Btnok->setDefault(true);
  Btnno = new QPushButton(Qs("取消"), this);
  NameWidget(Btnno, "取消", "Btnno");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Btnok);
  buttons->addWidget(Btnno);
  grid->addWidget(Label1, 0, 0, 1, 1);
  grid->addWidget(CboFenLei, 0, 1);
  grid->addWidget(StaticText1, 1, 0);
  grid->addWidget(Memo1, 1, 1);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(1, 1);
  setFixedSize(318, 198);
  connect(Btnok, &QPushButton::clicked, this, &TFrmFenLei::BtnokClick);
  connect(Btnno, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(CboFenLei, Memo1);
  setTabOrder(Memo1, Btnok);
  setTabOrder(Btnok, Btnno);
  FormCreate(settings);
}

void TFrmFenLei::FormCreate(const IniFile& settings) {
  category_.clear();
  memo_.clear();
  for (const std::string& name : ReadCategoryList(settings, kSavedCategoryDefault)) CboFenLei->addItem(Qs(name));
  // With no names the index is -1 and the field starts blank, which BtnokClick refuses until
  // something is entered.
  CboFenLei->setCurrentIndex(CboFenLei->count() > 0 ? 0 : -1);
}

void TFrmFenLei::BtnokClick() {
  const std::string category = TrimBlanks(Ss(CboFenLei->currentText()));
  // The starting text 备注: counts as a filled memo, so the user may leave it unchanged; a memo of
  // blanks alone is refused below.
  const std::string memo = TrimBlanks(MemoText(Memo1));
  if (category.empty()) {
    services_.ShowBox(this, {"类别名不能为空", "错误", BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  // The record holds 14 bytes; the category commands keep names to 12.
  if (!CheckCategoryName(category)) {
    services_.ShowBox(this, {kCategoryNameMessage, "错误", BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  if (memo.empty()) {
    services_.ShowBox(this, {"附加信息不能为空", "错误", BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  category_ = category;
  memo_ = memo;
  accept();
}

}  // namespace chengyao
