// Where the user manual lives: share/chengyao/help/ beside the executable's
// bin/ folder, in the build tree as in an installation. index.html is the manual,
// about.html the program's own page behind the logo.
#pragma once

#include <optional>
#include <string>

#include "app/MessageBoxRequest.h"

namespace chengyao {

inline constexpr const char* kHelpBoxTitle = "软件帮助";  // the manual
inline constexpr const char* kPageBoxTitle = "澄曜占星";  // the logo's page

// The folder holding the manual, ending in '/'.
std::string HelpDir();
std::string HelpIndexPath();  // HelpDir() + "index.html"
std::string AboutPagePath();  // HelpDir() + "about.html"

// The box for a local file (the manual or the program's page) that is
// missing; nullopt when it is there. The desktop's opener would only fail
// later, where nobody sees it.
std::optional<MessageBoxRequest> MissingFileBox(const std::string& path, const std::string& title);
// The box when the desktop refused to open `target` (a file or address):
// no program on this computer opens it.
MessageBoxRequest NotOpenedBox(const std::string& target, const std::string& title);

}  // namespace chengyao
