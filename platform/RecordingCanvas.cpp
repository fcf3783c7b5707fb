/*
 * Implements a canvas that logs drawing calls instead of painting. The setters change the current
 * pen, brush and font, and each drawing call stores a copy of that state with its coordinates.
 * Text is measured by fixed arithmetic, so results are the same on every machine.
 */
#include "platform/RecordingCanvas.h"

namespace chengyao {

// Copies the drawing state at the moment of the call, so a later colour or font change doesn't
// alter operations already recorded.
RecordingCanvas::Operation RecordingCanvas::Make(const std::string& kind, int x1, int y1, int x2,
                                                 int y2) const {
  Operation op;
  op.kind = kind;
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.pen = pen_;
  op.brush = brush_;
  op.font_color = font_color_;
  op.font_name = font_name_;
  op.font_size = font_size_;
  return op;
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  operations_.push_back(Make("Rectangle", left, top, right, bottom));
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  operations_.push_back(Make("Ellipse", left, top, right, bottom));
}

void RecordingCanvas::MoveTo(int x, int y) {
  operations_.push_back(Make("MoveTo", x, y));
  x_ = x;
  y_ = y;
}

void RecordingCanvas::LineTo(int x, int y) {
  Operation op = Make("LineTo", x, y);
  // The start must be read before x_ and y_ move. After MoveTo(10, 10), LineTo(50, 10) and
  // LineTo(50, 40), the second line starts at (50, 10).
  op.from_x = x_;
  op.from_y = y_;
  operations_.push_back(op);
  x_ = x;
  y_ = y;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) {
  Operation op = Make("TextOut", x, y);
  op.text = text;
  operations_.push_back(op);
}

// Adding 36, half the divisor, rounds to nearest: 11 points give 1092 / 72 = 15.
int RecordingCanvas::PixelSize() const { return (font_size_ * 96 + 36) / 72; }

int RecordingCanvas::TextWidth(const std::string& text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte tells the sequence length, so a multi-byte character is counted once. At 9
    // points "A星" is 6 + 12 = 18 wide.
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    width += len == 1 ? PixelSize() / 2 : PixelSize();
    i += static_cast<std::size_t>(len);
  }
  return width;
}

int RecordingCanvas::TextHeight(const std::string&) { return PixelSize(); }

std::vector<RecordingCanvas::Operation> RecordingCanvas::Only(const std::string& kind) const {
  std::vector<Operation> out;
  for (const auto& op : operations_) {
    if (op.kind == kind) out.push_back(op);
  }
  return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> out;
  for (const auto& op : operations_) {
    if (op.kind == "TextOut") out.push_back(op.text);
  }
  return out;
}

}  // namespace chengyao
