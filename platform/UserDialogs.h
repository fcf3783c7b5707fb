// What a window asks of the user and of the system beyond its own controls:
// message boxes, the clock and the colour picker. Windows and their models
// reach them only through this interface, so that tests can answer the
// boxes, fix the time and pick colours without a display.
//
//   void Model::Delete(UserDialogs& ui) {
//     if (!ui.Ask("确定要删除…吗？", "注意", MessageIcon::kWarning)) return;
//     ...
//     ui.ShowPlain("完成");
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/DateTime.h"

namespace chengyao {

enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;

  // A box with text, title and icon and one OK button.
  virtual void Show(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // A Yes/No question; true for Yes.
  virtual bool Ask(const std::string& text, const std::string& title, MessageIcon icon) = 0;
  // A plain box titled with the application title.
  virtual void ShowPlain(const std::string& text) = 0;
  // The application's general error box (application title, error icon),
  // for a failure no message of the window covers, such as a refused write.
  virtual void ShowFailure(const std::string& text) = 0;
  // The current local date and time.
  virtual DateTime Now() const = 0;
  // The colour picker preset to `initial` (blue × 65536 + green × 256 + red);
  // nullopt when the user cancels.
  virtual std::optional<std::uint32_t> PickColor(std::uint32_t initial) = 0;
};

}  // namespace chengyao
