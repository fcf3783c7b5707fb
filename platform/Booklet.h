// A reading laid out as a printed booklet, independent of how it is
// written: a title page of facts, a chart drawing on its own page, tables,
// then a rich text divided into chapters by some of its lines.
// platform/qt/PdfBooklet writes one as a PDF.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/DrawingJournal.h"
#include "platform/RichTextBox.h"

namespace chengyao {

struct BookletTable {
  std::string heading;
  std::vector<std::vector<std::string>> rows;  // the first row is the column titles
};

// A line of the text that opens a chapter: it starts a page, is set large,
// and gets a bookmark.
struct BookletChapter {
  std::string line;      // the whole line as it stands in the text ("星座分析:")
  std::string bookmark;  // its bookmark title ("星座分析")
};

struct Booklet {
  std::string title;                                        // title page and document title
  std::vector<std::pair<std::string, std::string>> facts;   // label, value
  std::string chart_heading;
  const DrawingJournal* chart = nullptr;
  std::vector<BookletTable> tables;                         // on the pages after the chart
  const RichTextBox* text = nullptr;
  std::vector<BookletChapter> chapters;
  // Lines that head a part of a chapter ("★性格特征"): set a little larger.
  std::vector<std::string> subheadings;
};

}  // namespace chengyao
