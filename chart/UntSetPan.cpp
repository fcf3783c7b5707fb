/*
 * Edits the chart settings held by a model over the settings file. The widgets push each change
 * into the model's controls at once, so confirming needs no separate read of the widgets. Changes
 * made by the model itself, such as a chosen colour or the defaults, come back through
 * ShowControls. The connections are made before the model exists, so nothing may trigger them
 * until the end of the constructor.
 */
#include "chart/UntSetPan.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/UntFormStyle.h"
#include "platform/UntUpDown.h"

namespace chengyao {

// The ini file is created first because the model is built on it. In the class it is also declared
// before model_, so the model is destroyed while the file object still exists.
TFrmSetPan::TFrmSetPan(const std::string& programDir, UserDialogs& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), ini_(std::make_unique<IniFile>(ChartSettingsPath(programDir))) {
  setWindowTitle(U(kChartSettingsCaption));
  setFont(SongPointFont(9));

  const QString orb_name = U("相位最大允许误差值(度)");
  Label1 = new QLabel(orb_name, this);
  Edit1 = new QLineEdit(this);
  // The number cannot be typed: it changes through the spin buttons, whose range runs from
  // kLowestOrb to kHighestOrb, so no text has to be parsed or checked.
  Edit1->setReadOnly(true);
  Edit1->setAccessibleName(orb_name);
  Edit1->setFixedWidth(36);
  Edit1->setAlignment(Qt::AlignRight);
  Label1->setBuddy(Edit1);
  UDownPos = new UpDown(kLowestOrb, kHighestOrb, U("误差值"), this);
  UDownPos->AttachTo(Edit1);
  GroupBox1 = new QGroupBox(U("背景色"), this);
  LabColor = new QLabel(GroupBox1);
  LabColor->setFixedSize(49, 49);
  LabColor->setFrameShape(QFrame::Box);
  LabColor->setAccessibleName(U("背景色"));
  Button1 = new QPushButton(U("设置"), GroupBox1);
  Button1->setAccessibleDescription(U("选择背景色"));
  ChkLine = new QCheckBox(U("显示星座界线"), this);
  ChkPrecise = new QCheckBox(U("精确宫位"), this);
  ChkPrecise->setToolTip(U("上升、天顶与宫头按真恒星时和真黄赤交角精确计算"));
  ChkSolarTime = new QCheckBox(U("四柱按真太阳时"), this);
  ChkSolarTime->setToolTip(U("日柱与时柱按出生地的真太阳时排定"));
  Button2 = new QPushButton(U("默认值"), this);
  BitBtn2 = new QPushButton(U("确认"), this);
  BitBtn2->setDefault(true);
  BitBtn1 = new QPushButton(U("取消"), this);

  auto* orb = new QHBoxLayout;
  orb->addWidget(Label1);
  orb->addWidget(Edit1);
  orb->addWidget(UDownPos);
  orb->addStretch(1);
  auto* colour = new QHBoxLayout(GroupBox1);
  colour->addWidget(LabColor);
  colour->addWidget(Button1);
  colour->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(GroupBox1);
  auto* options = new QVBoxLayout;
  options->addWidget(ChkLine);
  options->addWidget(ChkPrecise);
  options->addWidget(ChkSolarTime);
  options->addWidget(Button2, 0, Qt::AlignLeft);
  middle->addLayout(options);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(orb);
  outer->addLayout(middle);
  outer->addLayout(buttons);
  // Ties the window to the size the layout asks for, so the user cannot resize it.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  // The box is read-only and its text is set by ShowControls, so the new position goes into the
  // model first and is then shown from there.
  connect(UDownPos, &UpDown::clicked, this, [this] {
    model_->controls().orb = UDownPos->position();
    ShowControls();
  });
  // toggled is also emitted when ShowControls changes a box. The handler then stores the value
  // that was just read from the model, so nothing changes and no loop starts.
  connect(ChkLine, &QCheckBox::toggled, this, [this](bool on) { model_->controls().boundary_lines = on; });
  connect(ChkPrecise, &QCheckBox::toggled, this, [this](bool on) { model_->controls().precise_houses = on; });
  connect(ChkSolarTime, &QCheckBox::toggled, this,
          [this](bool on) { model_->controls().pillars_by_solar_time = on; });
  connect(Button1, &QPushButton::clicked, this, &TFrmSetPan::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFrmSetPan::Button2Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFrmSetPan::BitBtn2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

  // FormCreate: the file's values.
  model_ = std::make_unique<ChartSettingsModel>(*ini_);
  // Needs model_, which ShowControls dereferences. From here on the widgets and the model agree.
  ShowControls();
}

TFrmSetPan::~TFrmSetPan() = default;

// Copies the whole of the model's controls to the widgets; call it after the model has changed
// them.
void TFrmSetPan::ShowControls() {
  const ChartSettingsModel::Controls& c = model_->controls();
  UDownPos->SetPosition(c.orb);
  Edit1->setText(QString::number(c.orb));
  // The stored colour is converted by FromBgr, and name() gives the "#rrggbb" form a style sheet
  // expects.
  LabColor->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                              .arg(FromBgr(c.color).name()));
  // The swatch has no text, so the colour's hex name is given as its description for screen
  // readers.
  LabColor->setAccessibleDescription(FromBgr(c.color).name());
  ChkLine->setChecked(c.boundary_lines);
  ChkPrecise->setChecked(c.precise_houses);
  ChkSolarTime->setChecked(c.pillars_by_solar_time);
}

// Refreshes after the choice either way; if the colour did not change, the swatch is simply set to
// the same value again.
void TFrmSetPan::Button1Click() {
  model_->ChooseColor(ui_);
  ShowControls();
}

void TFrmSetPan::Button2Click() {
  model_->Defaults();
  ShowControls();
}

// A failed write keeps the dialog open with the edits still in the model, so the user can try
// again or cancel; accept() is reached only once the write has succeeded.
void TFrmSetPan::BitBtn2Click() {
  if (Status written = model_->Confirm(); !written) {
    ui_.ShowFailure(written.message());
    return;
  }
  accept();
}

}  // namespace chengyao
