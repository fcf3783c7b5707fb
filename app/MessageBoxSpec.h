// A message box as the window's rules describe it, without a toolkit: the
// text, the title, the icon and the buttons. The window shows it through
// its services (UntMainServices.h); tests read it as it is.
#pragma once

#include <string>

namespace chengyao {

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

struct MessageBoxSpec {
  std::string text;
  std::string title;
  BoxIcon icon = BoxIcon::None;
  BoxButtons buttons = BoxButtons::Ok;
  bool operator==(const MessageBoxSpec&) const = default;
};

}  // namespace chengyao
