/*
 * Gives dialogs a common look: fonts, colours, list contents and tab order. The colour helpers
 * change a copy of the widget's palette and set it back, so the roles they do not name keep their
 * colours.
 */
#include "platform/UntFormStyle.h"

#include <QComboBox>
#include <QPalette>
#include <QWidget>

#include "platform/qt/QtChartCanvas.h"

namespace chengyao {

QFont SongFont(int pixels, bool bold) {
  QFont font(QtChartCanvas::FamilyFor("宋体"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont SongPointFont(int points, bool bold) {
  QFont font(QtChartCanvas::FamilyFor("宋体"));
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

void SetTextColor(QWidget* widget, const QColor& text) {
  QPalette palette = widget->palette();
  // Labels, entry fields and buttons draw their text with different roles, so all three are set.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, text);
  }
  widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& background) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  // Without this a child widget does not paint its Window colour.
  widget->setAutoFillBackground(true);
  widget->setPalette(palette);
}

QColor FromBgr(std::uint32_t bgr) { return QtChartCanvas::ToQColor(bgr); }

void FillList(QComboBox* list, const std::vector<std::string>& texts, int visible) {
  // Cleared first, so a second call replaces the items.
  list->clear();
  for (const std::string& text : texts) list->addItem(U(text));
  list->setMaxVisibleItems(visible);
}

}  // namespace chengyao

namespace chengyao {

void SetTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    // Qt links widgets in pairs; the first has no predecessor.
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace chengyao
