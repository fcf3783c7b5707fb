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
#include <QImage>
#include <QPoint>
#include <QString>

#include "platform/chart_canvas.h"
#include "platform/image_file.h"

namespace chengyao {

class QtChartCanvas final : public ChartCanvas {
 public:
  explicit QtChartCanvas(int width = 665, int height = 568);

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void SetBrushColor(std::uint32_t color) override { brush_ = ToQColor(color); }
  void SetPenColor(std::uint32_t color) override { pen_ = ToQColor(color); }
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override { font_points_ = points; }
  void SetFontColor(std::uint32_t color) override { font_color_ = ToQColor(color); }
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override { current_ = QPoint(x, y); }
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  const QImage& image() const { return image_; }
  RgbImage Snapshot() const;
  // Writes .bmp, .jpg/.jpeg (our writers) or .png (Qt) by the extension.
  Status Save(const std::string& path) const;

  static QColor ToQColor(std::uint32_t bgr);
  // The family that stands for a font name of the chart ("宋体", "Wingdings").
  static QString FamilyFor(const std::string& name);

 private:
  QFont CurrentFont() const;
  QString Displayed(const std::string& text) const;

  QImage image_;
  QColor pen_{Qt::black};
  QColor brush_{Qt::white};
  QColor font_color_{Qt::black};
  std::string font_name_ = "宋体";
  int font_points_ = 9;
  QPoint current_;
};

}  // namespace chengyao
