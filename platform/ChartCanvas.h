// The picture the chart engine draws on. The engine draws only through this
// interface; the desktop program supplies one over QPainter, tests a
// recording one.
//
// Coordinates are integer pixels, y growing downward. Colours are one
// integer blue × 65536 + green × 256 + red. Font sizes are points at 96 dpi.
#pragma once

#include <cstdint>
#include <string>

namespace chengyao {

class ChartCanvas {
 public:
  virtual ~ChartCanvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void SetBrushColor(std::uint32_t color) = 0;
  virtual void SetPenColor(std::uint32_t color) = 0;
  virtual void SetFontName(const std::string& name) = 0;  // "宋体" or "Wingdings"
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontColor(std::uint32_t color) = 0;

  // Filled with the brush and outlined with the pen, in the box
  // (left, top)-(right, bottom), right and bottom exclusive.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current point towards (x, y) without its last pixel;
  // (x, y) becomes the current point.
  virtual void LineTo(int x, int y) = 0;
  // Text (UTF-8) with its top-left corner at (x, y), on a cell filled with
  // the brush colour.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
};

}  // namespace chengyao
