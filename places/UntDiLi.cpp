/*
 * Builds the place editor window in Qt and carries data between its widgets and PlaceEditorModel.
 * Each handler first copies the typed texts into the model, then makes one model call, and shows
 * again what that call may have changed. The first copy matters because the model works on its own
 * fields and would otherwise use old texts. The model keeps a reference to the IniFile made in the
 * constructor, which must therefore live as long as the model is used.
 */
#include "places/UntDiLi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/UntFormStyle.h"

namespace chengyao {
namespace {

// The width is one digit more than the limit plus 12 pixels, so a limit of 3 gives four "0" widths
// and 12. The parent owns the field.
QLineEdit* MakeField(QWidget* parent, int max_length, const QString& name) {
  auto* field = new QLineEdit(parent);
  field->setMaxLength(max_length);
  field->setAccessibleName(name);
  field->setToolTip(name);
  field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (max_length + 1) + 12);
  return field;
}

}  // namespace

// program_dir is joined to the path without a separator, so it must already end in one.
TFrmDiLi::TFrmDiLi(const std::string& program_dir, UserDialogs& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), ini_(std::make_unique<IniFile>(program_dir + "skydat/dili.ini")) {
  setWindowTitle(U(kPlaceEditorCaption));
  setFont(SongFont(12));

  CboSheng = new QComboBox(this);
  CboSheng->setAccessibleName(U("省份"));
  CboSheng->setToolTip(U("省份"));
  FillList(CboSheng, PlaceEditorModel::Provinces(), 18);
  CboShi = new QComboBox(this);
  CboShi->setAccessibleName(U("市县"));
  CboShi->setToolTip(U("市县"));
  CboShi->setMaxVisibleItems(18);
  CboShi->setMinimumContentsLength(6);
  Label1 = new QLabel(U("经度"), this);
  Label2 = new QLabel(U("纬度"), this);
  LedtJingDu = MakeField(this, 3, U("经度 度"));
  LedtJingFen = MakeField(this, 2, U("经度 分"));
  LedtWeiDu = MakeField(this, 2, U("纬度 度"));
  LedtWeiFen = MakeField(this, 2, U("纬度 分"));
  Label1->setBuddy(LedtJingDu);
  Label2->setBuddy(LedtWeiDu);
  auto* name_label = new QLabel(U("新市或县名"), this);
  LedtShiName = new QLineEdit(this);
  // An upper bound for typing only: the model counts the name's GBK bytes
  // (kNewCityNameBytes) and refuses a longer one with a message.
  LedtShiName->setMaxLength(static_cast<int>(kNewCityNameBytes));
  LedtShiName->setAccessibleName(U("新市或县名"));
  name_label->setBuddy(LedtShiName);
  BtoEdit = new QPushButton(U("修改"), this);
  BtoDel = new QPushButton(U("删除"), this);
  BtoAdd = new QPushButton(U("增加"), this);
  BtoEdit->setAccessibleDescription(U("修改所选城市的经纬度"));
  BtoDel->setAccessibleDescription(U("删除所选城市"));
  BtoAdd->setAccessibleDescription(U("增加新市或县"));

  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(4);
  grid->addWidget(CboSheng, 0, 0, 1, 3);
  grid->addWidget(CboShi, 0, 3, 1, 3);
  grid->addWidget(BtoEdit, 0, 6);
  // Pairs each coordinate row with the button at its end: delete sits beside the longitude and add
  // beside the latitude, both in column 6 under the edit button.
  const struct {
    QLabel* caption;
    QLineEdit* degrees;
    QLineEdit* minutes;
    QPushButton* button;
  } rows[] = {{Label1, LedtJingDu, LedtJingFen, BtoDel}, {Label2, LedtWeiDu, LedtWeiFen, BtoAdd}};
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(r.caption, row, 0);
    grid->addWidget(r.degrees, row, 1);
    grid->addWidget(new QLabel(U("度"), this), row, 2);
    grid->addWidget(r.minutes, row, 3);
    grid->addWidget(new QLabel(U("分"), this), row, 4);
    grid->addWidget(r.button, row, 6);
    ++row;
  }
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(name_label);
  name_row->addWidget(LedtShiName, 1);
  // Spans all seven columns, 0 to 6; inside the row the name field takes the spare width.
  grid->addLayout(name_row, 3, 0, 1, 7);
  grid->setColumnStretch(5, 1);
  // The window keeps the size its contents ask for, and the user cannot resize it.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // activated comes from a choice by the user, not from setCurrentIndex, so setting the lists in
  // code does not run these handlers.
  connect(CboSheng, &QComboBox::activated, this, &TFrmDiLi::CboShengClick);
  connect(CboShi, &QComboBox::activated, this, &TFrmDiLi::CboShiClick);
  connect(BtoEdit, &QPushButton::clicked, this, &TFrmDiLi::BtoEditClick);
  connect(BtoDel, &QPushButton::clicked, this, &TFrmDiLi::BtoDelClick);
  connect(BtoAdd, &QPushButton::clicked, this, &TFrmDiLi::BtoAddClick);
  SetTabChain({CboSheng, CboShi, LedtJingDu, LedtJingFen, LedtWeiDu, LedtWeiFen, LedtShiName, BtoEdit, BtoDel,
               BtoAdd});

  // FormCreate: the first province and its cities.
  model_ = std::make_unique<PlaceEditorModel>(*ini_);
  CboSheng->setCurrentIndex(0);
  // Set here once: ShowFields does not touch the name, so what the user types stays through later
  // choices.
  LedtShiName->setText(U(model_->new_name()));
  ShowCities();
  ShowFields();
}

TFrmDiLi::~TFrmDiLi() = default;

void TFrmDiLi::ReadFields() {
  // The values are set by position, so their order must match the members of CoordinateFields.
  model_->fields() = {LedtJingDu->text().toStdString(), LedtJingFen->text().toStdString(),
                      LedtWeiDu->text().toStdString(), LedtWeiFen->text().toStdString()};
  model_->new_name() = LedtShiName->text().toStdString();
}

void TFrmDiLi::ShowFields() {
  const CoordinateFields& f = model_->fields();
  LedtJingDu->setText(U(f.lon_degrees));
  LedtJingFen->setText(U(f.lon_minutes));
  LedtWeiDu->setText(U(f.lat_degrees));
  LedtWeiFen->setText(U(f.lat_minutes));
}

void TFrmDiLi::ShowCities() {
  // Clearing and refilling changes the current index; the blocker holds back the box's signals
  // until the function ends.
  const QSignalBlocker quiet(CboShi);
  CboShi->clear();
  for (const std::string& city : model_->cities()) CboShi->addItem(U(city));
  // With no city chosen this is -1, which leaves the box without a selection.
  CboShi->setCurrentIndex(model_->city());
}

void TFrmDiLi::CboShengClick() {
  // A province without cities loads no new fields, and ShowFields would then put older texts over
  // the typed ones if these were not saved first.
  ReadFields();
  model_->ChooseProvince(CboSheng->currentIndex());
  ShowCities();
  ShowFields();
}

void TFrmDiLi::CboShiClick() {
  ReadFields();
  model_->ChooseCity(CboShi->currentIndex());
  ShowFields();
}

void TFrmDiLi::BtoEditClick() {
  ReadFields();
  model_->Edit(ui_);
}

// After a successful delete the refilled list has no selection. The fields are not shown again,
// since the model leaves them as typed.
void TFrmDiLi::BtoDelClick() {
  ReadFields();
  model_->Delete(ui_);
  ShowCities();
}

// The refill brings in a new name but keeps the earlier choice selected, so a following edit
// applies to that city and not to the one just added.
void TFrmDiLi::BtoAddClick() {
  ReadFields();
  model_->Add(ui_);
  ShowCities();
}

}  // namespace chengyao
