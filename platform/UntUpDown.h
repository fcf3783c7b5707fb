// An up-down beside a field: two small arrow buttons holding a position in
// a range (no wrap). Each click moves it by one and reports it; the field it
// is attached to steps it with the Up and Down keys, so the buttons need no
// focus of their own.
//
//   auto* spin = new UpDown(0, 150, "年份", this);
//   spin->AttachTo(EdtYear);
//   connect(spin, &UpDown::clicked, this, [this] { UdYearClick(); });
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace chengyao {

class UpDown : public QWidget {
  Q_OBJECT

 public:
  // `what` names the value for the buttons' accessible names ("年份加一").
  UpDown(int minimum, int maximum, const QString& what, QWidget* parent = nullptr);

  int position() const { return position_; }
  void SetPosition(int position);  // clamped to the range; no signal
  QToolButton* up_button() const { return up_; }
  QToolButton* down_button() const { return down_; }
  // Up and Down in `field` click the buttons.
  void AttachTo(QLineEdit* field);

 signals:
  void clicked();  // after a step (also at a limit, where the position stays)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(int delta);
  int minimum_, maximum_;
  int position_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace chengyao
