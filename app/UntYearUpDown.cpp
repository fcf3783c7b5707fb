/*
 * Stacks two arrow buttons whose clicks go through Step(), which moves the clamped position and
 * then emits clicked(). SetPosition() emits nothing, so a caller can set the position without
 * hearing back.
 */
#include "app/UntYearUpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/BirthPanel.h"

namespace chengyao {

YearUpDown::YearUpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (auto [button, arrow, name, delta] : {std::tuple{up_, Qt::UpArrow, "年份加一", 1},
                                            std::tuple{down_, Qt::DownArrow, "年份减一", -1}}) {
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setAccessibleName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(name));
    button->setFixedSize(16, 11);
    button->setFocusPolicy(Qt::NoFocus);  // the year field takes Up and Down
    layout->addWidget(button);
    // The init-capture copies delta, which ends with its loop iteration while the connection lives
    // on.
    connect(button, &QToolButton::clicked, this, [this, d = delta] { Step(d); });
  }
}

void YearUpDown::SetPosition(int position) {
  position_ = std::clamp(position, kYearPositionMin, kYearPositionMax);
}

void YearUpDown::Step(int delta) {
  // A step past a limit is clamped back to it, and clicked() still goes out.
  SetPosition(position_ + delta);
  emit clicked();
}

}  // namespace chengyao
