/*
 * Shows the category list as editable text and writes it back. The constructor loads the text once
 * through FormShow; saving takes it out of the memo with CR LF breaks, has it checked and stores
 * the resulting names. Only a successful write closes the dialog as accepted, so a refusal or a
 * failed write leaves the typed text on screen to be corrected.
 */
#include "cases/UntCedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "cases/CategoryList.h"
#include "cases/UntCaseWidgets.h"

namespace chengyao {

TFrmClassEdit::TFrmClassEdit(QWidget* parent, MainWindowServices& services, IniFile& settings)
    : QDialog(parent), services_(services), settings_(settings) {
  setWindowTitle(Qs("类别编辑"));
  setObjectName("TFrmClassEdit");
  setFont(CaseDialogFont());
  auto* column = new QVBoxLayout(this);
  Label1 = new QLabel(Qs("一行一个类别，类别名最长6个汉字"), this);
  Label1->setWordWrap(true);
  Memo1 = new QPlainTextEdit(this);
  NameWidget(Memo1, "类别", "Memo1");
  Memo1->setAccessibleDescription(Label1->text());
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(true);
  Label1->setBuddy(Memo1);
  BitBtn1 = new QPushButton(Qs("保存"), this);
  NameWidget(BitBtn1, "保存", "BitBtn1");
  Button1 = new QPushButton(Qs("取消"), this);
  NameWidget(Button1, "取消", "Button1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(Button1);
  column->addWidget(Label1);
  column->addWidget(Memo1, 1);
  column->addLayout(buttons);
  setFixedSize(233, 265);
  connect(BitBtn1, &QPushButton::clicked, this, &TFrmClassEdit::BitBtn1Click);
  connect(Button1, &QPushButton::clicked, this, &TFrmClassEdit::Button1Click);
  // Runs last because it writes into Memo1, which must exist by now.
  FormShow();
}

void TFrmClassEdit::FormShow() { SetMemoText(Memo1, CategoryEditorText(settings_)); }

void TFrmClassEdit::BitBtn1Click() {
  const CategoryEditorCheck check = CheckCategoryEditorText(MemoText(Memo1));
  if (!check.ok()) {
    services_.ShowPlain(this, check.refusal);
    return;
  }
  // What is stored is check.names, not the raw memo text, and only after the whole text has
  // passed.
  if (Status s = WriteCategoryList(settings_, check.names); !s) {
    services_.ShowBox(this, {s.message(), "错误", BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  accept();
}

}  // namespace chengyao
