/*
 * Edits the caller's transit moment through a model that holds the rules. Each button handler
 * works in the same order: ReadControls copies the widgets into the model, the model acts, and
 * ShowControls copies the result back. The caller's moment is read once when the dialog is built
 * and written only by a successful confirmation.
 */
#include "chart/UntLiuN.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "places/TimeZones.h"
#include "platform/UntFormStyle.h"
#include "platform/UntMomentWidgets.h"
#include "platform/UntUpDown.h"

namespace chengyao {
namespace {

// The name serves as both the accessible name and the tooltip, since most of these lists have no
// caption beside them.
QComboBox* MakeList(QWidget* parent, const char* name, const std::vector<std::string>& texts) {
  auto* list = new QComboBox(parent);
  FillList(list, texts, 12);
  list->setFont(SongPointFont(9, true));
  list->setAccessibleName(U(name));
  list->setToolTip(U(name));
  return list;
}

}  // namespace

// The dialog keeps references to moment and ui, so both must outlive it.
TFrmLiuNian::TFrmLiuNian(TransitMoment& moment, UserDialogs& ui, QWidget* parent)
    : QDialog(parent), moment_(moment), ui_(ui) {
  setWindowTitle(U(kTransitCaption));
  setFont(SongPointFont(9));

  EdtYear = new QLineEdit(this);
  EdtYear->setMaxLength(4);
  EdtYear->setFont(SongPointFont(9, true));
  EdtYear->setAccessibleName(U("年"));
  EdtYear->setToolTip(U("年"));
  // Wide enough for five digits plus 8 pixels although four can be typed, which leaves room for
  // the frame and the cursor.
  EdtYear->setFixedWidth(EdtYear->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
  // The positions run from 0 to 200 and stand for year - 1900, so 2000 is position 100.
  UpDyear = new UpDown(0, kLastTransitYear - kFirstTransitYear, U("年份"), this);
  UpDyear->AttachTo(EdtYear);
  cbom = MakeList(this, "月", NumberedTexts(1, 12, "月"));
  cbod = MakeList(this, "日", NumberedTexts(1, 31, "日"));
  cbos = MakeList(this, "时", TransitHourTexts());
  cbomin = MakeList(this, "分", NumberedTexts(0, 59, "分"));
  Label4 = new QLabel(U("时区"), this);
  Cboshiqu = MakeList(this, "时区", ZoneTexts());
  Label4->setBuddy(Cboshiqu);
  SbtoNow = new QToolButton(this);
  SbtoNow->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  SbtoNow->setText(U("现在时间"));
  SbtoNow->setToolTip(U("现在时间"));
  SbtoNow->setAccessibleName(U("现在时间"));
  Btnok = new QPushButton(U("确定"), this);
  Btnok->setDefault(true);
  Btncancel = new QPushButton(U("取消"), this);

  auto* grid = new QGridLayout;
  auto* year = new QHBoxLayout;
  year->setSpacing(1);
  year->addWidget(EdtYear);
  year->addWidget(UpDyear);
  grid->addLayout(year, 0, 0);
  grid->addWidget(cbom, 0, 1);
  grid->addWidget(cbod, 0, 2);
  grid->addWidget(SbtoNow, 0, 3);
  grid->addWidget(cbos, 1, 0);
  grid->addWidget(cbomin, 1, 1);
  auto* zone = new QHBoxLayout;
  zone->addWidget(Label4);
  zone->addWidget(Cboshiqu, 1);
  grid->addLayout(zone, 1, 2, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Btnok);
  buttons->addWidget(Btncancel);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  // Ties the window to the size the layout asks for, so the user cannot resize it.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  connect(SbtoNow, &QToolButton::clicked, this, &TFrmLiuNian::SbtoNowClick);
  connect(UpDyear, &UpDown::clicked, this, &TFrmLiuNian::UpDyearClick);
  connect(Btnok, &QPushButton::clicked, this, &TFrmLiuNian::BtnokClick);
  connect(Btncancel, &QPushButton::clicked, this, &QDialog::reject);
  SetTabChain({EdtYear, cbom, cbod, SbtoNow, cbos, cbomin, Cboshiqu, Btnok, Btncancel});
  // Must come last: it writes into widgets that have to exist by now.
  FormCreate();
}

void TFrmLiuNian::FormCreate() {
  model_.Load(moment_);
  ShowControls();
}

void TFrmLiuNian::ReadControls() {
  MomentWidgets{EdtYear, UpDyear, cbom, cbod, cbos, cbomin}.Read(model_.controls());
  // The zone is not one of the moment widgets, so it is copied separately; the list index serves
  // directly as the zone code.
  model_.controls().zone_index = Cboshiqu->currentIndex();
}

void TFrmLiuNian::ShowControls() {
  MomentWidgets{EdtYear, UpDyear, cbom, cbod, cbos, cbomin}.Show(model_.controls());
  Cboshiqu->setCurrentIndex(model_.controls().zone_index);
}

void TFrmLiuNian::SbtoNowClick() {
  // Without this read, ShowControls would put back the zone the model last knew and lose one just
  // picked, because SetNow leaves the zone alone.
  ReadControls();
  model_.SetNow(ui_.Now());
  ShowControls();
}

void TFrmLiuNian::UpDyearClick() {
  // Picks up the month, day, time and zone on screen first, so spinning the year does not undo
  // changes made since the last read.
  ReadControls();
  model_.YearSpun(UpDyear->position());
  ShowControls();
}

void TFrmLiuNian::BtnokClick() {
  ReadControls();
  // On refusal the model has already shown its message and left moment_ as it was; the focus goes
  // to the year because that is the one field Confirm checks.
  if (!model_.Confirm(ui_, moment_)) {
    EdtYear->setFocus();
    return;
  }
  accept();
}

}  // namespace chengyao
