// The reading of a natal chart as a booklet (platform/Booklet.h): the title
// page with the person's data (name, both calendars' dates, pillars, place
// and coordinates, zone, the method of houses), the wheel, tables of the
// positions and aspects, and the interpretation text with the five topics
// as its chapters.
//
//   Booklet booklet = MakeChartReport(engine, text, canvas.drawing());
//   Status s = WritePdfBooklet(booklet, "reading.pdf");
#pragma once

#include "chart/Zhanxing.h"
#include "platform/Booklet.h"

namespace chengyao {

// `engine` holds the natal chart that wrote `text` and drew `chart`; the
// booklet points into both, which must outlive it.
Booklet MakeChartReport(const MZhanXingEx& engine, const RichTextBox& text, const DrawingJournal& chart);

// The birth of the engine's natal chart as a request for another engine:
// the Gregorian date and time it charted, the zone as its code again.
BirthRecord ChartedBirth(const MZhanXingEx& engine);

// "26°24′": degrees and truncated minutes within the sign.
std::string DegreeInSign(const ChartBody& body);

}  // namespace chengyao
