// Print-quality output of the main window: "另存为SVG/PDF" in the chart
// picture's popup menu (the chart on show as vector graphics) and
// "导出报告(PDF)…" in the file menu (the natal chart's whole reading as an
// A4 booklet). Dialogs and boxes go through the window's services.
#pragma once

class QAction;

namespace chengyao {

class TFrmMain;

struct ChartExportActions {
  QAction* saveVector = nullptr;  // "另存为SVG/PDF"
  QAction* exportReport = nullptr;  // "导出报告(PDF)…"
};

ChartExportActions InstallChartExport(TFrmMain& window);

// The handlers, also for tests.
void SaveChartAsVector(TFrmMain& window);
void ExportChartReport(TFrmMain& window);

}  // namespace chengyao
