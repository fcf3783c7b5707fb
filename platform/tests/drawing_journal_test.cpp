#include "platform/DrawingJournal.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

void DrawSomething(ChartCanvas& c, int shift) {
  c.SetPenColor(0x0000FF);
  c.SetBrushColor(0xFFFFFF);
  c.Rectangle(0, 0, c.Width(), c.Height());
  c.SetFontName("Wingdings");
  c.SetFontSize(16);
  c.SetFontColor(0x00FF00);
  c.TextOut(10 + shift, 20, "^");
  c.MoveTo(1, 2);
  c.LineTo(30, 40 + shift);
  c.Ellipse(5, 5, 25, 25);
}

TEST(DrawingJournal, KeepsOnlyTheDrawingSinceTheCanvasWasLastCoveredWhole) {
  DrawingJournal journal(100, 80);
  DrawSomething(journal, 0);
  journal.Rectangle(10, 10, 20, 20);  // a part only: kept on top
  DrawSomething(journal, 5);
  RecordingCanvas again(100, 80);
  journal.Replay(again);
  // The same calls recorded whole: the journal holds the last drawing, each
  // operation with the pen, brush and font in force when it was drawn.
  RecordingCanvas whole(100, 80);
  DrawSomething(whole, 0);
  whole.Rectangle(10, 10, 20, 20);
  DrawSomething(whole, 5);
  const std::vector<RecordingCanvas::Operation> expected(whole.operations().end() - 5, whole.operations().end());
  ASSERT_EQ(again.operations().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto &a = again.operations()[i], &e = expected[i];
    EXPECT_EQ(a.kind, e.kind);
    EXPECT_EQ(std::tie(a.x1, a.y1, a.x2, a.y2, a.from_x, a.from_y), std::tie(e.x1, e.y1, e.x2, e.y2, e.from_x, e.from_y));
    EXPECT_EQ(std::tie(a.pen, a.brush, a.font_color, a.font_name, a.font_size, a.text),
              std::tie(e.pen, e.brush, e.font_color, e.font_name, e.font_size, e.text))
        << i;
  }
}

}  // namespace
}  // namespace chengyao
