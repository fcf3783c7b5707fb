/*
 * Replays a recorded chart on a QPainter, and builds SVG and PDF files from that. Each file writer
 * gives WriteThroughTemporary a callback that opens its device on the temporary path, paints with
 * PaintChartDrawing and reports whether the painter ended well. Only then is the file renamed to
 * its final name.
 */
#include "platform/qt/VectorChart.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "platform/FileIo.h"
#include "platform/qt/PainterChartCanvas.h"

namespace chengyao {
namespace {

constexpr double kChartDpi = 96;

// Writes through `paint` into path + ".tmp", then renames; `paint` returns
// false when the painter could not write.
template <class Paint>
Status WriteThroughTemporary(const std::string& path, Paint paint) {
  // The temporary file lies beside the target, so the rename stays within one folder.
  const std::string temporary = path + ".tmp";
  if (!paint(QString::fromStdString(temporary))) {
    (void)SystemFileIo().RemoveFile(temporary);
    return Status::Error("保存图片“" + path + "”失败");
  }
  return SystemFileIo().Rename(temporary, path);
}

}  // namespace

void PaintChartDrawing(const DrawingJournal& drawing, QPainter& painter, const QRectF& target,
                       bool text_as_outlines) {
  const double w = drawing.Width(), h = drawing.Height();
  // The smaller ratio makes both sides fit, and the rest is split into equal margins: 665 × 568
  // into 1330 × 852 gives min(2, 1.5) = 1.5, a width of 997.5 and 166.25 free on the left.
  const double scale = std::min(target.width() / w, target.height() / h);
  painter.save();
  painter.translate(target.left() + (target.width() - w * scale) / 2, target.top() + (target.height() - h * scale) / 2);
  painter.scale(scale, scale);
  // Set after the scaling, so the clip is in the drawing's own units; it keeps strokes past the
  // picture's edge off the rest of the page.
  painter.setClipRect(QRectF(0, 0, w, h));
  DeviceChartCanvas canvas(painter, drawing.Width(), drawing.Height());
  canvas.SetTextAsOutlines(text_as_outlines);
  drawing.Replay(canvas);
  painter.restore();
}

Status WriteChartSvg(const DrawingJournal& drawing, const std::string& path) {
  return WriteThroughTemporary(path, [&drawing](const QString& file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(drawing.Width(), drawing.Height()));
    svg.setViewBox(QRect(0, 0, drawing.Width(), drawing.Height()));
    svg.setResolution(static_cast<int>(kChartDpi));
    svg.setTitle(QStringLiteral("星盘"));
    // Declared after the device, so that it is destroyed before the device it paints on.
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    PaintChartDrawing(drawing, painter, QRectF(0, 0, drawing.Width(), drawing.Height()), true);
    return painter.end();
  });
}

Status WriteChartPdf(const DrawingJournal& drawing, const std::string& path) {
  return WriteThroughTemporary(path, [&drawing](const QString& file) {
    QPdfWriter pdf(file);
    pdf.setTitle(QStringLiteral("星盘"));
    pdf.setCreator(QStringLiteral("澄曜天文占星"));
    // Makes one painter unit 1/96 inch, so a pixel of the drawing is one unit on the page. At
    // QPdfWriter's default of 1200 dpi the chart would shrink into a corner.
    pdf.setResolution(static_cast<int>(kChartDpi));
    const QSizeF points(drawing.Width() * 72 / kChartDpi, drawing.Height() * 72 / kChartDpi);
    // ExactMatch keeps Qt from replacing the size with a standard one close to it.
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    PaintChartDrawing(drawing, painter, QRectF(0, 0, drawing.Width(), drawing.Height()));
    return painter.end();
  });
}

}  // namespace chengyao
