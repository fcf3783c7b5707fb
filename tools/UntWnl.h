// TFrmWnl: the perpetual calendar "澄曜万年历", a tool beside the main window:
// modeless, always on top, not resizable, at most one at a time (see
// ShowPerpetualCalendar). The month grid is drawn by PerpetualCalendar on
// the window's canvas; the chosen day's cell is marked by Shape1, painted
// over the picture in mask mode.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/UserDialogs.h"
#include "tools/PerpetualCalendar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace chengyao {

class QtChartCanvas;
class UpDown;

// Img1: shows the canvas with the chosen-day marker; reports left clicks
// and arrow keys.
class CalendarPicture : public QWidget {
 public:
  CalendarPicture(const QtChartCanvas& canvas, QWidget* parent);
  void SetMarker(const QRect& cell) {
    marker_ = cell;
    update();
  }
  const QRect& marker() const { return marker_; }
  // The picture with the marker, as shown.
  QImage Shown() const;

  std::function<void(int x, int y)> on_left_click;
  std::function<void(int days)> on_arrow;
  // The tooltip for a point of the picture; empty for none.
  std::function<QString(int x, int y)> tooltipAt;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  const QtChartCanvas& canvas_;
  QRect marker_;
};

// A modeless dialog, so that screen readers announce it as a window of its
// own and Esc closes it.
class TFrmWnl : public QDialog {
  Q_OBJECT

 public:
  // `ui` must outlive the window. The window deletes itself when closed.
  explicit TFrmWnl(UserDialogs& ui, QWidget* parent = nullptr);
  ~TFrmWnl() override;

  void UdYearClick();
  void EdtYearKeyPress();  // Enter
  void ListChange();       // cbomChange … cbominChange, chkjqClick
  void BitBtn2Click();     // previous month
  void BitBtn1Click();     // next month
  void sbtnnowClick();
  void Img1MouseDown(int x, int y);

  const PerpetualCalendar& calendar() const { return *calendar_; }
  // The notes of each day (the transit events of the chart on show): a mark
  // in the day's cell and the lines in its tooltip. Redraws the month.
  void SetNotesProvider(PerpetualCalendar::NotesProvider provider);

  QLabel* labxiao = nullptr;          // the animal of the year
  QLabel* labtitle = nullptr;         // "2024年2月"
  QToolButton* BitBtn2 = nullptr;     // [上一月]
  QToolButton* BitBtn1 = nullptr;     // [下一月]
  QToolButton* sbtnnow = nullptr;     // [当前时间]
  CalendarPicture* Img1 = nullptr;    // [月历]
  QLineEdit* EdtYear = nullptr;       // [年]
  UpDown* UdYear = nullptr;
  QComboBox* cbom = nullptr;          // [月]
  QComboBox* cbod = nullptr;          // [日]
  QComboBox* cbos = nullptr;          // [时]
  QComboBox* cbomin = nullptr;        // [分]
  QPlainTextEdit* memjie1 = nullptr;  // [本月节]
  QPlainTextEdit* memjie2 = nullptr;  // [本月气]
  QCheckBox* chkjq = nullptr;         // "节气换月"
  QPlainTextEdit* memgz = nullptr;    // [四柱]

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Build();
  void ReadControls();
  void ShowControls();
  // Runs an event of the calendar between reading and showing the controls.
  void Run(const std::function<void(PerpetualCalendar&)>& event);

  std::unique_ptr<QtChartCanvas> canvas_;
  std::unique_ptr<PerpetualCalendar> calendar_;
  bool shown_once_ = false;
};

// The one calendar window: creates it on the first call and shows it again
// while it exists (the reference is cleared when it closes).
TFrmWnl* ShowPerpetualCalendar(QPointer<TFrmWnl>& window, UserDialogs& ui, QWidget* owner);

}  // namespace chengyao
