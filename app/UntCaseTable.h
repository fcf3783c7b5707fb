// The file menu's "导出为表格…" and "从表格导入…": the cases out to a CSV or
// JSON table (all of them, or, while the case tree shows the hits of a
// search and the user says so, the cases it lists), and the rows of such a
// table checked and added as new cases in one change of the store, each in
// its own category or all in one chosen in TFrmImportCategory, with the bad
// rows listed in a box first.
#pragma once

namespace chengyao {

class TFrmMain;

void ExportCasesToTable(TFrmMain& window);
void ImportCasesFromTable(TFrmMain& window);
// Registers both with the window's file menu.
void InstallCaseTableCommands(TFrmMain& window);

}  // namespace chengyao
