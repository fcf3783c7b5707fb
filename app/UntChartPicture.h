// The chart picture on the chart page (Imgzhanxing): shows the picture the
// engine drew, at the screen's pixel density, and keeps its hint text in
// step with the mouse. While a hint is on show and the text under the mouse
// changes, the hint is hidden and shown again with the new text after
// kHintReshowMs, as the application's hint hook does for every hint.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace chengyao {

inline constexpr int kHintReshowMs = 250;

class ChartPictureView : public QWidget {
  Q_OBJECT

 public:
  explicit ChartPictureView(QWidget* parent = nullptr);

  // The picture on show; its device pixel ratio decides its sharpness, its
  // logical size stays that of the chart (665 × 568).
  void SetImage(const QImage& image);
  const QImage& image() const { return image_; }
  QSize sizeHint() const override;

  // The hint text for a point of the picture; " " or "" for none.
  void SetHintSource(std::function<QString(int x, int y)> source) { hint_source_ = std::move(source); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowHintNow();
  QImage image_;
  std::function<QString(int, int)> hint_source_;
  QTimer reshow_;
};

}  // namespace chengyao
