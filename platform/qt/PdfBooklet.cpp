/*
 * Lays a booklet out as an A4 PDF in memory: a title page, a chart page, then the tables and the
 * text as one flowing document. PageFrame carries the geometry to the drawing steps. InsertTable
 * and InsertText fill a single QTextDocument whose page height is the body height, so a vertical
 * position in it tells the page. That document must be complete before any page is drawn, because
 * the footers print the total. The block numbers returned by InsertText later give the chapters'
 * bookmarks. The outline is added to the finished bytes, and the file is written last.
 */
#include "platform/qt/PdfBooklet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "platform/FileIo.h"
#include "platform/PdfOutline.h"
#include "platform/qt/PainterChartCanvas.h"
#include "platform/qt/TextPages.h"
#include "platform/qt/VectorChart.h"

namespace chengyao {
namespace {

constexpr double kMarginMm = 20;
constexpr double kFooterMm = 10;
constexpr double kBodyPoints = 10.5;
constexpr int kLineSpacing = 140;  // percent of the line height, in the text's paragraphs
const QColor kHeadingColor(0, 0, 160);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The page's geometry in device pixels.
struct PageFrame {
  int dpi = 1200;
  QRectF page;
  QRectF body;
  // At 1200 dpi the 20 mm margin is 20 / 25.4 * 1200, about 945 pixels.
  double Mm(double mm) const { return mm / 25.4 * dpi; }
  // Lengths inside a text document: the layout scales them from the screen's
  // 96 dpi to the device itself.
  double Pt(double points) const { return points / 72 * 96; }
  // Device pixels from the page's top to PDF points from its bottom.
  double PdfTop(double y) const { return (page.height() - y) / dpi * 72; }
};

QFont Song(double points, bool bold = false) {
  QFont font(PainterChartCanvas::FamilyFor("宋体"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QTextCharFormat CharFormat(double points, bool bold, const QColor& color) {
  QTextCharFormat f;
  f.setFont(Song(points, bold));
  f.setForeground(color);
  return f;
}

void PrepareDocument(QTextDocument& doc, QPdfWriter& writer, const PageFrame& frame) {
  // Pt relies on this: with the writer as paint device the layout scales lengths from 96 dpi to
  // the writer's resolution.
  doc.documentLayout()->setPaintDevice(&writer);
  // The margins are already in frame.body; a document margin would be added to them.
  doc.setDocumentMargin(0);
  doc.setDefaultFont(Song(kBodyPoints));
  // Makes the layout break pages at multiples of the body height, which the page loop and the
  // bookmarks count on.
  doc.setPageSize(frame.body.size());
}

void InsertTable(QTextCursor& cursor, const BookletTable& table, const PageFrame& frame) {
  QTextBlockFormat heading;
  // A table without rows puts out its heading alone, with no space above it.
  heading.setTopMargin(frame.Pt(table.rows.empty() ? 0 : 14));
  heading.setBottomMargin(frame.Pt(6));
  cursor.insertBlock(heading, CharFormat(14, true, kHeadingColor));
  cursor.insertText(Q(table.heading));
  if (table.rows.empty()) return;
  QTextTableFormat format;
  format.setBorder(frame.Pt(0.5));
  format.setBorderBrush(QColor(150, 150, 150));
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setCellPadding(frame.Pt(3));
  format.setCellSpacing(0);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  // Qt repeats the header row at the top of each page the table runs on to.
  format.setHeaderRowCount(1);
  const int columns = static_cast<int>(table.rows.front().size());
  QTextTable* grid = cursor.insertTable(static_cast<int>(table.rows.size()), columns, format);
  for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
    // The first row sets the number of columns: a shorter row leaves cells blank, and the surplus
    // cells of a longer one are dropped.
    for (int c = 0; c < columns && c < static_cast<int>(table.rows[r].size()); ++c) {
      QTextTableCell cell = grid->cellAt(r, c);
      if (r == 0) {
        QTextCharFormat shade = cell.format();
        shade.setBackground(QColor(232, 236, 248));
        cell.setFormat(shade);
      }
      QTextCursor at = cell.firstCursorPosition();
      at.insertText(Q(table.rows[r][c]), CharFormat(kBodyPoints, r == 0, Qt::black));
    }
  }
  // insertTable leaves the cursor in the first cell; without this move the next heading would be
  // inserted inside the table.
  cursor.movePosition(QTextCursor::End);
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The text line by line, each line's runs in their colours; chapter lines
// open a page. Returns the first block of each chapter, in the booklet's order.
std::vector<int> InsertText(QTextCursor& cursor, const Booklet& booklet, const PageFrame& frame) {
  // A chapter whose line never occurs in the text keeps -1.
  std::vector<int> chapter_blocks(booklet.chapters.size(), -1);
  // In UTF-32 each code point has one index, so the runs' start and length can be used directly as
  // offsets into the text.
  const std::u32string text = Utf8ToUtf32(booklet.text->Text());
  const std::vector<RichTextBox::Span> runs = booklet.text->Runs();
  std::size_t run = 0;
  // The <= gives a text ending in a newline its last empty block: for "a\n" the passes start at 0
  // and 2, then start becomes 3 and the loop ends. An empty text yields one empty block.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    const std::string line = Utf32ToUtf8(text.substr(start, end - start));
    auto chapter = std::find_if(booklet.chapters.begin(), booklet.chapters.end(),
                                [&line](const BookletChapter& c) { return c.line == line; });
    // Only the first line equal to the chapter's opens it; a repeat further on is set as an
    // ordinary line or subheading and starts no page.
    const bool opens = chapter != booklet.chapters.end() && chapter_blocks[chapter - booklet.chapters.begin()] < 0;
    const bool sub = Contains(booklet.subheadings, line);
    QTextBlockFormat block;
    double points = kBodyPoints;
    if (opens) {
      block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      block.setBottomMargin(frame.Pt(12));
      points = 18;
    } else if (sub) {
      block.setTopMargin(frame.Pt(10));
      block.setBottomMargin(frame.Pt(4));
      points = 13;
    } else {
      block.setLineHeight(kLineSpacing, QTextBlockFormat::ProportionalHeight);
      block.setBottomMargin(frame.Pt(4));
      block.setAlignment(Qt::AlignJustify);
    }
    cursor.insertBlock(block);
    // insertBlock has moved the cursor into the new block, so this is the chapter line's own
    // number. It stays valid because later insertions all come after it.
    if (opens) chapter_blocks[chapter - booklet.chapters.begin()] = cursor.block().blockNumber();
    for (std::size_t at = start; at < end;) {
      while (run < runs.size() && static_cast<std::size_t>(runs[run].start + runs[run].length) <= at) ++run;
      const RichTextBox::Span& span = runs[run];
      // A run may cross line ends, so each piece stops at the nearer of the two. With a line at 0
      // to 10 and runs 0 to 4 and 4 to 15, the pieces are 0 to 4 and 4 to 10; the next line
      // resumes in the second run, as run is never reset.
      const std::size_t upto = std::min(end, static_cast<std::size_t>(span.start + span.length));
      cursor.insertText(QString::fromStdU32String(text.substr(at, upto - at)),
                        CharFormat(points, span.bold || opens || sub, PainterChartCanvas::ToQColor(span.color)));
      at = upto;
    }
    start = end + 1;
  }
  return chapter_blocks;
}

void DrawTitlePage(QPainter& painter, QPdfWriter& writer, const PageFrame& frame, const Booklet& booklet) {
  // A document of its own, so that the title page does not count among the text pages.
  QTextDocument doc;
  PrepareDocument(doc, writer, frame);
  QTextCursor cursor(&doc);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  centred.setBottomMargin(frame.Pt(6));
  cursor.setBlockFormat(centred);
  cursor.insertText(Q("澄曜天文占星"), CharFormat(14, false, QColor(200, 0, 0)));
  centred.setBottomMargin(frame.Pt(36));
  cursor.insertBlock(centred);
  cursor.insertText(Q(booklet.title), CharFormat(26, true, Qt::black));
  QTextTableFormat format;
  format.setBorder(0);
  format.setCellPadding(frame.Pt(5));
  format.setAlignment(Qt::AlignHCenter);
  format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 28),
                                    QTextLength(QTextLength::PercentageLength, 72)});
  format.setWidth(QTextLength(QTextLength::PercentageLength, 80));
  format.setTopMargin(frame.Pt(24));
  QTextTable* facts = cursor.insertTable(static_cast<int>(booklet.facts.size()), 2, format);
  for (int r = 0; r < static_cast<int>(booklet.facts.size()); ++r) {
    facts->cellAt(r, 0).firstCursorPosition().insertText(Q(booklet.facts[r].first),
                                                         CharFormat(12, true, kHeadingColor));
    facts->cellAt(r, 1).firstCursorPosition().insertText(Q(booklet.facts[r].second), CharFormat(12, false, Qt::black));
  }
  painter.save();
  // Starts the title 16 percent of the way down the body.
  painter.translate(frame.body.left(), frame.body.top() + frame.body.height() * 0.16);
  doc.drawContents(&painter);
  painter.restore();
}

void DrawFooter(QPainter& painter, const PageFrame& frame, int page, int pages) {
  painter.save();
  painter.setFont(Song(9));
  painter.setPen(QColor(90, 90, 90));
  // The strip of kFooterMm lies between the body and the bottom margin; the footer takes its lower
  // half, which leaves 5 mm free under the text.
  const QRectF footer(frame.body.left(), frame.body.bottom() + frame.Mm(kFooterMm) / 2, frame.body.width(),
                      frame.Mm(kFooterMm) / 2);
  painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop,
                   QString("— %1 / %2 —").arg(page).arg(pages));
  painter.restore();
}

// The heading of a page drawn outside the text document; its height.
double DrawPageHeading(QPainter& painter, const PageFrame& frame, const std::string& heading) {
  painter.save();
  QFont font = Song(18, true);
  painter.setFont(font);
  painter.setPen(kHeadingColor);
  // Measured on the painter's device, so the height is in the same pixels as frame.body.
  const double height = QFontMetricsF(font, painter.device()).height();
  painter.drawText(QRectF(frame.body.left(), frame.body.top(), frame.body.width(), height),
                   Qt::AlignLeft | Qt::AlignVCenter, Q(heading));
  painter.restore();
  return height;
}

}  // namespace

Status WritePdfBooklet(const Booklet& booklet, const std::string& path) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  std::vector<PdfBookmark> bookmarks;
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(Q(booklet.title));
    writer.setCreator(QStringLiteral("澄曜天文占星"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // With no writer margins, width() and height() span the whole sheet and the origin is its
    // corner; frame.body makes the margins instead.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    PageFrame frame;
    // Must be set before the first call of Mm, which converts with it.
    frame.dpi = writer.resolution();
    frame.page = QRectF(0, 0, writer.width(), writer.height());
    const double margin = frame.Mm(kMarginMm);
    // Whole device pixels: the text layout keeps positions in fixed point, and
    // its page boundaries must fall exactly where the pages are cut.
    frame.body = QRectF(std::round(margin), std::round(margin), std::floor(frame.page.width() - 2 * margin),
                        std::floor(frame.page.height() - 2 * margin - frame.Mm(kFooterMm)));

    QTextDocument doc;
    PrepareDocument(doc, writer, frame);
    QTextCursor cursor(&doc);
    // One layout for the whole document, not one per insertion.
    cursor.beginEditBlock();
    for (const BookletTable& table : booklet.tables) InsertTable(cursor, table, frame);
    std::vector<int> chapters;
    if (booklet.text) chapters = InsertText(cursor, booklet, frame);
    // Closes the edit block so that the layout covers all the insertions before pageCount is asked
    // for.
    cursor.endEditBlock();
    const double body_height = frame.body.height();
    const int text_pages = doc.pageCount();
    // The title and the chart page come first: with 5 text pages the total is 7.
    const int pages = 2 + text_pages;

    QPainter painter;
    // begin opens the first page, so the title page needs no newPage.
    if (!painter.begin(&writer)) return Status::Error("无法生成PDF“" + path + "”");
    DrawTitlePage(painter, writer, frame, booklet);

    writer.newPage();
    const double heading = DrawPageHeading(painter, frame, booklet.chart_heading);
    // Bookmark pages count from 0, so 1 is the second page, while the footers count from 1.
    bookmarks.push_back({booklet.chart_heading, 1, frame.PdfTop(frame.body.top())});
    if (booklet.chart) {
      // The wheel across the page's width, a little above the middle of the space left.
      const QRectF area = frame.body.adjusted(0, heading + frame.Mm(8), 0, 0);
      // Keeps the chart's proportions at full body width.
      const double height = area.width() * booklet.chart->Height() / booklet.chart->Width();
      // A third of the spare height goes above the chart: of 300 pixels, 100 above and 200 below.
      // A chart taller than the area starts at its top, with its height limited to the area's.
      const double top = area.top() + std::max(0.0, (area.height() - height) / 3);
      PaintChartDrawing(*booklet.chart, painter, QRectF(area.left(), top, area.width(), std::min(height, area.height())));
    }
    DrawFooter(painter, frame, 2, pages);

    // From the first chapter on the text is plain paragraphs, drawn line by
    // line on the page each line starts on; before it (the tables) the layout
    // draws the page.
    const QTextBlock first_text = chapters.empty() || chapters[0] < 0 ? QTextBlock() : doc.findBlockByNumber(chapters[0]);
    // Without a first chapter the value is text_pages, which no page index reaches, so the layout
    // draws every page.
    const int first_text_page = first_text.isValid() ? PageOf(LineTop(doc, first_text, 0), body_height) : text_pages;
    for (int i = 0; i < text_pages; ++i) {
      writer.newPage();
      painter.save();
      // Moves page i of the document on to the body: with a body height of 1000, position 2000
      // lands at the body's top when i is 2.
      painter.translate(frame.body.left(), frame.body.top() - i * body_height);
      if (i >= first_text_page) {
        DrawLinesOfPage(painter, doc, first_text, i, body_height);
      } else {
        QAbstractTextDocumentLayout::PaintContext context;
        // The context's clip tells the layout which part to draw; the painter's clip also cuts off
        // what would reach into the margins from neighbouring pages.
        context.clip = QRectF(0, i * body_height, frame.body.width(), body_height);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
      }
      painter.restore();
      DrawFooter(painter, frame, 3 + i, pages);
    }
    if (!booklet.tables.empty()) bookmarks.push_back({booklet.tables.front().heading, 2, frame.PdfTop(frame.body.top())});
    for (std::size_t c = 0; c < chapters.size(); ++c) {
      // A chapter not found in the text gets no bookmark.
      if (chapters[c] < 0) continue;
      const double y = LineTop(doc, doc.findBlockByNumber(chapters[c]), 0);
      const int page = PageOf(y, body_height);
      // A chapter on document page 4 has index 6 in the PDF, after the title and chart pages. The
      // subtraction turns its position in the document into one within its page.
      bookmarks.push_back({booklet.chapters[c].bookmark, 2 + page,
                           frame.PdfTop(frame.body.top() + std::max(0.0, y - page * body_height))});
    }
    // Completes the PDF in the buffer, so it has to come before buffer.data() is read.
    if (!painter.end()) return Status::Error("无法生成PDF“" + path + "”");
  }
  Result<std::string> with_outline = AddPdfOutline(buffer.data().toStdString(), bookmarks);
  if (!with_outline) return with_outline.status();
  // The path is first touched here, so a failure in any earlier step leaves an existing file as it
  // was.
  return WriteFileAtomically(SystemFileIo(), path, *with_outline);
}

}  // namespace chengyao
