// Where the user manual lives: help/ beside the executable (build tree), or
// share/chengyao/help/ of an installation. index.html is the manual,
// about.html the program's own page behind the logo.
#pragma once

#include <string>

namespace chengyao {

// The folder holding the manual, ending in '/'.
std::string HelpDir();
std::string HelpIndexPath();  // HelpDir() + "index.html"
std::string AboutPagePath();  // HelpDir() + "about.html"

}  // namespace chengyao
