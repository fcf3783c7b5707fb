/*
 * Converts both ways between a QTextDocument and a flat list of formatted runs. RunsOfDocument
 * walks the paragraphs and their fragments, with FormatOf translating each format; InsertRuns goes
 * the other way, laying each run's format over a base. The two font-name functions mirror each
 * other, so the Song face keeps its file name through a save and a load.
 */
#include "platform/qt/QtRichText.h"

#include <QTextBlock>
#include <QTextFragment>
#include <cmath>

#include "platform/qt/QtChartCanvas.h"

namespace chengyao {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::uint32_t ToBgr(const QColor& c) {
  return static_cast<std::uint32_t>(c.blue()) * 65536 + static_cast<std::uint32_t>(c.green()) * 256 +
         static_cast<std::uint32_t>(c.red());
}

RtfFormat FormatOf(const QTextCharFormat& f) {
  RtfFormat out;
  // Text without a brush has no colour of its own; color stays unset, and InsertRuns then leaves
  // the base's colour.
  if (f.foreground().style() != Qt::NoBrush) out.color = ToBgr(f.foreground().color());
  // DemiBold and heavier all become bold, so a DemiBold text comes back as Bold.
  out.bold = f.fontWeight() >= QFont::DemiBold;
  out.italic = f.fontItalic();
  out.underline = f.fontUnderline();
  out.strikeout = f.fontStrikeOut();
  // Sizes are kept in half points, so 10.5 points is the whole number 21; InsertRuns halves it
  // again.
  if (f.fontPointSize() > 0) out.halfPoints = static_cast<int>(std::lround(f.fontPointSize() * 2));
  const QStringList families = f.fontFamilies().toStringList();
  // Only the first family is kept; any fallbacks after it are dropped.
  if (!families.isEmpty()) out.font = FontNameForFamily(families.first());
  return out;
}

}  // namespace

std::string FontNameForFamily(const QString& family) {
  return family == QtChartCanvas::FamilyFor("宋体") ? std::string("宋体") : family.toStdString();
}

QString FamilyForFontName(const std::string& name) {
  return name == "宋体" || name == "SimSun" ? QtChartCanvas::FamilyFor("宋体") : Q(name);
}

RtfDocument RunsOfDocument(const QTextDocument& document) {
  RtfDocument out;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // The break goes before each paragraph but the first, so paragraphs "a" and "b" give "a\nb"
    // with no break at the end.
    if (block != document.begin()) out.Append("\n", FormatOf(block.charFormat()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // A line break inside a paragraph (U+2028) and the object marker
      // have no place in a text file.
      QString text = fragment.text();
      text.replace(QChar::LineSeparator, u'\n').remove(QChar::ObjectReplacementCharacter);
      out.Append(text.toStdString(), FormatOf(fragment.charFormat()));
    }
  }
  return out;
}

void InsertRuns(QTextCursor& cursor, const RtfDocument& runs, const QTextCharFormat& base) {
  cursor.beginEditBlock();
  for (const RtfRun& run : runs.runs) {
    // Each run starts afresh from base, so nothing carries over from the run before. The flags
    // below only switch on: a run that is not bold stays bold if base is.
    QTextCharFormat f = base;
    const RtfFormat& r = run.format;
    if (r.color) f.setForeground(QtChartCanvas::ToQColor(*r.color));
    if (r.bold) f.setFontWeight(QFont::Bold);
    if (r.italic) f.setFontItalic(true);
    if (r.underline) f.setFontUnderline(true);
    if (r.strikeout) f.setFontStrikeOut(true);
    if (r.halfPoints > 0) f.setFontPointSize(r.halfPoints / 2.0);
    if (!r.font.empty()) f.setFontFamilies({FamilyForFontName(r.font)});
    // insertText turns each '\n' into a new paragraph, which restores the breaks RunsOfDocument
    // wrote.
    cursor.insertText(Q(run.text), f);
  }
  cursor.endEditBlock();
}

}  // namespace chengyao
