// The text page's rich-text box for the chart engine: a ChartTextBox over a
// QTextDocument (the document of the window's QTextEdit, or one of its own
// without a window).
//
// Positions count UTF-16 units of the document's plain text, where each line
// break is one position, as QTextCursor counts them; every text of the
// string library lies in the Basic Multilingual Plane, so these are its
// characters.
//
//   QTextEdit edit;
//   QtChartTextBox box(*edit.document());
//   MZhanXingEx engine(box, canvas, home);   // the engine fills the page
#pragma once

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/ChartTextBox.h"

namespace chengyao {

class QtChartTextBox final : public ChartTextBox {
 public:
  explicit QtChartTextBox(QTextDocument& document);

  void Clear() override;
  // The document's default font size in points (the page's font size).
  int FontSize() const override;
  void SetDefaultAttributes(int size, std::uint32_t color, bool bold) override;
  void SetText(const std::string& text) override;
  int TextLength() const override;
  int FindText(const std::string& what, int start, int length) const override;
  void Select(int start, int length) override;
  void SetSelectionColor(std::uint32_t color) override;
  void SetSelectionBold(bool bold) override;

  QTextDocument& document() { return document_; }
  // The range last selected through Select.
  int selection_start() const { return selection_.selectionStart(); }
  int selection_length() const { return selection_.selectionEnd() - selection_.selectionStart(); }

 private:
  QTextDocument& document_;
  QTextCursor selection_;
  QTextCharFormat default_format_;
};

}  // namespace chengyao
