// What a canvas was asked to draw since it was last covered whole, kept so
// that the same drawing can be painted again on another canvas (the chart as
// SVG or PDF after it was drawn as a picture).
//
// A rectangle over the whole canvas hides everything drawn before it (the
// chart engine starts every drawing with one), so the journal forgets what
// came before and holds one chart however many were drawn.
//
//   DrawingJournal journal(665, 568);
//   ... the engine draws on a canvas that forwards to `journal` ...
//   journal.Replay(svg_canvas);
#pragma once

#include <vector>

#include "platform/RecordingCanvas.h"

namespace chengyao {

class DrawingJournal final : public ChartCanvas {
 public:
  DrawingJournal(int width, int height) : recording_(width, height) {}

  int Width() const override { return recording_.Width(); }
  int Height() const override { return recording_.Height(); }
  void SetBrushColor(std::uint32_t color) override { recording_.SetBrushColor(color); }
  void SetPenColor(std::uint32_t color) override { recording_.SetPenColor(color); }
  void SetFontName(const std::string& name) override { recording_.SetFontName(name); }
  void SetFontSize(int points) override { recording_.SetFontSize(points); }
  void SetFontColor(std::uint32_t color) override { recording_.SetFontColor(color); }
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override { recording_.Ellipse(left, top, right, bottom); }
  void MoveTo(int x, int y) override { recording_.MoveTo(x, y); }
  void LineTo(int x, int y) override { recording_.LineTo(x, y); }
  void TextOut(int x, int y, const std::string& text) override { recording_.TextOut(x, y, text); }
  // Measuring belongs to the canvas that lays the drawing out.
  int TextWidth(const std::string& text) override { return recording_.TextWidth(text); }
  int TextHeight(const std::string& text) override { return recording_.TextHeight(text); }

  const std::vector<RecordingCanvas::Operation>& operations() const { return recording_.operations(); }
  // Draws the kept operations on `target` in order, each with the pen,
  // brush and font it was drawn with.
  void Replay(ChartCanvas& target) const;

 private:
  RecordingCanvas recording_;
};

}  // namespace chengyao
