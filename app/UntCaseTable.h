// The file menu's "导出为表格…" and "从表格导入…": every case out to a CSV or
// JSON table, and the rows of such a table checked and added as new cases
// in one change of the store, with the bad rows listed in a box first.
#pragma once

namespace chengyao {

class TFrmMain;

void ExportCasesToTable(TFrmMain& window);
void ImportCasesFromTable(TFrmMain& window);
// Registers both with the window's file menu.
void InstallCaseTableCommands(TFrmMain& window);

}  // namespace chengyao
