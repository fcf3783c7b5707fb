// A ChartCanvas that draws nothing and records every operation with its
// coordinates, colours and font, so that geometry and texts of the chart
// can be checked exactly, independent of installed fonts.
//
// Text metrics are fixed: the pixel size is points × 96 / 72 rounded; a
// character outside ASCII is that many pixels wide, an ASCII character
// half as wide; the height is the pixel size.
//
//   RecordingCanvas canvas(665, 568);
//   ... draw ...
//   for (const auto& op : canvas.operations()) if (op.kind == "TextOut") ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ChartCanvas.h"

namespace chengyao {

class RecordingCanvas final : public ChartCanvas {
 public:
  struct Operation {
    std::string kind;        // "Rectangle", "Ellipse", "MoveTo", "LineTo", "TextOut"
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box corners, or the point in x1, y1
    std::string text;        // TextOut only
    std::uint32_t pen = 0, brush = 0, font_color = 0;
    std::string font_name;
    int font_size = 0;
    int from_x = 0, from_y = 0;  // LineTo: the current point before the line
  };

  RecordingCanvas(int width = 665, int height = 568) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetBrushColor(std::uint32_t color) override { brush_ = color; }
  void SetPenColor(std::uint32_t color) override { pen_ = color; }
  void SetFontName(const std::string& name) override { font_name_ = name; }
  void SetFontSize(int points) override { font_size_ = points; }
  void SetFontColor(std::uint32_t color) override { font_color_ = color; }
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  const std::vector<Operation>& operations() const { return operations_; }
  // Only the operations of one kind, in order.
  std::vector<Operation> Only(const std::string& kind) const;
  // Every text drawn, in order.
  std::vector<std::string> Texts() const;
  void ClearOperations() { operations_.clear(); }

 private:
  Operation Make(const std::string& kind, int x1, int y1, int x2 = 0, int y2 = 0) const;
  int PixelSize() const;

  int width_, height_;
  std::uint32_t pen_ = 0, brush_ = 0xFFFFFF, font_color_ = 0;
  std::string font_name_ = "宋体";
  int font_size_ = 9;
  int x_ = 0, y_ = 0;
  std::vector<Operation> operations_;
};

}  // namespace chengyao
