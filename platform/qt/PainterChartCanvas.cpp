/*
 * Draws the chart's primitives with the QPainter that a subclass supplies through Painter(). The
 * setters only store colours and font, and the drawing calls apply them to the painter each time,
 * so nothing depends on the state the painter was left in. A font change goes through UpdateFont,
 * which keeps font_ and metrics_ in step; text is measured and drawn through the same Displayed
 * mapping. When a journal is set, drawing calls and setters are repeated to it with their original
 * arguments.
 */
#include "platform/qt/PainterChartCanvas.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <algorithm>

namespace chengyao {
namespace {

bool IsWingdings(const std::string& name) { return name == "Wingdings"; }

// Takes the first preferred family that is installed, so the order of the list is the ranking.
// Failing that, any family for the writing system will do, and an empty name leaves the choice to
// Qt.
QString PickFamily(const QStringList& preferred, QFontDatabase::WritingSystem fallback_system) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : preferred) {
    if (installed.contains(family)) return family;
  }
  const QStringList any = QFontDatabase::families(fallback_system);
  return any.isEmpty() ? QString() : any.first();
}

QString SongFamily() {
  // Looked up once per process; the font database needs the GUI application to exist by the first
  // call.
  static const QString family = PickFamily(
      {"AR PL UMing CN", "AR PL UMing TW", "AR PL UMing HK", "Noto Serif CJK SC", "Noto Serif CJK TC",
       "Noto Sans CJK SC", "AR PL UKai CN", "WenQuanYi Zen Hei", "Droid Sans Fallback"},
      QFontDatabase::SimplifiedChinese);
  return family;
}

QString ZodiacFamily() {
  static const QString family = [] {
    for (const QString& candidate : {QString("DejaVu Sans"), QString("Noto Sans Symbols"),
                                     QString("Symbola"), QString("FreeSerif"), SongFamily()}) {
      QFont font(candidate);
      // Both tests are needed: Qt silently substitutes another face for a missing family, so the
      // glyph test alone could succeed for a font that is not installed.
      if (QFontMetrics(font).inFontUcs4(0x2648) && QFontDatabase::families().contains(candidate)) {
        return candidate;
      }
    }
    return SongFamily();
  }();
  return family;
}

}  // namespace

PainterChartCanvas::PainterChartCanvas(int width, int height) : width_(width), height_(height) { UpdateFont(); }

PainterChartCanvas::~PainterChartCanvas() = default;

QColor PainterChartCanvas::ToQColor(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

QString PainterChartCanvas::FamilyFor(const std::string& name) {
  return IsWingdings(name) ? ZodiacFamily() : SongFamily();
}

void PainterChartCanvas::SetBrushColor(std::uint32_t color) {
  brush_ = ToQColor(color);
  if (journal_) journal_->SetBrushColor(color);
}

void PainterChartCanvas::SetPenColor(std::uint32_t color) {
  pen_ = ToQColor(color);
  if (journal_) journal_->SetPenColor(color);
}

void PainterChartCanvas::SetFontColor(std::uint32_t color) {
  font_color_ = ToQColor(color);
  if (journal_) journal_->SetFontColor(color);
}

void PainterChartCanvas::SetFontName(const std::string& name) {
  // Passed on before the early return, so the journal also receives a call that changes nothing
  // here.
  if (journal_) journal_->SetFontName(name);
  if (name == font_name_) return;
  font_name_ = name;
  UpdateFont();
}

void PainterChartCanvas::SetFontSize(int points) {
  if (journal_) journal_->SetFontSize(points);
  if (points == font_points_) return;
  font_points_ = points;
  UpdateFont();
}

void PainterChartCanvas::UpdateFont() {
  font_ = QFont(FamilyFor(font_name_));
  // Points to pixels at 96 dpi, where the 36 rounds to nearest: 9 points give (864 + 36) / 72 =
  // 12, 10 points give 996 / 72 = 13. Qt rejects a pixel size of zero or less, hence the minimum
  // of 1.
  font_.setPixelSize(std::max(1, (font_points_ * 96 + 36) / 72));
  metrics_ = std::make_unique<QFontMetrics>(font_);
}

// Wingdings' zodiac letters become the Unicode signs.
QString PainterChartCanvas::Displayed(const std::string& text) const {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!IsWingdings(font_name_)) return shown;
  QString mapped;
  for (QChar c : shown) {
    ushort u = c.unicode();
    if (u >= 0x5E && u <= 0x69) {
      // 0x5E becomes 0x2648 (Aries) and 0x69 becomes 0x2653 (Pisces).
      mapped += QChar(static_cast<ushort>(0x2648 + (u - 0x5E)));
    } else {
      mapped += c;
    }
  }
  return mapped;
}

// The one-pixel outline as a filled frame on whole pixels (left and top
// included, right and bottom excluded): exact on a raster and just as wide
// in a vector output.
void PainterChartCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (journal_) journal_->Rectangle(left, top, right, bottom);
  if (right <= left || bottom <= top) return;
  QPainter& p = Painter();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF outer(left, top, right - left, bottom - top);
  // A box from 0 to 10 has its interior from 1 to 9. At a width or height of 2 or less no interior
  // remains, and the whole box is filled in the pen colour.
  const QRectF inner = outer.adjusted(1, 1, -1, -1);
  QPainterPath frame;
  frame.addRect(outer);
  if (inner.isValid()) {
    p.fillRect(inner, brush_);
    frame.addRect(inner);  // odd-even fill: the frame only
  }
  p.fillPath(frame, pen_);
}

void PainterChartCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (journal_) journal_->Ellipse(left, top, right, bottom);
  QPainter& p = Painter();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pen_, 1));
  p.setBrush(brush_);
  // The pen is centred on the path, so the path is drawn in by half a pixel: for 0 to 10 it runs
  // from 0.5 to 9.5 and the stroke covers exactly 0 to 10.
  p.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

void PainterChartCanvas::MoveTo(int x, int y) {
  if (journal_) journal_->MoveTo(x, y);
  current_ = QPoint(x, y);
}

void PainterChartCanvas::LineTo(int x, int y) {
  if (journal_) journal_->LineTo(x, y);
  QPainter& p = Painter();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pen_, 1));
  QPointF from(current_.x() + 0.5, current_.y() + 0.5), to(x + 0.5, y + 0.5);
  // The last pixel is not drawn: stop one pixel short along the line.
  QLineF line(from, to);
  // From x = 0 to 10 the line runs from 0.5 to 9.5; the pen's square caps add half a pixel at each
  // end, which covers pixels 0 to 9.
  if (line.length() > 1) line.setLength(line.length() - 1);
  if (line.length() > 0) p.drawLine(line);
  current_ = QPoint(x, y);
}

void PainterChartCanvas::TextOut(int x, int y, const std::string& text) {
  if (journal_) journal_->TextOut(x, y, text);
  QPainter& p = Painter();
  QString shown = Displayed(text);
  QRect cell(x, y, metrics_->horizontalAdvance(shown), metrics_->height());
  // The cell is painted in the brush colour first, so text blanks out whatever lies beneath it.
  p.fillRect(cell, brush_);
  // y is the top of the cell, while Qt places text by its baseline.
  const QPoint baseline(x, y + metrics_->ascent());
  if (text_as_outlines_) {
    QPainterPath outline;
    outline.addText(baseline, font_, shown);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline, font_color_);
    return;
  }
  p.setFont(font_);
  p.setPen(font_color_);
  p.drawText(baseline, shown);
}

int PainterChartCanvas::TextWidth(const std::string& text) { return metrics_->horizontalAdvance(Displayed(text)); }

int PainterChartCanvas::TextHeight(const std::string&) { return metrics_->height(); }

}  // namespace chengyao
