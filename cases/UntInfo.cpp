/*
 * Edits a copy of one case record in a dialog. The caller sets the record after construction, so
 * the controls are filled at the first show rather than in the constructor. Picking a province
 * rebuilds the city list from skydat/dili.ini, and the year arrows rewrite the year field. Saving
 * asks first, gathers the controls into InfoFields and applies them to a copy of the record; only
 * if that succeeds are record_ and fields_ replaced and the dialog accepted.
 */
#include "cases/UntInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/BirthPanel.h"
#include "app/UntYearUpDown.h"
#include "cases/InfoForm.h"
#include "cases/UntCaseWidgets.h"
#include "places/CityList.h"
#include "places/ProvinceNames.h"
#include "platform/IniFile.h"

namespace chengyao {
namespace {

// Makes an empty, named drop-down list; its items come later, in FormShow and cbodiZClick. Lists
// longer than shown rows scroll.
QComboBox* List(QWidget* parent, const char* accessible, const char* name, int shown, bool bold) {
  auto* box = new QComboBox(parent);
  NameWidget(box, accessible, name);
  box->setMaxVisibleItems(shown);
  if (bold) {
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
  }
  return box;
}

// Clears first, so a second FormShow does not double the items.
void Fill(QComboBox* box, const std::vector<std::string>& items) {
  box->clear();
  for (const std::string& item : items) box->addItem(Qs(item));
}

// addWidget makes each widget a child of the new row. That matters for radio buttons, which
// exclude each other among siblings: the calendar pair becomes a group of its own here.
QWidget* Row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) layout->addWidget(w);
  layout->addStretch(1);
  return row;
}

}  // namespace

TFrmInfo::TFrmInfo(QWidget* parent, MainWindowServices& services, std::string program_dir)
    : QDialog(parent), services_(services), program_dir_(std::move(program_dir)) {
  setWindowTitle(Qs("命例信息"));
  setObjectName("TFrmInfo");
  setFont(CaseDialogFont());
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(5);

  Rdogl = new QRadioButton(Qs("公历"), this);
  NameWidget(Rdogl, "公历", "Rdogl");
  Rdonl = new QRadioButton(Qs("农历"), this);
  NameWidget(Rdonl, "农历", "Rdonl");
  Rdogl->setChecked(true);
  Chkrun = new QCheckBox(Qs("农历闰月"), this);
  NameWidget(Chkrun, "农历闰月", "Chkrun");
  grid->addWidget(Row(this, {Rdogl, Rdonl, Chkrun}), 0, 0, 1, 4);

  EdtYear = new QLineEdit(this);
  NameWidget(EdtYear, "年", "EdtYear");
  EdtYear->setMaxLength(kYearFieldMaxLength);
  QFont bold = EdtYear->font();
  bold.setBold(true);
  EdtYear->setFont(bold);
  UpDyear = new YearUpDown(this);
  UpDyear->setObjectName("UpDyear");
  UpDyear->SetPosition(0);
  auto* year_label = new QLabel(Qs("年"), this);
  year_label->setBuddy(EdtYear);
  cbom = List(this, "月", "cbom", 12, true);
  cbod = List(this, "日", "cbod", 15, true);
  cbos = List(this, "时", "cbos", 24, true);
  cbomin = List(this, "分", "cbomin", 15, true);
  auto* date_row = new QHBoxLayout;
  date_row->setSpacing(4);
  date_row->addWidget(EdtYear);
  date_row->addSpacing(-3);
  date_row->addWidget(UpDyear);
  date_row->addWidget(year_label);
  date_row->addSpacing(8);
  date_row->addWidget(cbom);
  date_row->addWidget(cbod);
  date_row->addStretch(1);
  EdtYear->setFixedWidth(48);
  grid->addLayout(date_row, 1, 0, 1, 3);
  auto* time_row = new QHBoxLayout;
  time_row->addWidget(cbos);
  time_row->addWidget(cbomin);
  time_row->addStretch(1);
  grid->addLayout(time_row, 2, 0, 1, 3);

  auto* name_label = new QLabel(Qs("姓名"), this);
  Edtname = new QLineEdit(Qs("某人"), this);
  NameWidget(Edtname, "姓名", "Edtname");
  LimitGbkBytes(Edtname, static_cast<int>(kNameEntryBytes));
  name_label->setBuddy(Edtname);
  Rdona = new QRadioButton(Qs("男"), this);
  NameWidget(Rdona, "男", "Rdona");
  Rdonv = new QRadioButton(Qs("女"), this);
  NameWidget(Rdonv, "女", "Rdonv");
  Rdona->setChecked(true);
  auto* sex_box = new QWidget(this);  // its own group, apart from the calendar pair
  auto* sex_layout = new QHBoxLayout(sex_box);
  sex_layout->setContentsMargins(0, 0, 0, 0);
  sex_layout->addWidget(Rdona);
  sex_layout->addWidget(Rdonv);
  grid->addWidget(Row(this, {name_label, Edtname}), 3, 0, 1, 2);
  grid->addWidget(sex_box, 3, 2);

  cbodiZ = List(this, "省份", "cbodiZ", 25, false);
  cbodiC = List(this, "城市", "cbodiC", 25, false);
  cbodiC->setToolTip(Qs("选择邻近城市"));
  grid->addWidget(cbodiZ, 4, 0, 1, 2);
  grid->addWidget(cbodiC, 4, 2);

  Label1 = new QLabel(Qs("附\n加\n信\n息"), this);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setFrameShape(QFrame::Panel);
  Label1->setFrameShadow(QFrame::Sunken);
  Label1->setFixedWidth(20);
  Memo1 = new QPlainTextEdit(this);
  NameWidget(Memo1, "附加信息", "Memo1");
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setTabChangesFocus(true);
  LimitGbkBytes(Memo1, static_cast<int>(kMemoEntryBytes));
  Label1->setBuddy(Memo1);
  auto* memo_row = new QHBoxLayout;
  memo_row->addWidget(Label1);
  memo_row->addWidget(Memo1, 1);
  grid->addLayout(memo_row, 5, 0, 1, 3);
  grid->setRowStretch(5, 1);

  BitBtn1 = new QPushButton(Qs("保存"), this);
  NameWidget(BitBtn1, "保存", "BitBtn1");
  BitBtn1->setDefault(true);
  Button1 = new QPushButton(Qs("关闭"), this);
  NameWidget(Button1, "关闭", "Button1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(Button1);
  grid->addLayout(buttons, 6, 0, 1, 3);
  setFixedSize(369, 352);

  connect(UpDyear, &YearUpDown::clicked, this, &TFrmInfo::UpDyearClick);
  // activated comes only from a user's choice, not from setCurrentIndex, so FormShow has to call
  // cbodiZClick itself after setting the province.
  connect(cbodiZ, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cbodiZClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFrmInfo::BitBtn1Click);
  connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the controls on the first show only. A later show, for instance after hiding the dialog,
// keeps what the user has typed.
void TFrmInfo::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TFrmInfo::FormShow() {
  // Set here too, so that a direct call before the first show is not repeated by showEvent.
  shown_ = true;
  Fill(cbom, MonthItems());
  Fill(cbos, HourItems());
  Fill(cbod, DayItems());
  cbodiZ->clear();
  for (std::string_view p : ProvinceNames) cbodiZ->addItem(Qs(std::string(p)));
  Fill(cbomin, MinuteItems());
  const CaseRecord& r = record_;
  UpDyear->SetPosition(r.year);
  EdtYear->setText(QString::number(DisplayYear(r.year)));
  // Months and days count from 1 and list indexes from 0: month 12 selects index 11. Hours and
  // minutes are used as they are, so hour 23 selects index 23.
  cbom->setCurrentIndex(r.month - 1);
  cbod->setCurrentIndex(r.day - 1);
  cbos->setCurrentIndex(r.hour);
  cbomin->setCurrentIndex(r.minute);
  (r.lunar ? Rdonl : Rdogl)->setChecked(true);
  Chkrun->setChecked(r.leapMonth != 0);
  (r.male ? Rdona : Rdonv)->setChecked(true);
  Edtname->setText(Qs(r.name.Utf8()));
  cbodiZ->setCurrentIndex(r.province);
  // Must come before the city is set: it rebuilds the city list for this province and selects the
  // first entry.
  cbodiZClick();
  // A city number the list does not have falls back to the first entry: 7 in a list of 5 gives 0.
  // An empty list gives -1, no selection.
  cbodiC->setCurrentIndex(r.city >= 0 && r.city < cbodiC->count() ? r.city : (cbodiC->count() ? 0 : -1));
  SetMemoText(Memo1, r.memo.Utf8());
}

void TFrmInfo::cbodiZClick() {
  const int province = cbodiZ->currentIndex();
  if (province < 0) return;
  cbodiC->clear();
  if (IsUnknownProvince(province)) {
    cbodiC->addItem(Qs(std::string(kUnknownPlaceName)));
  } else {
    // The path is joined as is, so a non-empty program_dir_ must end with a separator. The file is
    // opened anew for each known province picked.
    const IniFile dili(program_dir_ + "skydat/dili.ini");
    const CityList list = ReadCityList(dili, province);
    // Cities that were read are listed even when the status reports an error, which is shown
    // afterwards.
    for (const City& city : list.cities) cbodiC->addItem(Qs(city.name));
    if (!list.status) services_.ShowBox(this, {list.status.message(), "错误", BoxIcon::Error, BoxButtons::Ok});
  }
  cbodiC->setCurrentIndex(cbodiC->count() ? 0 : -1);
}

// The up-down's position decides the year, not the text in the field, which is overwritten.
void TFrmInfo::UpDyearClick() { EdtYear->setText(QString::number(YearAtPosition(UpDyear->position()))); }

void TFrmInfo::BitBtn1Click() {
  if (services_.ShowBox(this, {"确定要保存修改吗？", "提示", BoxIcon::Information, BoxButtons::YesNo}) !=
      BoxAnswer::Yes) {
    return;
  }
  // List choices are passed as zero-based indexes, -1 when nothing is selected; judging them and
  // turning them into record values is left to ApplyInfoFields.
  InfoFields f;
  f.name = Ss(Edtname->text());
  f.yearText = Ss(EdtYear->text());
  f.monthIndex = cbom->currentIndex();
  f.dayIndex = cbod->currentIndex();
  f.hourIndex = cbos->currentIndex();
  f.minuteIndex = cbomin->currentIndex();
  f.lunar = Rdonl->isChecked();
  f.leapMonth = Chkrun->isChecked();
  f.male = Rdona->isChecked();
  f.province = cbodiZ->currentIndex();
  f.city = cbodiC->currentIndex();
  f.memo = MemoText(Memo1);
  // The dialog's own record changes only when every check passes, so that
  // a refusal leaves it as it was.
  CaseRecord edited = record_;
  const InfoCheck check = ApplyInfoFields(f, edited);
  if (!check.ok) {
    services_.ShowBox(this, check.box);
    // The dialog stays open after a refusal, and the focus goes to the year when the check asks
    // for it.
    if (check.focusYear) EdtYear->setFocus();
    return;
  }
  record_ = edited;
  fields_ = f;
  accept();
}

}  // namespace chengyao
