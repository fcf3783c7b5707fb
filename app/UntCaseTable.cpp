/*
 * Moves cases between the store and CSV or JSON table files. Export settles the scope, then the
 * path and format, and only then reads the cases and writes the file. Import reads the file, asks
 * for the category rule and runs ImportCaseTable, a second time if the user accepts bad rows; the
 * tree is then rebuilt around the new cases. Cancelling a dialog ends either command, and errors
 * go to a box titled after the command.
 */
#include "app/UntCaseTable.h"

#include <QFileInfo>

#include "app/CaseTransfer.h"
#include "app/UntCaseTree.h"
#include "app/UntImportCategory.h"
#include "app/UntMain.h"
#include "cases/CategoryList.h"
#include "platform/FileIo.h"

namespace chengyao {
namespace {

FileDialogRequest TableDialog(const char* title) {
  return {QString::fromUtf8(title), QString::fromUtf8("CSV 表格 (*.csv);;JSON 文件 (*.json)"),
          QStringLiteral("caseTable")};
}

BoxAnswer Show(TFrmMain& window, const MessageBoxRequest& box) { return window.services().ShowBox(&window, box); }

MessageBoxRequest ErrorBox(const std::string& text, const char* title) {
  return {text, title, BoxIcon::Error, BoxButtons::Ok};
}

}  // namespace

void ExportCasesToTable(TFrmMain& window) {
  // While the tree shows the hits of a search the user picks which cases go.
  ExportScope scope = ExportScope::kAll;
  std::optional<std::vector<int>> found;
  // Stays empty when the window has no CaseRecords child or its tree shows no search result; then
  // no question is asked and all cases go.
  if (const auto* records = window.findChild<CaseRecords*>()) found = records->SearchResultSlots();
  if (found) {
    const BoxAnswer answer = Show(window, ExportScopeQuestion(found->size()));
    // Yes takes the hits, No keeps kAll, and another answer cancels the export.
    if (answer != BoxAnswer::Yes && answer != BoxAnswer::No) return;
    if (answer == BoxAnswer::Yes) scope = ExportScope::kFound;
  }
  std::optional<FileChoice> choice = window.services().AskSaveFile(&window, TableDialog(kExportTableTitle));
  if (!choice) return;
  std::string path = choice->path.toStdString();
  const TableFormat format = ChosenFormat(path, choice->filterIndex);
  const char* extension = format == TableFormat::kJson ? ".json" : ".csv";
  // The extension is appended, not swapped in: with kJson chosen, "cases" becomes "cases.json".
  if (ChosenFormat(path, -1) != format || !(path.ends_with(".csv") || path.ends_with(".json"))) path += extension;
  Result<std::vector<SlotRecord>> cases =
      scope == ExportScope::kFound ? CasesAt(window.store(), *found) : CasesFound(window.store(), SearchCriteria());
  if (!cases) return (void)Show(window, ErrorBox(cases.message(), kExportTableTitle));
  if (Status s = WriteFileAtomically(SystemFileIo(), path, CasesToTable(*cases, format)); !s) {
    return (void)Show(window, ErrorBox(s.message(), kExportTableTitle));
  }
  Show(window, ExportDoneBox(cases->size(), path, scope));
}

void ImportCasesFromTable(TFrmMain& window) {
  std::optional<FileChoice> choice = window.services().AskOpenFile(&window, TableDialog(kImportTableTitle));
  if (!choice) return;
  const std::string path = choice->path.toStdString();
  const TableFormat format = ChosenFormat(path, choice->filterIndex);
  Result<std::string> bytes = SystemFileIo().ReadFile(path);
  if (!bytes) return (void)Show(window, ErrorBox(bytes.message(), kImportTableTitle));
  TFrmImportCategory rule(&window, window.services(), window.settings_ini(), QFileInfo(choice->path).fileName());
  if (rule.exec() != QDialog::Accepted) return;
  const std::optional<std::string> category = rule.category();
  // The last argument is false on this run and true on the second, which is made only after a Yes
  // to the box about the problems. Both runs use the bytes read above, so a change to the file in
  // between has no effect.
  Result<TableImport> done = ImportCaseTable(window.store(), *bytes, format, category, false);
  if (done && !done->problems.empty()) {
    if (Show(window, ImportReportBox(*done)) != BoxAnswer::Yes) return;
    done = ImportCaseTable(window.store(), *bytes, format, category, true);
  }
  if (!done) return (void)Show(window, ErrorBox("“" + path + "”" + done.message(), kImportTableTitle));
  if (done->added > 0) {
    std::vector<int> shown;
    for (int i = 0; i < kStartupCaseSlots; ++i) shown.push_back(i);
    // max keeps a start-up slot from being listed twice: if kStartupCaseSlots were 10, firstSlot 8
    // and added 5, this loop would add 10 to 12, as 8 and 9 are already in.
    for (int i = std::max(done->firstSlot, kStartupCaseSlots); i < done->firstSlot + done->added; ++i) {
      shown.push_back(i);
    }
    window.RebuildCaseTree(shown);
    // A category typed anew joins the list, so the save and search dialogs
    // offer it as they do the tree's other categories.
    if (category) {
      if (Status s = AddToCategoryList(window.settings_ini(), *category); !s) {
        // The cases are in the store by now, so this failure is reported and the import still ends
        // with its closing box.
        Show(window, ErrorBox(s.message(), kImportTableTitle));
      }
    }
  }
  Show(window, ImportDoneBox(*done, category));
}

void InstallCaseTableCommands(TFrmMain& window) {
  window.SetCommand(MainCommand::ExportTable, [&window] { ExportCasesToTable(window); });
  window.SetCommand(MainCommand::ImportTable, [&window] { ImportCasesFromTable(window); });
}

}  // namespace chengyao
