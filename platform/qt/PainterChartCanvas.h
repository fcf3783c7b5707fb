// The chart's drawing over a QPainter, on any paint device: the raster
// picture (QtChartCanvas) and the SVG and PDF charts (VectorChart) share
// it, so every output has the same lines, text cells and glyphs at the same
// coordinates.
//
// Fonts: "宋体" is the best installed Song/Ming CJK face (AR PL UMing,
// Noto Serif CJK SC, …, else any CJK face); "Wingdings" draws its zodiac
// characters 0x5E…0x69 as the Unicode signs ♈…♓ from a face that has
// them. Sizes are points at 96 dpi (9 points = 12 pixels), measured with the
// font alone, so a drawing lays out the same whatever the device.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <memory>

#include "platform/ChartCanvas.h"

namespace chengyao {

class PainterChartCanvas : public ChartCanvas {
 public:
  PainterChartCanvas(int width, int height);
  ~PainterChartCanvas() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetBrushColor(std::uint32_t color) override;
  void SetPenColor(std::uint32_t color) override;
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override;
  void SetFontColor(std::uint32_t color) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  // Text painted as filled glyph outlines: an SVG then looks the same in
  // every viewer, with or without the CJK face installed.
  void SetTextAsOutlines(bool on) { text_as_outlines_ = on; }

  static QColor ToQColor(std::uint32_t bgr);
  // The family that stands for a font name of the chart ("宋体", "Wingdings").
  static QString FamilyFor(const std::string& name);

 protected:
  // The painter of the device drawn on, open for the call.
  virtual QPainter& Painter() = 0;
  // Every call is also passed on to `journal` (nullptr: none).
  void SetJournal(ChartCanvas* journal) { journal_ = journal; }

 private:
  void UpdateFont();
  QString Displayed(const std::string& text) const;

  int width_;
  int height_;
  ChartCanvas* journal_ = nullptr;
  bool text_as_outlines_ = false;
  QColor pen_{Qt::black};
  QColor brush_{Qt::white};
  QColor font_color_{Qt::black};
  std::string font_name_ = "宋体";
  int font_points_ = 9;
  QFont font_;
  std::unique_ptr<QFontMetrics> metrics_;
  QPoint current_;
};

// A PainterChartCanvas on a painter the caller opened (and closes), for
// drawing a chart onto a page or an SVG.
class DeviceChartCanvas final : public PainterChartCanvas {
 public:
  DeviceChartCanvas(QPainter& painter, int width, int height)
      : PainterChartCanvas(width, height), painter_(painter) {}

 protected:
  QPainter& Painter() override { return painter_; }

 private:
  QPainter& painter_;
};

}  // namespace chengyao
