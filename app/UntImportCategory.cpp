#include "app/UntImportCategory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/CaseTransfer.h"
#include "cases/CategoryList.h"
#include "cases/UntCaseWidgets.h"

namespace chengyao {

TFrmImportCategory::TFrmImportCategory(QWidget* parent, MainWindowServices& services, const IniFile& settings,
                                       const QString& file_name)
    : QDialog(parent), services_(services), choice_(ReadCategoryList(settings, kSavedCategoryDefault)) {
  setWindowTitle(Qs(kImportTableTitle));
  setObjectName("TFrmImportCategory");
  setFont(CaseDialogFont());
  LabFile = new QLabel(this);
  LabFile->setObjectName("LabFile");
  LabFile->setTextFormat(Qt::PlainText);
  // A long name is cut in the middle rather than widening the dialog.
  const QString shown = LabFile->fontMetrics().elidedText(file_name, Qt::ElideMiddle, 260);
  LabFile->setText(Qs("从“") + shown + Qs("”导入命例。"));
  LabFile->setToolTip(file_name);

  GrpCategory = new QGroupBox(Qs("导入命例的类别"), this);
  NameWidget(GrpCategory, "导入命例的类别", "GrpCategory");
  RdoKeep = new QRadioButton(Qs("保留表格中每行的类别"), GrpCategory);
  NameWidget(RdoKeep, "保留表格中每行的类别", "RdoKeep");
  RdoOne = new QRadioButton(Qs("全部归入类别："), GrpCategory);
  NameWidget(RdoOne, "全部归入一个类别", "RdoOne");
  CboFenLei = new QComboBox(GrpCategory);
  NameWidget(CboFenLei, "归入的类别", "CboFenLei");
  CboFenLei->setEditable(true);
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  CboFenLei->setMaxVisibleItems(16);
  CboFenLei->setMinimumWidth(130);  // six Chinese characters and the arrow
  for (const std::string& name : choice_.offered()) CboFenLei->addItem(Qs(name));
  CboFenLei->setEditText(Qs(choice_.typed()));
  CboFenLei->setToolTip(Qs("从类别列表中选择，或输入新的类别名（最多6个汉字）"));
  auto* group = new QGridLayout(GrpCategory);
  group->addWidget(RdoKeep, 0, 0, 1, 2);
  group->addWidget(RdoOne, 1, 0);
  group->addWidget(CboFenLei, 1, 1);
  group->setColumnStretch(1, 1);
  RdoKeep->setChecked(choice_.mode() == ImportCategoryMode::kKeepRows);
  RdoOne->setChecked(choice_.mode() == ImportCategoryMode::kIntoOne);

  BtnOk = new QPushButton(Qs("导入"), this);
  NameWidget(BtnOk, "导入", "BtnOk");
  BtnOk->setDefault(true);
  BtnCancel = new QPushButton(Qs("取消"), this);
  NameWidget(BtnCancel, "取消", "BtnCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnOk);
  buttons->addWidget(BtnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabFile);
  layout->addSpacing(4);
  layout->addWidget(GrpCategory);
  layout->addSpacing(4);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(RdoKeep, &QRadioButton::toggled, this, &TFrmImportCategory::ModeChanged);
  connect(BtnOk, &QPushButton::clicked, this, &TFrmImportCategory::BtnOkClick);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(RdoKeep, RdoOne);
  setTabOrder(RdoOne, CboFenLei);
  setTabOrder(CboFenLei, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
  ModeChanged();
}

void TFrmImportCategory::ModeChanged() {
  choice_.SetMode(RdoOne->isChecked() ? ImportCategoryMode::kIntoOne : ImportCategoryMode::kKeepRows);
  CboFenLei->setEnabled(choice_.CategoryEnabled());
  if (choice_.CategoryEnabled() && isVisible()) {
    CboFenLei->setFocus();
    CboFenLei->lineEdit()->selectAll();
  }
}

void TFrmImportCategory::BtnOkClick() {
  choice_.SetTyped(Ss(CboFenLei->currentText()));
  const ImportCategoryCheck check = choice_.Check();
  if (!check.ok) {
    services_.ShowBox(this, check.refusal);
    CboFenLei->setFocus();
    CboFenLei->lineEdit()->selectAll();
    return;
  }
  category_ = check.category;
  accept();
}

}  // namespace chengyao
