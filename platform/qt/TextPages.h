// A paginated QTextDocument drawn page by page, line by line: each line on
// the page it starts on. (Letting the layout draw a page also draws the line
// above it, clipped away but still in the page's text, so that a search or a
// copy of a PDF would find it twice.)
//
//   doc.setPageSize(QSizeF(width, page_height));
//   for (int page = 0; page < doc.pageCount(); ++page) {
//     painter.translate(0, -page * page_height);   // document coordinates
//     DrawLinesOfPage(painter, doc, doc.begin(), page, page_height);
//   }
#pragma once

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace chengyao {

// The top of line `line` of a block in document coordinates (a block may
// begin before the page break that moved its first line).
double LineTop(const QTextDocument& doc, const QTextBlock& block, int line);

// The page of a position; the layout keeps positions in fixed point, so a
// page's top may come out a hair above it.
int PageOf(double y, double page_height);

// Each line that starts on page `page`, from block `from` on, in document
// coordinates.
void DrawLinesOfPage(QPainter& painter, const QTextDocument& doc, QTextBlock from, int page, double page_height);

}  // namespace chengyao
