// UserDialogs for tests: records every box, answers questions from a queue
// (Yes when it runs dry), returns a fixed clock and a scripted colour.
//
//   ScriptedDialogs ui;
//   ui.answers = {false};               // the next question gets No
//   model.Delete(ui);
//   EXPECT_EQ(ui.shown.back().text, "完成");
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserDialogs.h"

namespace chengyao::test_support {

class ScriptedDialogs final : public UserDialogs {
 public:
  struct Box {
    std::string text, title;
    MessageIcon icon = MessageIcon::kNone;
    bool question = false;
    bool plain = false;
    bool failure = false;
  };

  void Show(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool Ask(const std::string& text, const std::string& title, MessageIcon icon) override;
  void ShowPlain(const std::string& text) override;
  void ShowFailure(const std::string& text) override;
  DateTime Now() const override { return now; }
  std::optional<std::uint32_t> PickColor(std::uint32_t initial) override;

  // The text of the last box, or "" when none was shown.
  std::string LastText() const { return shown.empty() ? "" : shown.back().text; }

  std::vector<Box> shown;
  std::deque<bool> answers;
  DateTime now = *DateTime::FromParts(2024, 2, 10, 14, 30);
  std::optional<std::uint32_t> picked_color;  // nullopt: the picker is cancelled
  std::vector<std::uint32_t> color_presets;   // what each PickColor was preset to
};

}  // namespace chengyao::test_support
