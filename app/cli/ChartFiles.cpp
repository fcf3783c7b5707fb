/*
 * Chooses what a chart is drawn on and writes the results to disk. When a picture is wanted,
 * drawing goes to a Qt canvas that can be saved; otherwise it goes to a recording canvas, and
 * saving is refused. The name checks can run before any drawing, and SaveText picks the text
 * format from the extension.
 */
#include "app/cli/ChartFiles.h"

#include <algorithm>
#include <cctype>

#include "platform/FileIo.h"
#include "platform/Gbk.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/RecordingCanvas.h"

namespace chengyao::cli {
namespace {

std::string Extension(const std::string& path) { return LowerExtension(path); }

}  // namespace

// A null painted pointer is what marks the mode without a picture; there is no separate flag.
struct ChartPicture::Impl {
  std::unique_ptr<QtChartCanvas> painted;
  RecordingCanvas recorded;
};

ChartPicture::ChartPicture(bool painted) : impl_(std::make_unique<Impl>()) {
  if (painted) {
    // Qt needs its GUI application object before fonts and painting are used, so this must precede
    // the canvas.
    EnsureOffscreenGuiApplication("chengyao-cli");
    impl_->painted = std::make_unique<QtChartCanvas>();
  }
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
ChartPicture::~ChartPicture() = default;

ChartCanvas& ChartPicture::canvas() {
  if (impl_->painted) return *impl_->painted;
  return impl_->recorded;
}

Status ChartPicture::Save(const std::string& path) const {
  if (!impl_->painted) return Status::Error("没有绘制图片");
  return impl_->painted->Save(path);
}

// The pointer leads into the canvas and is valid only as long as this object.
const DrawingJournal* ChartPicture::drawing() const {
  return impl_->painted ? &impl_->painted->drawing() : nullptr;
}

Status CheckPictureName(const std::string& path) {
  std::string ext = Extension(path);
  if (ext == ".bmp" || ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".svg" || ext == ".pdf") {
    return Status::Ok();
  }
  return Status::Error("图片文件须以 .bmp、.jpg、.png、.svg 或 .pdf 结尾：" + path);
}

Status CheckTextName(const std::string& path, const std::string& encoding) {
  std::string ext = Extension(path);
  if (ext != ".txt" && ext != ".html" && ext != ".htm" && ext != ".rtf") {
    return Status::Error("解说文件须以 .txt、.html 或 .rtf 结尾：" + path);
  }
  if (encoding != "utf-8" && encoding != "gbk") return Status::Error("--encoding 应为 utf-8 或 gbk：" + encoding);
  if (encoding == "gbk" && ext != ".txt") return Status::Error("--encoding gbk 只用于 .txt 文件");
  return Status::Ok();
}

Status CheckReportName(const std::string& path) {
  if (Extension(path) == ".pdf") return Status::Ok();
  return Status::Error("报告文件须以 .pdf 结尾：" + path);
}

Status SaveText(const RichTextBox& box, const std::string& path, const std::string& encoding,
                const std::string& title) {
  // Checked again so that the branches below can rely on it: the last one is reached only by .txt
  // as UTF-8.
  if (Status s = CheckTextName(path, encoding); !s) return s;
  std::string ext = Extension(path);
  std::string bytes;
  if (ext == ".rtf") {
    bytes = box.ToRtf();
  } else if (ext == ".html" || ext == ".htm") {
    bytes = box.ToHtml(title);
  } else if (encoding == "gbk") {
    Result<std::string> gbk = Utf8ToGbk(box.ToPlainText());
    if (!gbk) return Status::Error("无法以GBK保存“" + path + "”：" + gbk.message());
    bytes = *gbk;
  } else {
    bytes = box.ToPlainText();
  }
  return WriteFileAtomically(SystemFileIo(), path, bytes);
}

}  // namespace chengyao::cli
