// The program's title, on the main window and on every plain message box.
#pragma once

#include "app/Version.h"

namespace chengyao {

// "澄曜天文占星v3.5": the title follows the version's major and minor.
inline constexpr const char* kApplicationTitle = "澄曜天文占星v" CHENGYAO_VERSION_SHORT;

}  // namespace chengyao
