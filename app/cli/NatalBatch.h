// chengyao-cli natal --batch FILE: natal charts for every row of a table of
// births (CSV or JSON lines with the columns of `cases export`), one JSON
// object a line in the order of the rows: the chart as `natal --json`
// prints it, or {"row":N,"line":L,"error":"…"} for a row that gives none.
//
// Rows are shared out in blocks among threads, one chart engine each (and
// one picture and text when --picture-dir or --text-dir asks for files
// named after the row number: 1.png, 1.txt, …); the blocks are written in
// their order as they are done. set.ini is read once for the whole run.
#pragma once

#include <vector>

#include "app/cli/Command.h"

namespace chengyao::cli {

// The options only a batch takes.
std::vector<OptionDeclaration> BatchOptions();
int RunNatalBatch(const Arguments& args, CliOutput& out);

}  // namespace chengyao::cli
