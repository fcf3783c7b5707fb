// One natal chart computed from the birth-data options, shared by the
// natal, transit and hover commands of chengyao-cli.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cli/ChartFiles.h"
#include "app/cli/Command.h"
#include "chart/Zhanxing.h"
#include "platform/RichTextBox.h"

namespace chengyao::cli {

// The birth-data options and --home, which every chart command takes.
std::vector<ValueSpec> ChartOptions();

class NatalSession {
 public:
  // Computes the chart from ChartOptions(); `painted` draws a real picture
  // (for --picture). An error carries the option at fault or the engine's
  // message.
  static Result<std::unique_ptr<NatalSession>> Start(const Arguments& args, bool painted);

  MZhanXingEx& engine() { return *engine_; }
  RichTextBox& text() { return text_; }
  ChartPicture& picture() { return picture_; }

 private:
  explicit NatalSession(bool painted) : picture_(painted) {}
  RichTextBox text_;
  ChartPicture picture_;
  std::unique_ptr<MZhanXingEx> engine_;
};

}  // namespace chengyao::cli
