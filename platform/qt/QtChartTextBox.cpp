/*
 * Fills and formats a QTextDocument through cursors. SetText replaces the whole text in the
 * default format, Select marks a range, and the two SetSelection methods each change one property
 * of it. Default attributes must be set before SetText, since they do not reach text already
 * inserted. The document is held by reference and must outlive the box.
 */
#include "platform/qt/QtChartTextBox.h"

#include <QColor>
#include <QFont>

namespace chengyao {
namespace {

// Red is the lowest byte: 0x0000FF is pure red.
QColor FromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

}  // namespace

QtChartTextBox::QtChartTextBox(QTextDocument& document)
    : document_(document), selection_(&document) {}

void QtChartTextBox::Clear() {
  document_.clear();
  selection_ = QTextCursor(&document_);
}

int QtChartTextBox::FontSize() const {
  QFont font = document_.defaultFont();
  // pointSize() is -1 for a font sized in pixels. The conversion below rounds to nearest: 15
  // pixels are 11.25 points, and (1080 + 48) / 96 gives 11.
  if (font.pointSize() > 0) return font.pointSize();
  // A font given in pixels: points at 96 dpi.
  return font.pixelSize() > 0 ? (font.pixelSize() * 72 + 48) / 96 : 10;
}

void QtChartTextBox::SetDefaultAttributes(int size, std::uint32_t color, bool bold) {
  default_format_ = QTextCharFormat();
  // Without a positive size the format carries none, and the document's default font decides.
  if (size > 0) default_format_.setFontPointSize(size);
  default_format_.setForeground(FromBgr(color));
  default_format_.setFontWeight(bold ? QFont::Bold : QFont::Normal);
}

void QtChartTextBox::SetText(const std::string& text) {
  document_.clear();
  QTextCursor cursor(&document_);
  cursor.beginEditBlock();
  cursor.setCharFormat(default_format_);
  cursor.insertText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), default_format_);
  cursor.endEditBlock();
  selection_ = QTextCursor(&document_);
}

int QtChartTextBox::TextLength() const {
  // characterCount() includes the document's final paragraph separator.
  return document_.characterCount() - 1;
}

int QtChartTextBox::FindText(const std::string& what, int start, int length) const {
  if (what.empty() || start < 0 || length <= 0) return -1;
  const QString needle = QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()));
  const int end = std::min(start + length, TextLength());
  QTextCursor found = document_.find(needle, start, QTextDocument::FindCaseSensitively);
  // The search runs on to the document's end, so a match reaching past the range counts as none:
  // with start 0 and length 5, one from 3 to 7 gives -1.
  if (found.isNull() || found.selectionEnd() > end) return -1;
  return found.selectionStart();
}

void QtChartTextBox::Select(int start, int length) {
  const int n = TextLength();
  start = std::clamp(start, 0, n);
  // In a text of 10, start 8 and length 5 select 8 to 10; a negative length selects nothing.
  int end = std::clamp(start + std::max(0, length), start, n);
  selection_ = QTextCursor(&document_);
  selection_.setPosition(start);
  selection_.setPosition(end, QTextCursor::KeepAnchor);
}

void QtChartTextBox::SetSelectionColor(std::uint32_t color) {
  QTextCharFormat f;
  f.setForeground(FromBgr(color));
  // Merging changes only the property set in f, so a coloured range keeps its weight.
  selection_.mergeCharFormat(f);
}

void QtChartTextBox::SetSelectionBold(bool bold) {
  QTextCharFormat f;
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  selection_.mergeCharFormat(f);
}

}  // namespace chengyao
