#include "app/UntCaseTable.h"

#include "app/CaseTransfer.h"
#include "app/UntMain.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

FileDialogSpec TableDialog(const char* title) {
  return {QString::fromUtf8(title), QString::fromUtf8("CSV 表格 (*.csv);;JSON 文件 (*.json)"),
          QStringLiteral("caseTable")};
}

BoxAnswer Show(TFrmMain& window, const MessageBoxSpec& box) { return window.services().ShowBox(&window, box); }

MessageBoxSpec ErrorBox(const std::string& text, const char* title) {
  return {text, title, BoxIcon::Error, BoxButtons::Ok};
}

}  // namespace

void ExportCasesToTable(TFrmMain& window) {
  std::optional<FileChoice> choice = window.services().AskSaveFile(&window, TableDialog(kExportTableTitle));
  if (!choice) return;
  std::string path = choice->path.toStdString();
  const TableFormat format = ChosenFormat(path, choice->filterIndex);
  const char* extension = format == TableFormat::kJson ? ".json" : ".csv";
  if (ChosenFormat(path, -1) != format || !(path.ends_with(".csv") || path.ends_with(".json"))) path += extension;
  Result<std::vector<SlotRecord>> cases = CasesFound(window.store(), SearchCriteria());
  if (!cases) return (void)Show(window, ErrorBox(cases.message(), kExportTableTitle));
  if (Status s = WriteFileAtomically(SystemFileIo(), path, CasesToTable(*cases, format)); !s) {
    return (void)Show(window, ErrorBox(s.message(), kExportTableTitle));
  }
  Show(window, ExportDoneBox(cases->size(), path));
}

void ImportCasesFromTable(TFrmMain& window) {
  std::optional<FileChoice> choice = window.services().AskOpenFile(&window, TableDialog(kImportTableTitle));
  if (!choice) return;
  const std::string path = choice->path.toStdString();
  const TableFormat format = ChosenFormat(path, choice->filterIndex);
  Result<std::string> bytes = SystemFileIo().ReadFile(path);
  if (!bytes) return (void)Show(window, ErrorBox(bytes.message(), kImportTableTitle));
  Result<TableImport> done = ImportCaseTable(window.store(), *bytes, format, std::nullopt, false);
  if (done && !done->problems.empty()) {
    if (Show(window, ImportReportBox(*done)) != BoxAnswer::Yes) return;
    done = ImportCaseTable(window.store(), *bytes, format, std::nullopt, true);
  }
  if (!done) return (void)Show(window, ErrorBox("“" + path + "”" + done.message(), kImportTableTitle));
  if (done->added > 0) {
    std::vector<int> shown;
    for (int i = 0; i < kStartupCaseSlots; ++i) shown.push_back(i);
    for (int i = std::max(done->firstSlot, kStartupCaseSlots); i < done->firstSlot + done->added; ++i) {
      shown.push_back(i);
    }
    window.RebuildCaseTree(shown);
  }
  Show(window, ImportDoneBox(*done));
}

void InstallCaseTableCommands(TFrmMain& window) {
  window.SetCommand(MainCommand::ExportTable, [&window] { ExportCasesToTable(window); });
  window.SetCommand(MainCommand::ImportTable, [&window] { ImportCasesFromTable(window); });
}

}  // namespace chengyao
