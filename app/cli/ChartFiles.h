// Writing what the chart engine produced to files from chengyao-cli: the
// picture (.bmp, .jpg/.jpeg, .png) and the interpretation (.txt, .html, .rtf).
#pragma once

#include <memory>
#include <string>

#include "platform/ChartCanvas.h"
#include "platform/DrawingJournal.h"
#include "platform/RichTextBox.h"
#include "platform/Status.h"

namespace chengyao::cli {

// A canvas that paints for real when a picture is wanted, else one that
// only measures and records (no fonts or display needed).
class ChartPicture {
 public:
  explicit ChartPicture(bool painted);
  ~ChartPicture();
  ChartCanvas& canvas();
  Status Save(const std::string& path) const;
  // What was drawn, for painting it again (nullptr when not painted).
  const DrawingJournal* drawing() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Checks a picture or text file name before any work is done.
Status CheckPictureName(const std::string& path);
Status CheckTextName(const std::string& path, const std::string& encoding);
Status CheckReportName(const std::string& path);

// .txt as UTF-8 or, with encoding "gbk", GBK; .html; .rtf.
Status SaveText(const RichTextBox& box, const std::string& path, const std::string& encoding,
                const std::string& title);

}  // namespace chengyao::cli
