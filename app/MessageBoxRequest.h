// A message box as the window's rules describe it, without a toolkit: the
// text, the title, the icon and the buttons. The window shows it through
// its services (UntMainServices.h); tests read it as it is.
#pragma once

#include <string>
#include <utility>

namespace chengyao {

enum class BoxIcon { None, Information, Warning, Error, Question };
// YesNoCancel: a choice between two ways on, or neither; closing the box
// answers Cancel.
enum class BoxButtons { Ok, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Yes, No, Cancel };

struct MessageBoxRequest {
  MessageBoxRequest() = default;
  MessageBoxRequest(std::string text_, std::string title_, BoxIcon icon_ = BoxIcon::None,
                 BoxButtons buttons_ = BoxButtons::Ok)
      : text(std::move(text_)), title(std::move(title_)), icon(icon_), buttons(buttons_) {}

  std::string text;
  std::string title;
  BoxIcon icon = BoxIcon::None;
  BoxButtons buttons = BoxButtons::Ok;
  // Captions of the Yes and No buttons when they say more than "是"/"否"
  // (what each way does); empty for the standard ones.
  std::string yesText;
  std::string noText;
  bool operator==(const MessageBoxRequest&) const = default;
};

}  // namespace chengyao
