// The help texts and the manual page of chengyao-cli, written from the
// command declarations (Command.h).
//
//   chengyao-cli --help              ProgramHelp: the commands and their summaries
//   chengyao-cli natal --help        CommandHelp: usage, options, notes
//   chengyao-cli cases add --help    VerbHelp: the verb's usage and options
//   chengyao-cli --manpage           ManualPage: groff man(1) text of everything
#pragma once

#include <string>

#include "app/cli/Command.h"

namespace chengyao::cli {

// "chengyao-cli cases [--home DIR] show N [--json]"; verb may be null.
std::string UsageLine(const CommandDeclaration& command, const VerbDeclaration* verb);

std::string ProgramHelp(const std::string& version);
std::string CommandHelp(const CommandDeclaration& command);
std::string VerbHelp(const CommandDeclaration& command, const VerbDeclaration& verb);

// The page of chengyao-cli(1) in groff's man macros.
std::string ManualPage(const std::string& version);

}  // namespace chengyao::cli
