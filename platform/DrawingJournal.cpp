/*
 * Keeps the drawing calls made since the canvas was last covered and plays them back on another
 * canvas in the same order.
 */
#include "platform/DrawingJournal.h"

namespace chengyao {

void DrawingJournal::Rectangle(int left, int top, int right, int bottom) {
  // Cleared before recording, so the covering rectangle itself stays as the first operation and a
  // replay paints the background too.
  if (left <= 0 && top <= 0 && right >= Width() && bottom >= Height()) recording_.ClearOperations();
  recording_.Rectangle(left, top, right, bottom);
}

void DrawingJournal::Replay(ChartCanvas& target) const {
  // Order matters beyond overlap: a LineTo starts where the preceding operation left the current
  // point.
  for (const RecordingCanvas::Operation& op : operations()) {
    target.SetPenColor(op.pen);
    target.SetBrushColor(op.brush);
    target.SetFontColor(op.font_color);
    target.SetFontName(op.font_name);
    target.SetFontSize(op.font_size);
    if (op.kind == "Rectangle") {
      target.Rectangle(op.x1, op.y1, op.x2, op.y2);
    } else if (op.kind == "Ellipse") {
      target.Ellipse(op.x1, op.y1, op.x2, op.y2);
    } else if (op.kind == "MoveTo") {
      target.MoveTo(op.x1, op.y1);
    } else if (op.kind == "LineTo") {
      target.LineTo(op.x1, op.y1);
    } else if (op.kind == "TextOut") {
      target.TextOut(op.x1, op.y1, op.text);
    }
  }
}

}  // namespace chengyao
