/*
 * A pair of small arrow buttons that steps a number within fixed limits. Buttons and the arrow
 * keys of an attached field both go through Step, which moves the position and then emits clicked.
 */
#include "platform/UntUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace chengyao {

UpDown::UpDown(int minimum, int maximum, const QString& what, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), position_(minimum),
      up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const struct {
    QToolButton* button;
    Qt::ArrowType arrow;
    QString name;
    int delta;
  } buttons[] = {{up_, Qt::UpArrow, what + QString::fromUtf8("加一"), 1},
                 {down_, Qt::DownArrow, what + QString::fromUtf8("减一"), -1}};
  for (const auto& b : buttons) {
    b.button->setArrowType(b.arrow);
    b.button->setAutoRepeat(true);
    b.button->setAccessibleName(b.name);
    b.button->setToolTip(b.name);
    b.button->setFixedSize(16, 11);
    // A click leaves the keyboard focus in the field being edited.
    b.button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b.button);
    // The step is captured by value, as the array ends with the constructor.
    connect(b.button, &QToolButton::clicked, this, [this, d = b.delta] { Step(d); });
  }
  setAccessibleName(what);
}

// Needs minimum_ <= maximum_, as std::clamp does. Emits nothing, so code can set the position
// without triggering listeners.
void UpDown::SetPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

void UpDown::Step(int delta) {
  SetPosition(position_ + delta);
  // Emitted at a limit too, where the position has not changed.
  emit clicked();
}

void UpDown::AttachTo(QLineEdit* field) { field->installEventFilter(this); }

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? 1 : -1);
      // Handled here, so the key does not reach the field.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace chengyao
