// The chart as vector graphics: a drawing journal painted again through
// the same drawing code as the picture, into an SVG file, a one-page PDF,
// or any painter (a page of a report).
//
// SVG: the text becomes glyph outlines, so the file shows the same in every
// viewer whatever fonts it has. PDF: the text stays text in the embedded
// (subset) CJK and symbol faces, selectable and searchable.
#pragma once

#include <QPainter>
#include <QRectF>
#include <string>

#include "platform/DrawingJournal.h"
#include "platform/Status.h"

namespace chengyao {

// Paints the drawing scaled into `target` (in the painter's coordinates),
// keeping its shape.
void PaintChartDrawing(const DrawingJournal& drawing, QPainter& painter, const QRectF& target,
                       bool text_as_outlines = false);

// Both write to a temporary file and rename it, so a failure leaves no
// half-written file under the name.
Status WriteChartSvg(const DrawingJournal& drawing, const std::string& path);
// One page the size of the picture at 96 dpi (665 × 568 pixels: 498.75 × 426 points).
Status WriteChartPdf(const DrawingJournal& drawing, const std::string& path);

}  // namespace chengyao
