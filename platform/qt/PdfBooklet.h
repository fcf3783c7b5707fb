// A Booklet as an A4 PDF: the title page, the chart as vector graphics on
// its own page, the tables, then the text with each chapter on a new page;
// page numbers under every page but the title; a bookmark for the chart, the
// tables and each chapter. Text is real text in the embedded CJK face.
//
//   Status s = WritePdfBooklet(booklet, "reading.pdf");
#pragma once

#include <string>

#include "platform/Booklet.h"
#include "platform/Status.h"

namespace chengyao {

// Written whole to a temporary file and renamed, so a failure leaves no
// half-written file.
Status WritePdfBooklet(const Booklet& booklet, const std::string& path);

}  // namespace chengyao
