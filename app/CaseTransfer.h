// Cases between the record store and a table file, the steps the command
// line and the desktop program share.
//
//   Result<std::vector<SlotRecord>> found = CasesFound(store, criteria);
//   std::string csv = CasesToTable(*found, TableFormat::kCsv);
//   Result<TableImport> in = ImportCaseTable(store, bytes, TableFormat::kCsv, std::nullopt, false);
//   if (in && !in->problems.empty()) ShowReport(ProblemReport(in->problems));
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CaseTable.h"
#include "app/MessageBoxRequest.h"
#include "cases/Database.h"

namespace chengyao {

// The live records a search finds, ascending by slot, read in one scan.
Result<std::vector<SlotRecord>> CasesFound(MDataBase& store, SearchCriteria criteria);
// The live records among these slots, ascending by slot (the case tree's
// cases, say); a slot deleted since is left out.
Result<std::vector<SlotRecord>> CasesAt(MDataBase& store, std::vector<int> slots);

struct TableImport {
  std::vector<RowProblem> problems;  // bad rows, by line
  std::string note;                  // how the file was read
  int rows = 0;                      // data rows in the file
  int added = 0;                     // records added
  int firstSlot = -1;                // slot of the first, when any was added
};

// Checks every row; when all pass (or skip_bad is set) adds the good ones in
// one change of the store, else adds nothing. A failure of the store leaves
// it as it was.
Result<TableImport> ImportCaseTable(MDataBase& store, std::string_view bytes, TableFormat format,
                                    const std::optional<std::string>& category, bool skip_bad);

// "导入 N 个命例" or why nothing was added, then the bad rows.
std::string ImportSummary(const TableImport& result, bool skip_bad);

// The desktop program's boxes for the same steps.
inline constexpr const char* kExportTableTitle = "导出为表格";
inline constexpr const char* kImportTableTitle = "从表格导入";
// Which cases an export writes: every live case, or the ones the case tree
// lists while it shows the result of a search.
enum class ExportScope { kAll, kFound };
// Asked when the tree shows a search result: Yes the found cases, No all of
// them, Cancel nothing.
MessageBoxRequest ExportScopeQuestion(std::size_t found);
MessageBoxRequest ExportDoneBox(std::size_t count, const std::string& path, ExportScope scope = ExportScope::kAll);
// The bad rows of a check (at most the first 30 listed); a Yes/No question
// whether to import the good rows when there are any.
MessageBoxRequest ImportReportBox(const TableImport& checked);
// category: the one every row was put into, or nullopt when each kept its own.
MessageBoxRequest ImportDoneBox(const TableImport& done, const std::optional<std::string>& category = std::nullopt);
// Table format of a chosen file: its extension, else the dialog's filter.
TableFormat ChosenFormat(const std::string& path, int filter_index);

}  // namespace chengyao
