/*
 * Assigns the lines of a laid-out document to pages by the height of their tops, and draws those
 * of one page. The document must already have its page size, as the positions come from its
 * layout.
 */
#include "platform/qt/TextPages.h"

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>
#include <cmath>

namespace chengyao {

double LineTop(const QTextDocument& doc, const QTextBlock& block, int line) {
  const double top = doc.documentLayout()->blockBoundingRect(block).top();
  return block.layout()->lineCount() > line ? top + block.layout()->lineAt(line).y() : top;
}

// With pages 800 high, a top at 799.5 counts as page 1, one at 798 as page 0.
int PageOf(double y, double page_height) { return static_cast<int>(std::floor((y + 1) / page_height)); }

void DrawLinesOfPage(QPainter& painter, const QTextDocument& doc, QTextBlock from, int page, double page_height) {
  for (QTextBlock block = from; block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0) continue;
    // Tops only grow down the document, so the first block starting on a later page ends the walk.
    if (PageOf(LineTop(doc, block, 0), page_height) > page) break;
    const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
    for (int i = 0; i < layout->lineCount(); ++i) {
      if (PageOf(LineTop(doc, block, i), page_height) == page) layout->lineAt(i).draw(&painter, origin);
    }
  }
}

}  // namespace chengyao
