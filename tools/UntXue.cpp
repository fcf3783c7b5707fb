/*
 * Shows a dialog that answers a blood group question from a mode and two choices out of four
 * groups. A mode button stores the mode and retitles the two group boxes; the test button passes
 * the mode and both choices to BloodTestAnswer and puts the result in the memo. Changing a choice
 * or the mode leaves the old answer standing until the button is pressed.
 */
#include "tools/UntXue.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/UntFormStyle.h"

namespace chengyao {
namespace {

const QColor kCream(255, 251, 240);
const QColor kOlive(128, 128, 0);

}  // namespace

// Builds a box of four radio buttons and hands their QButtonGroup back through `items`. The ids 0
// to 3 are the indexes into BloodGroupItems, and Chosen returns them. The button group belongs to
// the box and is deleted with it.
QGroupBox* TFrmXue::MakeGroup(QButtonGroup*& items) {
  auto* group = new QGroupBox(this);
  items = new QButtonGroup(group);
  auto* layout = new QVBoxLayout(group);
  layout->setSpacing(2);
  for (int t = 0; t < 4; ++t) {
    auto* item = new QRadioButton(U(BloodGroupItems[t]), group);
    items->addButton(item, t);
    layout->addWidget(item);
  }
  // With one item checked from the start, checkedId never returns its "none" value of -1.
  items->button(0)->setChecked(true);
  // Without this the box wouldn't paint the palette's Window colour.
  group->setAutoFillBackground(true);
  QPalette palette = group->palette();
  palette.setColor(QPalette::Window, kCream);
  palette.setColor(QPalette::WindowText, kOlive);
  group->setPalette(palette);
  return group;
}

TFrmXue::TFrmXue(QWidget* parent) : QDialog(parent) {
  setWindowTitle(U(kBloodTestCaption));
  setFont(SongFont(12));

  QRadioButton** modes[3] = {&Rdoxing, &Rdoisxue, &Rdodown};
  auto* mode_row = new QHBoxLayout;
  // The index is cast to BloodTestMode, so the order of `modes` must follow the enumerators'
  // values.
  for (int m = 0; m < 3; ++m) {
    const BloodModeTexts& texts = ModeTexts(static_cast<BloodTestMode>(m));
    auto* button = new QRadioButton(U(texts.caption), this);
    button->setToolTip(U(texts.hint));
    button->setAccessibleDescription(U(texts.hint));
    SetTextColor(button, Qt::red);
    mode_row->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, m] { ModeClick(static_cast<BloodTestMode>(m)); });
    *modes[m] = button;
  }
  Rdoxing->setChecked(true);

  Rgroupone = MakeGroup(one);
  Rgrouptow = MakeGroup(tow);
  Memo1 = new QTextEdit(this);
  Memo1->setReadOnly(false);
  Memo1->setAcceptRichText(false);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setAccessibleName(U("答案"));
  Memo1->setTabChangesFocus(true);
  SetTextColor(Memo1, Qt::blue);
  Btnis = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), U("检测"), this);
  Btnis->setDefault(true);

  auto* groups = new QHBoxLayout;
  groups->addWidget(Rgroupone);
  groups->addWidget(Rgrouptow);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(mode_row);
  outer->addLayout(groups);
  outer->addWidget(Memo1, 1);
  outer->addWidget(Btnis, 0, Qt::AlignHCenter);
  connect(Btnis, &QPushButton::clicked, this, &TFrmXue::BtnisClick);
  // setChecked doesn't emit `clicked`, so the first mode is applied by hand, after both boxes
  // exist to take their titles.
  ModeClick(BloodTestMode::kPersonality);
  resize(212, 246);
  // At least 212 × 246, larger where the contents need it: a hint of 300 × 200 gives 300 × 246.
  setFixedSize(sizeHint().expandedTo(QSize(212, 246)));
}

void TFrmXue::ModeClick(BloodTestMode mode) {
  mode_ = mode;
  const auto [first, second] = GroupCaptions(mode);
  Rgroupone->setTitle(U(first));
  Rgrouptow->setTitle(U(second));
  Rgroupone->setAccessibleName(U(first));
  Rgrouptow->setAccessibleName(U(second));
}

int TFrmXue::Chosen(const QButtonGroup* group) const { return group->checkedId(); }

// Replaces the whole memo, including anything the user typed there.
void TFrmXue::BtnisClick() { Memo1->setPlainText(U(BloodTestAnswer(mode_, Chosen(one), Chosen(tow)))); }

}  // namespace chengyao
