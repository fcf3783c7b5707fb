/*
 * Answers dialogs from a script, so that tests run without a user. Each message is recorded in
 * `shown` with flags telling which method raised it, and Ask takes its replies from a queue filled
 * beforehand.
 */
#include "platform/testing/ScriptedDialogs.h"

namespace chengyao::test_support {

void ScriptedDialogs::Show(const std::string& text, const std::string& title, MessageIcon icon) {
  shown.push_back({text, title, icon, false, false, false});
}

bool ScriptedDialogs::Ask(const std::string& text, const std::string& title, MessageIcon icon) {
  shown.push_back({text, title, icon, true, false, false});
  // An empty queue means yes: with one queued no, the first question gets no and the second yes.
  if (answers.empty()) return true;
  bool yes = answers.front();
  answers.pop_front();
  return yes;
}

void ScriptedDialogs::ShowPlain(const std::string& text) {
  shown.push_back({text, "", MessageIcon::kNone, false, true, false});
}

void ScriptedDialogs::ShowFailure(const std::string& text) {
  shown.push_back({text, "", MessageIcon::kError, false, false, true});
}

std::optional<std::uint32_t> ScriptedDialogs::PickColor(std::uint32_t initial) {
  color_presets.push_back(initial);
  return picked_color;
}

}  // namespace chengyao::test_support
