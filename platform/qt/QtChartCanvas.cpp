/*
 * Paints the chart on an in-memory image and holds a journal of the same drawing, so Save writes
 * raster formats from the pixels and SVG or PDF from the journal. One painter opens at the first
 * drawing call and stays open; the pixels are read through image(), which closes it first.
 */
#include "platform/qt/QtChartCanvas.h"

#include <QByteArray>

#include "platform/FileIo.h"
#include "platform/qt/PngWriter.h"
#include "platform/qt/VectorChart.h"

namespace chengyao {

// Adding 0.5 before the cast rounds to the nearest pixel: 665 at ratio 1.5 is 997.5 and becomes
// 998. The journal keeps the logical size.
QtChartCanvas::QtChartCanvas(int width, int height, double device_pixel_ratio)
    : PainterChartCanvas(width, height),
      image_(static_cast<int>(width * device_pixel_ratio + 0.5),
             static_cast<int>(height * device_pixel_ratio + 0.5), QImage::Format_RGB32),
      journal_(width, height) {
  image_.setDevicePixelRatio(device_pixel_ratio);
  image_.fill(Qt::white);
  SetJournal(&journal_);
}

QPainter& QtChartCanvas::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::TextAntialiasing);
  }
  return *painter_;
}

// Destroying the painter ends its work on the image. The next Painter() call opens a new one, with
// default pen, brush and clip.
void QtChartCanvas::FinishPainting() const { painter_.reset(); }

const QImage& QtChartCanvas::image() const {
  FinishPainting();
  return image_;
}

RgbImage QtChartCanvas::Snapshot() const {
  QImage rgb = image().convertToFormat(QImage::Format_RGB888);
  RgbImage out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    // Copied row by row because QImage pads its rows to four bytes: 665 pixels take 1995 bytes in
    // a row of 1996.
    std::copy_n(rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 3, out.Row(y));
  }
  return out;
}

Status QtChartCanvas::Save(const std::string& path) const {
  const std::string ext = LowerExtension(path);
  if (ext == ".bmp") return WriteBmp(SystemFileIo(), path, Snapshot());
  if (ext == ".jpg" || ext == ".jpeg") return WriteJpeg(SystemFileIo(), path, Snapshot());
  if (ext == ".svg") return WriteChartSvg(journal_, path);
  if (ext == ".pdf") return WriteChartPdf(journal_, path);
  if (ext == ".png") {
    // Encoded in memory and written like the other formats, so that a
    // failure leaves no temporary file behind.
    const QByteArray bytes = EncodePng(image());
    return WriteFileAtomically(SystemFileIo(), path,
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return Status::Error("不支持的图片格式：" + path + "（请用 .bmp、.jpg、.png、.svg 或 .pdf）");
}

}  // namespace chengyao
