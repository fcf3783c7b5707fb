/*
 * Collects search conditions, runs the search and closes as accepted when the user answers yes to
 * the number found. FormShow fills the lists and restores the fields from criteria_, a reference
 * to the caller's object, so conditions outlive the dialog. A search turns the fields into
 * criteria_, queries the store into hits_ and asks about the count. SearchFields is the form in
 * which conditions pass between controls and criteria, in both directions. tag_ becomes 1 only
 * after a search that ended with yes.
 */
#include "cases/UntSearch.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "cases/CaseRecord.h"
#include "cases/CategoryList.h"
#include "cases/UntCaseWidgets.h"
#include "places/ProvinceNames.h"

namespace chengyao {

TFrmSearch::TFrmSearch(QWidget* parent, MainWindowServices& services, MDataBase& store, const IniFile& settings,
                       SearchCriteria& criteria)
    : QDialog(parent), services_(services), store_(store), settings_(settings), criteria_(criteria) {
  setWindowTitle(Qs("查找命例"));
  setObjectName("TFrmSearch");
  setFont(CaseDialogFont());
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(4);

  RdoSex = new QGroupBox(Qs("性别"), this);
  NameWidget(RdoSex, "性别", "RdoSex");
  auto* sex_row = new QHBoxLayout(RdoSex);
  sex_row->setContentsMargins(6, 2, 6, 2);
  sex_group_ = new QButtonGroup(this);
  const char* sexes[3] = {"不分", "男", "女"};
  for (int i = 0; i < 3; ++i) {
    RdoSexItems[i] = new QRadioButton(Qs(sexes[i]), RdoSex);
    NameWidget(RdoSexItems[i], sexes[i], "RdoSexItem");
    sex_group_->addButton(RdoSexItems[i], i);
    sex_row->addWidget(RdoSexItems[i]);
  }
  RdoSexItems[0]->setChecked(true);
  grid->addWidget(RdoSex, 0, 0, 1, 4);

  auto* province_label = new QLabel(Qs("省份"), this);
  cbodiZ = new QComboBox(this);
  NameWidget(cbodiZ, "省份", "cbodiZ");
  cbodiZ->setMaxVisibleItems(25);
  province_label->setBuddy(cbodiZ);
  grid->addWidget(province_label, 1, 0);
  grid->addWidget(cbodiZ, 1, 1, 1, 3);

  auto* from_label = new QLabel(Qs("出生年从"), this);
  LedtY1 = new QLineEdit(this);
  NameWidget(LedtY1, "出生年从", "LedtY1");
  LedtY1->setMaxLength(4);
  from_label->setBuddy(LedtY1);
  auto* to_label = new QLabel(Qs("到"), this);
  LedtY2 = new QLineEdit(this);
  NameWidget(LedtY2, "到", "LedtY2");
  LedtY2->setMaxLength(4);
  to_label->setBuddy(LedtY2);
  grid->addWidget(from_label, 2, 0);
  grid->addWidget(LedtY1, 2, 1);
  grid->addWidget(to_label, 2, 2, Qt::AlignRight);
  grid->addWidget(LedtY2, 2, 3);

  Label2 = new QLabel(Qs("类别"), this);
  CboFenLei = new QComboBox(this);
  NameWidget(CboFenLei, "类别", "CboFenLei");
  CboFenLei->setEditable(true);
  CboFenLei->setInsertPolicy(QComboBox::NoInsert);
  CboFenLei->setMaxVisibleItems(16);
  // The whole stored field: a category of 14 bytes (from a store made
  // elsewhere) can be typed and found whole.
  LimitGbkBytes(CboFenLei, static_cast<int>(record_field::kCategory.width - 1));
  Label2->setBuddy(CboFenLei);
  ChkClass = new QCheckBox(Qs("全字匹配"), this);
  NameWidget(ChkClass, "类别全字匹配", "ChkClass");
  grid->addWidget(Label2, 3, 0);
  grid->addWidget(CboFenLei, 3, 1, 1, 2);
  grid->addWidget(ChkClass, 3, 3);

  auto* name_label = new QLabel(Qs("姓名"), this);
  Edtname = new QLineEdit(this);
  NameWidget(Edtname, "姓名", "Edtname");
  LimitGbkBytes(Edtname, static_cast<int>(kNameEntryBytes));
  name_label->setBuddy(Edtname);
  ChkName = new QCheckBox(Qs("全字匹配"), this);
  NameWidget(ChkName, "姓名全字匹配", "ChkName");
  grid->addWidget(name_label, 4, 0);
  grid->addWidget(Edtname, 4, 1, 1, 2);
  grid->addWidget(ChkName, 4, 3);

  Animate1 = new QLabel(Qs("正在查找…"), this);
  Animate1->setObjectName("Animate1");
  Animate1->hide();
  BtoAll = new QPushButton(Qs("全部"), this);
  NameWidget(BtoAll, "全部", "BtoAll");
  BtnSearch = new QPushButton(Qs("查找"), this);
  NameWidget(BtnSearch, "查找", "BtnSearch");
  BtnSearch->setDefault(true);
  BtoCancel = new QPushButton(Qs("关闭"), this);
  NameWidget(BtoCancel, "关闭", "BtoCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Animate1);
  buttons->addStretch(1);
  buttons->addWidget(BtoAll);
  buttons->addWidget(BtnSearch);
  buttons->addWidget(BtoCancel);
  grid->addLayout(buttons, 5, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  connect(BtoAll, &QPushButton::clicked, this, &TFrmSearch::BtoAllClick);
  connect(BtnSearch, &QPushButton::clicked, this, &TFrmSearch::BtnSearchClick);
  connect(BtoCancel, &QPushButton::clicked, this, &TFrmSearch::BtoCancelClick);
  setFixedSize(sizeHint().expandedTo(QSize(240, 183)));
  FormShow();
}

void TFrmSearch::FormShow() {
  CboFenLei->clear();
  for (const std::string& name : ReadCategoryList(settings_, kSavedCategoryDefault)) CboFenLei->addItem(Qs(name));
  cbodiZ->clear();
  // The blank entry means no province is chosen and shifts the names by one: ProvinceNames[0] is
  // item 1. provinceItem carries this shifted index.
  cbodiZ->addItem(Qs(" "));
  for (std::string_view p : ProvinceNames) cbodiZ->addItem(Qs(std::string(p)));
  // The lists must be filled by now, since the province index is checked against the item count;
  // in an empty list it would fall back to 0.
  WriteFields(SearchFieldsFrom(criteria_));
  tag_ = 0;
}

SearchFields TFrmSearch::ReadFields() const {
  SearchFields f;
  // checkedId and currentIndex return -1 when nothing is selected; max turns that into item 0,
  // which is 不分 or the blank province.
  f.sexItem = std::max(0, sex_group_->checkedId());
  f.provinceItem = std::max(0, cbodiZ->currentIndex());
  f.yearFrom = Ss(LedtY1->text());
  f.yearTo = Ss(LedtY2->text());
  f.category = Ss(CboFenLei->currentText());
  f.categoryWhole = ChkClass->isChecked();
  f.name = Ss(Edtname->text());
  f.nameWhole = ChkName->isChecked();
  return f;
}

void TFrmSearch::WriteFields(const SearchFields& f) {
  // Out-of-range values are made valid rather than rejected: sexItem 5 becomes 2 and -1 becomes 0,
  // while a province outside the list becomes the blank item 0.
  RdoSexItems[std::clamp(f.sexItem, 0, 2)]->setChecked(true);
  cbodiZ->setCurrentIndex(f.provinceItem >= 0 && f.provinceItem < cbodiZ->count() ? f.provinceItem : 0);
  LedtY1->setText(Qs(f.yearFrom));
  LedtY2->setText(Qs(f.yearTo));
  // Dropping the selection first leaves only the edit text; otherwise the box would still hold a
  // listed category as current, even with another text in the field.
  CboFenLei->setCurrentIndex(-1);
  CboFenLei->setEditText(Qs(f.category));
  ChkClass->setChecked(f.categoryWhole);
  Edtname->setText(Qs(f.name));
  ChkName->setChecked(f.nameWhole);
}

void TFrmSearch::SetBusy(bool busy) {
  for (QPushButton* b : {BtoAll, BtnSearch, BtoCancel}) b->setEnabled(!busy);
  Animate1->setVisible(busy);
  // The search runs in this thread and blocks painting, so pending events are handled once here to
  // show the label. User input stays queued, so no click or key is acted on in between.
  if (busy) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFrmSearch::RunSearch() {
  // criteria_ is updated before the store is asked, so the conditions stay even if the search
  // fails or the user answers no.
  if (SearchFormResult r = ApplySearchFields(ReadFields(), criteria_); !r.ok) {
    services_.ShowBox(this, r.box);
    return false;
  }
  // Asked first so that an empty store gets its own message instead of the nothing-found one.
  Result<int> count = store_.RecordCount();
  if (!count) {
    services_.ShowBox(this, {count.message(), "错误", BoxIcon::Error, BoxButtons::Ok});
    return false;
  }
  if (*count == 0) {
    services_.ShowPlain(this, kNoRecordsMessage);
    return false;
  }
  SetBusy(true);
  // A declined search leaves its hits here, so they are cleared before the next one.
  hits_.clear();
  const Status searched = store_.Search(criteria_, hits_);
  // Comes before the status is examined, so the buttons work again after a failure too.
  SetBusy(false);
  if (!searched) {
    services_.ShowBox(this, {searched.message(), "错误", BoxIcon::Error, BoxButtons::Ok});
    return false;
  }
  if (hits_.empty()) {
    services_.ShowBox(this, NothingFoundBox());
    return false;
  }
  return services_.ShowBox(this, FoundCountQuestion(static_cast<int>(hits_.size()))) == BoxAnswer::Yes;
}

void TFrmSearch::BtnSearchClick() {
  // After a no or an error the dialog stays open with its fields, ready for another try.
  if (RunSearch()) {
    tag_ = 1;
    accept();
  }
}

void TFrmSearch::BtoCancelClick() {
  tag_ = 0;
  reject();
}

void TFrmSearch::BtoAllClick() {
  if (services_.ShowBox(this, {"这将清除所有输入的条件参数，以便搜索所有命例，确定吗？", "提示",
                               BoxIcon::Information, BoxButtons::YesNo}) != BoxAnswer::Yes) {
    return;
  }
  // Empties the controls and then takes the same path as the search button, so the store checks
  // and the count question apply here as well. The fields stay empty even if that question is
  // answered no.
  WriteFields(SearchFields{});
  BtnSearchClick();
}

}  // namespace chengyao
