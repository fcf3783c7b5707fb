// The chart picture over Qt: a PainterChartCanvas that paints on a QImage,
// with no display needed (QGuiApplication on the offscreen platform
// serves). It keeps the drawing of the chart on show as a journal, so the
// same chart can also be written as SVG or PDF.
#pragma once

#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/DrawingJournal.h"
#include "platform/ImageFile.h"
#include "platform/qt/PainterChartCanvas.h"

namespace chengyao {

class QtChartCanvas final : public PainterChartCanvas {
 public:
  // device_pixel_ratio > 1 paints a sharper picture of the same logical
  // size for a high-density screen (image() then has the ratio set).
  explicit QtChartCanvas(int width = 665, int height = 568, double device_pixel_ratio = 1.0);

  // The picture so far (painting pauses until the next drawing call).
  const QImage& image() const;
  RgbImage Snapshot() const;
  // The drawing of the picture on show, for painting it again elsewhere.
  const DrawingJournal& drawing() const { return journal_; }
  // Writes .bmp, .jpg/.jpeg (our writers), .png (Qt), or the drawing as
  // .svg or .pdf, by the extension.
  Status Save(const std::string& path) const;

 protected:
  // One painter serves a whole drawing; opening one per call was most of
  // the cost of a chart.
  QPainter& Painter() override;

 private:
  void FinishPainting() const;

  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  DrawingJournal journal_;
};

}  // namespace chengyao
