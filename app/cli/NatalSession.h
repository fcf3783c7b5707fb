// One natal chart computed from the birth-data options, shared by the
// natal, transit and hover commands of chengyao-cli.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/ChartFiles.h"
#include "app/cli/Command.h"
#include "chart/BirthTime.h"
#include "chart/Zhanxing.h"
#include "platform/RichTextBox.h"

namespace chengyao::cli {

// The birth-data options, --home and --precise-houses, which every chart
// command takes.
std::vector<OptionDeclaration> ChartOptions();

// The birth-time assistant's options of the natal command: --province (the
// place's zone in the tz database), --dst auto|on|off, --solar-time.
std::vector<OptionDeclaration> BirthTimeOptions();

// The value of --dst.
DstMode DstModeOf(const std::string& text);

class NatalSession {
 public:
  // Computes the chart from ChartOptions(); `painted` draws a real picture
  // (for --picture). An error carries the option at fault or the engine's
  // message.
  static Result<std::unique_ptr<NatalSession>> Start(const Arguments& args, bool painted);

  MZhanXingEx& engine() { return *engine_; }
  const MZhanXingEx& engine() const { return *engine_; }
  RichTextBox& text() { return text_; }
  ChartPicture& picture() { return picture_; }
  // The birth as charted: after a daylight-saving correction, in standard time.
  const BirthRecord& birth() const { return birth_; }
  // The daylight-saving check of the birth, when BirthTimeOptions() were declared.
  const std::optional<DaylightSavingDecision>& daylight_saving() const { return daylight_saving_; }

 private:
  explicit NatalSession(bool painted) : picture_(painted) {}
  RichTextBox text_;
  ChartPicture picture_;
  std::unique_ptr<MZhanXingEx> engine_;
  BirthRecord birth_;
  std::optional<DaylightSavingDecision> daylight_saving_;
};

}  // namespace chengyao::cli
