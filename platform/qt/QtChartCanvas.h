// The chart picture over Qt: a ChartCanvas that paints on a QImage with
// QPainter, with no display needed (QGuiApplication on the offscreen
// platform serves).
//
// Fonts: "宋体" is the best installed Song/Ming CJK face (AR PL UMing,
// Noto Serif CJK SC, …, else any CJK face); "Wingdings" draws its zodiac
// characters 0x5E…0x69 as the Unicode signs ♈…♓ from a face that has
// them. Sizes are points at 96 dpi (9 points = 12 pixels).
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <memory>
#include <QPoint>
#include <QString>

#include "platform/ChartCanvas.h"
#include "platform/ImageFile.h"

namespace chengyao {

class QtChartCanvas final : public ChartCanvas {
 public:
  // device_pixel_ratio > 1 paints a sharper picture of the same logical
  // size for a high-density screen (image() then has the ratio set).
  explicit QtChartCanvas(int width = 665, int height = 568, double device_pixel_ratio = 1.0);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetBrushColor(std::uint32_t color) override { brush_ = ToQColor(color); }
  void SetPenColor(std::uint32_t color) override { pen_ = ToQColor(color); }
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override;
  void SetFontColor(std::uint32_t color) override { font_color_ = ToQColor(color); }
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override { current_ = QPoint(x, y); }
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  // The picture so far (painting pauses until the next drawing call).
  const QImage& image() const;
  RgbImage Snapshot() const;
  // Writes .bmp, .jpg/.jpeg (our writers) or .png (Qt) by the extension.
  Status Save(const std::string& path) const;

  static QColor ToQColor(std::uint32_t bgr);
  // The family that stands for a font name of the chart ("宋体", "Wingdings").
  static QString FamilyFor(const std::string& name);

 private:
  const QFont& CurrentFont() const { return font_; }
  void UpdateFont();
  QString Displayed(const std::string& text) const;
  // One painter serves a whole drawing; opening one per call was most of
  // the cost of a chart.
  QPainter& Painter();
  void FinishPainting() const;

  int width_;
  int height_;
  QImage image_;
  mutable std::unique_ptr<QPainter> painter_;
  QColor pen_{Qt::black};
  QColor brush_{Qt::white};
  QColor font_color_{Qt::black};
  std::string font_name_ = "宋体";
  int font_points_ = 9;
  QFont font_;
  std::unique_ptr<QFontMetrics> metrics_;
  QPoint current_;
};

}  // namespace chengyao
