// UpDyear: the up-down beside the year field. It keeps its own position
// (-849..2100, no wrap), which typing in the field does not move; each
// click moves it by one and reports the year it shows (no year 0).
#pragma once

#include <QWidget>

class QToolButton;

namespace chengyao {

class YearUpDown : public QWidget {
  Q_OBJECT

 public:
  explicit YearUpDown(QWidget* parent = nullptr);

  int position() const { return position_; }
  void SetPosition(int position);
  QToolButton* up_button() const { return up_; }
  QToolButton* down_button() const { return down_; }

 signals:
  void clicked();  // after the position moved (or stayed at a limit)

 private:
  void Step(int delta);
  int position_ = 2000;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace chengyao
