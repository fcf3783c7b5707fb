/*
 * Moves cases between the record store and a table: two readers gather slot-and-record pairs for
 * an export, and one importer checks the whole table before it touches the store. The importer
 * returns a TableImport with counts and bad rows, and the summary text and the message boxes are
 * worded from it alone. An import can therefore run twice, first without skipping to report the
 * bad rows, then with skip_bad once the user agrees to leave them out.
 */
#include "app/CaseTransfer.h"

#include <algorithm>

#include "cases/RecordBatch.h"

namespace chengyao {

Result<std::vector<SlotRecord>> CasesFound(MDataBase& store, SearchCriteria criteria) {
  std::vector<int> slots;
  std::vector<CaseRecord> records;
  if (Status s = store.Search(criteria, slots, records); !s) return s;
  std::vector<SlotRecord> cases;
  cases.reserve(slots.size());
  // Search fills the two lists in parallel, so position i in both belongs to the same case.
  for (std::size_t i = 0; i < slots.size(); ++i) cases.push_back({slots[i], std::move(records[i])});
  return cases;
}

Result<std::vector<SlotRecord>> CasesAt(MDataBase& store, std::vector<int> slots) {
  // unique drops only neighbouring repeats, so the sort has to come first: {7, 3, 7} becomes {3,
  // 7}.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  Result<std::vector<CaseRecord>> records = ReadLiveRecords(store, slots);
  if (!records) return records.status();
  std::vector<SlotRecord> cases;
  cases.reserve(records->size());
  // The slot comes from the record, not from the request, because deleted slots are left out and
  // the two lists may no longer line up.
  for (CaseRecord& r : *records) cases.push_back({r.index, std::move(r)});
  return cases;
}

Result<TableImport> ImportCaseTable(MDataBase& store, std::string_view bytes, TableFormat format,
                                    const std::optional<std::string>& category, bool skip_bad) {
  Result<CaseImport> read = ReadCaseTable(bytes, format, category);
  if (!read) return read.status();
  TableImport result;
  result.problems = std::move(read->problems);
  result.note = std::move(read->note);
  // Counts passed and failed rows together; the problems were moved into result above, so they are
  // counted there.
  result.rows = static_cast<int>(read->records.size() + result.problems.size());
  // Returning here leaves added at 0 and firstSlot at -1, while rows and problems still describe
  // the file.
  if (!result.problems.empty() && !skip_bad) return result;
  if (read->records.empty()) return result;
  Result<int> first = store.AppendRecords(read->records);
  if (!first) return Status::Error("导入失败，记录库未改动：" + first.message());
  result.added = static_cast<int>(read->records.size());
  result.firstSlot = *first;
  return result;
}

std::string ImportSummary(const TableImport& result, bool skip_bad) {
  std::string text;
  if (!result.note.empty()) text += result.note + "\n";
  const int bad = static_cast<int>(result.problems.size());
  if (bad > 0 && !skip_bad) {
    text += "文件共 " + std::to_string(result.rows) + " 行数据，其中 " + std::to_string(bad) +
            " 行有误，未导入任何命例（改正后重试，或只导入无误的行）：\n";
  } else {
    text += "已导入 " + std::to_string(result.added) + " 个命例";
    if (result.added > 0) {
      // The last number assumes consecutive slots: 3 cases from slot 5 read as 5 to 7.
      text += "（第 " + std::to_string(result.firstSlot) + " 至 " +
              std::to_string(result.firstSlot + result.added - 1) + " 号）";
    }
    // Bad rows reach this branch only with skip_bad set, so they really were skipped.
    text += bad > 0 ? "，跳过 " + std::to_string(bad) + " 行有误的数据：\n" : "\n";
  }
  return text + ProblemReport(result.problems);
}

MessageBoxRequest ExportScopeQuestion(std::size_t found) {
  const std::string n = std::to_string(found);
  MessageBoxRequest box{"命例列表中显示的是查找的结果，共 " + n + " 个命例。\n要只导出这 " + n +
                         " 个命例，还是导出记录库中的全部命例？",
                     kExportTableTitle, BoxIcon::Question, BoxButtons::YesNoCancel};
  box.yesText = "只导出查找结果";
  box.noText = "导出全部命例";
  return box;
}

MessageBoxRequest ExportDoneBox(std::size_t count, const std::string& path, ExportScope scope) {
  const std::string cases = std::to_string(count) + " 个命例";
  return {(scope == ExportScope::kFound ? "已导出查找到的 " : "已导出 ") + cases + "到“" + path + "”",
          kExportTableTitle, BoxIcon::Information, BoxButtons::Ok};
}

// Expects the result of a check that added nothing. With 40 rows of which 35 are bad, it lists 30,
// mentions 5 more and offers to import the remaining 5.
MessageBoxRequest ImportReportBox(const TableImport& checked) {
  constexpr std::size_t kListed = 30;
  std::string text = checked.note.empty() ? "" : checked.note + "\n";
  const std::size_t bad = checked.problems.size();
  text += "文件共 " + std::to_string(checked.rows) + " 行数据，其中 " + std::to_string(bad) + " 行有误：\n";
  std::vector<RowProblem> listed(checked.problems.begin(),
                                 checked.problems.begin() + static_cast<std::ptrdiff_t>(std::min(bad, kListed)));
  text += ProblemReport(listed);
  if (bad > kListed) text += "……另有 " + std::to_string(bad - kListed) + " 行有误\n";
  const int good = checked.rows - static_cast<int>(bad);
  // With no good row there is nothing to ask, so the box has only an OK button.
  if (good == 0) return {text + "没有可以导入的命例。", kImportTableTitle, BoxIcon::Warning, BoxButtons::Ok};
  return {text + "是否跳过有误的行，导入其余 " + std::to_string(good) + " 个命例？", kImportTableTitle,
          BoxIcon::Question, BoxButtons::YesNo};
}

MessageBoxRequest ImportDoneBox(const TableImport& done, const std::optional<std::string>& category) {
  std::string text = done.note.empty() ? "" : done.note + "\n";
  text += "已导入 " + std::to_string(done.added) + " 个命例";
  if (category && done.added > 0) text += "，都归入类别“" + *category + "”";
  if (!done.problems.empty()) text += "，跳过 " + std::to_string(done.problems.size()) + " 行有误的数据";
  return {text + "。", kImportTableTitle, BoxIcon::Information, BoxButtons::Ok};
}

// The extension wins over the filter: "a.csv" is CSV even with filter 1. Other names go by the
// filter, where 1 means JSON and any other index CSV.
TableFormat ChosenFormat(const std::string& path, int filter_index) {
  if (path.ends_with(".csv") || path.ends_with(".CSV")) return TableFormat::kCsv;
  if (path.ends_with(".json") || path.ends_with(".JSON") || path.ends_with(".jsonl")) return TableFormat::kJson;
  return filter_index == 1 ? TableFormat::kJson : TableFormat::kCsv;
}

}  // namespace chengyao
