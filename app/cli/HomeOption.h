// --home DIR: the folder holding skydat/ (it must exist; a mistyped one is
// refused rather than made), for every command that reads or
// writes the program's data (the default: CHENGYAO_HOME or the executable's
// folder, see platform/ProgramDir.h).
#pragma once

#include <string>

#include "app/cli/Command.h"

namespace chengyao::cli {

OptionDeclaration HomeOption();

// The program dir (ending in '/') named by --home or chosen by default, its
// skydat/ prepared; a notice about the default choice (ResolveProgramDir)
// is printed on standard error.
Result<std::string> HomeDir(const Arguments& args);

}  // namespace chengyao::cli
