/*
 * Paints one image at its logical size and keeps the tooltip in step with the mouse. A move stores
 * the new text as the widget's tooltip; if a tip is visible, it is hidden and a one-shot timer
 * brings up the text stored by then.
 */
#include "app/UntChartPicture.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace chengyao {
namespace {

bool IsNoHint(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

ChartPictureView::ChartPictureView(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt sends move events only while a button is held.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  reshow_.setSingleShot(true);
  reshow_.setInterval(kHintReshowMs);
  connect(&reshow_, &QTimer::timeout, this, &ChartPictureView::ShowHintNow);
}

void ChartPictureView::SetImage(const QImage& image) {
  image_ = image;
  // sizeHint reads image_, so the image must be assigned first.
  setFixedSize(sizeHint());
  update();
}

QSize ChartPictureView::sizeHint() const {
  if (image_.isNull()) return QSize(665, 568);
  // An image of 1330 × 1136 pixels at ratio 2 gives 665 × 568.
  return (QSizeF(image_.size()) / image_.devicePixelRatio()).toSize();
}

void ChartPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image_);
}

void ChartPictureView::mouseMoveEvent(QMouseEvent* event) {
  if (!hint_source_) return;
  QPoint at = event->position().toPoint();
  QString text = hint_source_(at.x(), at.y());
  if (text == toolTip()) return;
  setToolTip(text);
  if (QToolTip::isVisible()) {
    QToolTip::hideText();
    if (!IsNoHint(text)) reshow_.start();
  }
}

void ChartPictureView::ShowHintNow() {
  // The mouse may have left or the text turned blank during the wait.
  if (!underMouse() || IsNoHint(toolTip())) return;
  QToolTip::showText(QCursor::pos(), toolTip(), this);
}

bool ChartPictureView::event(QEvent* event) {
  // A blank hint shows nothing rather than an empty tip.
  if (event->type() == QEvent::ToolTip && IsNoHint(toolTip())) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QWidget::event(event);
}

}  // namespace chengyao
