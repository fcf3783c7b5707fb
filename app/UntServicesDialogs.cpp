#include "app/UntServicesDialogs.h"

#include "app/UntMain.h"

namespace chengyao {
namespace {

BoxIcon ToBoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return BoxIcon::Information;
    case MessageIcon::kWarning:
      return BoxIcon::Warning;
    case MessageIcon::kError:
      return BoxIcon::Error;
    case MessageIcon::kQuestion:
      return BoxIcon::Question;
    case MessageIcon::kNone:
      break;
  }
  return BoxIcon::None;
}

}  // namespace

void ServicesDialogs::Show(const std::string& text, const std::string& title, MessageIcon icon) {
  services_.ShowBox(owner_, {text, title, ToBoxIcon(icon), BoxButtons::Ok});
}

bool ServicesDialogs::Ask(const std::string& text, const std::string& title, MessageIcon icon) {
  return services_.ShowBox(owner_, {text, title, ToBoxIcon(icon), BoxButtons::YesNo}) == BoxAnswer::Yes;
}

void ServicesDialogs::ShowPlain(const std::string& text) { services_.ShowPlain(owner_, text); }

void ServicesDialogs::ShowFailure(const std::string& text) {
  services_.ShowBox(owner_, {text, kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
}

std::optional<std::uint32_t> ServicesDialogs::PickColor(std::uint32_t initial) {
  const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  const std::optional<QColor> chosen = services_.AskColor(owner_, start);
  if (!chosen) return std::nullopt;
  return static_cast<std::uint32_t>(chosen->red()) | (static_cast<std::uint32_t>(chosen->green()) << 8) |
         (static_cast<std::uint32_t>(chosen->blue()) << 16);
}

}  // namespace chengyao
