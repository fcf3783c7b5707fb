// Bookmarks for a PDF that has none: appends an incremental update (new
// outline objects, the catalog again with /Outlines, a new xref section and
// trailer) to a file with a classic xref table, such as QPdfWriter writes.
// The original bytes stay as they are, so nothing the writer made can be
// broken by it.
//
//   Result<std::string> with = AddPdfOutline(pdf, {{"星座分析", 3, 800.0}});
#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

namespace chengyao {

struct PdfBookmark {
  std::string title;  // UTF-8
  int page = 0;       // 0 = the first page
  double top = 0;     // PDF points from the page's bottom edge to show at the window's top
};

// One level of bookmarks in the given order; the viewer opens with them shown.
Result<std::string> AddPdfOutline(const std::string& pdf, const std::vector<PdfBookmark>& bookmarks);

}  // namespace chengyao
