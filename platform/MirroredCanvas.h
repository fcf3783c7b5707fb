// A ChartCanvas that draws every call on two canvases: the picture that
// files, the clipboard and the printer take, and a sharper copy for a
// high-density screen. Sizes and text metrics are the first canvas's, so
// the drawing is laid out once, for the file picture.
//
//   QtChartCanvas file(665, 568), screen(665, 568, 2.0);
//   MirroredCanvas both(file, &screen);   // nullptr: draws on `file` only
#pragma once

#include "platform/ChartCanvas.h"

namespace chengyao {

class MirroredCanvas final : public ChartCanvas {
 public:
  MirroredCanvas(ChartCanvas& first, ChartCanvas* second) : first_(first), second_(second) {}
  void SetSecond(ChartCanvas* second) { second_ = second; }

  int Width() const override { return first_.Width(); }
  int Height() const override { return first_.Height(); }
  void SetBrushColor(std::uint32_t c) override { Both([&](ChartCanvas& k) { k.SetBrushColor(c); }); }
  void SetPenColor(std::uint32_t c) override { Both([&](ChartCanvas& k) { k.SetPenColor(c); }); }
  void SetFontName(const std::string& n) override { Both([&](ChartCanvas& k) { k.SetFontName(n); }); }
  void SetFontSize(int p) override { Both([&](ChartCanvas& k) { k.SetFontSize(p); }); }
  void SetFontColor(std::uint32_t c) override { Both([&](ChartCanvas& k) { k.SetFontColor(c); }); }
  void Rectangle(int l, int t, int r, int b) override { Both([&](ChartCanvas& k) { k.Rectangle(l, t, r, b); }); }
  void Ellipse(int l, int t, int r, int b) override { Both([&](ChartCanvas& k) { k.Ellipse(l, t, r, b); }); }
  void MoveTo(int x, int y) override { Both([&](ChartCanvas& k) { k.MoveTo(x, y); }); }
  void LineTo(int x, int y) override { Both([&](ChartCanvas& k) { k.LineTo(x, y); }); }
  void TextOut(int x, int y, const std::string& t) override { Both([&](ChartCanvas& k) { k.TextOut(x, y, t); }); }
  int TextWidth(const std::string& t) override { return first_.TextWidth(t); }
  int TextHeight(const std::string& t) override { return first_.TextHeight(t); }

 private:
  template <class F>
  void Both(F f) {
    f(first_);
    if (second_) f(*second_);
  }
  ChartCanvas& first_;
  ChartCanvas* second_;
};

}  // namespace chengyao
