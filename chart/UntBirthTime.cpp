/*
 * Answers questions about a recorded birth time with a chart engine of its own. The constructor
 * builds the widgets, creates the engine and runs the first scan, then fills the two answer labels
 * from the chart the engine holds. Later changes of the minute window only repeat the scan and
 * refill the list. The scan and the report share that one engine, so the report must follow a
 * successful computation.
 */
#include "chart/UntBirthTime.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/UntFormStyle.h"

namespace chengyao {

// The engine is constructed with the text box and the canvas, so both are declared before it:
// members are built in declaration order and destroyed in reverse, and the two therefore exist for
// the engine's whole life.
struct TFrmBirthTime::ScratchEngine {
  explicit ScratchEngine(const std::string& program_dir) : engine(text, canvas, program_dir) {}
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine;
};

namespace {

// The text can be selected, and the label takes the focus, so the answer can be reached by Tab,
// read out under its accessible name and copied from the keyboard.
QLabel* Answer(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setFocusPolicy(Qt::StrongFocus);
  label->setAccessibleName(U(name));
  return label;
}

}  // namespace

TFrmBirthTime::TFrmBirthTime(const BirthRecord& birth, const DaylightSavingDecision& dst, std::string programDir,
                             QWidget* parent)
    : QDialog(parent), birth_(birth), dst_(dst), program_dir_(std::move(programDir)) {
  setWindowTitle(U(kBirthTimeCaption));
  setAccessibleName(U(kBirthTimeCaption));
  auto* dst_box = new QGroupBox(U("夏令时"), this);
  LabDst = Answer(dst_box, "夏令时");
  (new QVBoxLayout(dst_box))->addWidget(LabDst);
  auto* solar_box = new QGroupBox(U("真太阳时"), this);
  LabSolar = Answer(solar_box, "真太阳时");
  (new QVBoxLayout(solar_box))->addWidget(LabSolar);

  auto* changes_box = new QGroupBox(U("出生时间前后星盘的变化"), this);
  auto* window_label = new QLabel(U("前后分钟"), changes_box);
  SpnWindow = new QSpinBox(changes_box);
  // The arrows move by 5, but a typed value between the steps, such as 32, is accepted too.
  SpnWindow->setRange(5, 240);
  SpnWindow->setSingleStep(5);
  SpnWindow->setValue(30);
  // One scan when the number is complete, not one per digit typed.
  SpnWindow->setKeyboardTracking(false);
  SpnWindow->setAccessibleName(U("前后分钟"));
  // The spin box holds an inner line edit as a separate widget, which needs the name as well.
  if (auto* line = SpnWindow->findChild<QLineEdit*>()) line->setAccessibleName(U("前后分钟"));
  window_label->setBuddy(SpnWindow);
  LstChanges = new QTreeWidget(changes_box);
  LstChanges->setAccessibleName(U("星盘变化"));
  LstChanges->setColumnCount(4);
  LstChanges->setHeaderLabels({U("时刻"), U("相差"), U("项目"), U("变化")});
  LstChanges->setRootIsDecorated(false);
  LstChanges->setUniformRowHeights(true);
  LstChanges->setColumnWidth(0, 130);
  LstChanges->setColumnWidth(1, 60);
  LstChanges->setColumnWidth(2, 100);
  LstChanges->header()->setStretchLastSection(true);
  LstChanges->setMinimumSize(480, 220);
  auto* spin_row = new QHBoxLayout;
  spin_row->addWidget(window_label);
  spin_row->addWidget(SpnWindow);
  spin_row->addStretch(1);
  auto* changes_layout = new QVBoxLayout(changes_box);
  changes_layout->addLayout(spin_row);
  changes_layout->addWidget(LstChanges, 1);

  BtnClose = new QPushButton(U("关闭"), this);
  BtnClose->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BtnClose);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(dst_box);
  outer->addWidget(solar_box);
  outer->addWidget(changes_box, 1);
  outer->addLayout(buttons);
  SetTabChain({LabDst, LabSolar, SpnWindow, LstChanges, BtnClose});
  connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
  // Connected after setValue(30) above, so setting the start value does not call ListChanges while
  // scratch_ is still null.
  connect(SpnWindow, &QSpinBox::valueChanged, this, &TFrmBirthTime::SpnWindowChange);

  scratch_ = std::make_unique<ScratchEngine>(program_dir_);
  // A successful scan leaves the engine with the birth's own chart, which is
  // all the report reads; only a failed one needs the chart computed alone.
  if (ListChanges() || scratch_->engine.ComputeChart(birth_)) {
    ShowReport();
  } else {
    // Neither the scan nor the single chart worked, so there is nothing to report: the engine's
    // message takes the place of the first answer and LabSolar stays empty.
    LabDst->setText(U(scratch_->engine.ErrorMessage()));
  }
}

// Defined here because the unique_ptr can only delete ScratchEngine where the struct is complete;
// the header merely declares it.
TFrmBirthTime::~TFrmBirthTime() = default;

// Reads whatever chart the engine holds, so call it only after a scan or ComputeChart has
// succeeded.
void TFrmBirthTime::ShowReport() {
  const BirthTimeReport report = ReportBirthTime(scratch_->engine, dst_);
  LabDst->setText(U(DaylightSavingLine(report)));
  const std::array<std::string, 3> lines = SolarTimeLines(report);
  LabSolar->setText(U(lines[0] + "\n" + lines[1] + "\n" + lines[2]));
}

// The result is dropped on purpose: a failure already shows in the list, and the two answers
// depend on the birth, not on the window.
void TFrmBirthTime::SpnWindowChange() { ListChanges(); }

// Replaces the list's content in every case: with the error message, with one row per change, or
// with a single note when nothing changes. An empty result still counts as success.
bool TFrmBirthTime::ListChanges() {
  LstChanges->clear();
  Result<std::vector<SensitivityChange>> changes = ScanTimeSensitivity(scratch_->engine, birth_, SpnWindow->value());
  QList<QTreeWidgetItem*> rows;
  if (!changes) {
    LstChanges->addTopLevelItem(new QTreeWidgetItem(QStringList{U(changes.message())}));
    return false;
  }
  for (const SensitivityChange& c : *changes) {
    // The offset carries its sign, so 12 minutes later reads "+12分" and 12 minutes earlier "-12分".
    rows << new QTreeWidgetItem(QStringList{U(c.moment.ShortDateMinute()),
                                            QString::asprintf("%+d", c.offset_minutes) + U("分"),
                                            U(SensitiveItemName(c)),
                                            U(SensitivityValueName(c, c.before) + " → " +
                                              SensitivityValueName(c, c.after))});
  }
  if (rows.isEmpty()) rows << new QTreeWidgetItem(QStringList{U("这段时间内星盘没有变化")});
  LstChanges->addTopLevelItems(rows);
  return true;
}

}  // namespace chengyao
