// Formatted text between a QTextDocument and RtfDocument runs, so that the
// text page saves and loads RTF through our own reader and writer.
//
// Font names: the Song face the program shows for "宋体" is written as
// "宋体", and "宋体" (or "SimSun") in a file shows in that face, so files
// stay readable on systems that have the original font.
//
//   RtfDocument runs = RunsOfDocument(*edit->document());
//   WriteFile(path, WriteRtf(runs, {"宋体", 20}));
//   QTextCursor cursor(edit->document());
//   InsertRuns(cursor, *ReadRtf(bytes), base_format);
#pragma once

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <string>

#include "platform/RtfDocument.h"

namespace chengyao {

// The document's text with each fragment's colour, weight, italic,
// underline, strike-out, size and family ('\n' between paragraphs).
RtfDocument RunsOfDocument(const QTextDocument& document);

// Inserts the runs at the cursor, each with `base` overlaid by what the run
// gives (a run without colour keeps base's colour, and so on).
void InsertRuns(QTextCursor& cursor, const RtfDocument& runs, const QTextCharFormat& base);

// A family name as files carry it, and the family shown for a name from a file.
std::string FontNameForFamily(const QString& family);
QString FamilyForFontName(const std::string& name);

}  // namespace chengyao
