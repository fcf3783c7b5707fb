/*
 * Carries out two exports and hooks them into the window's menus. Both ask for a file name through
 * the window's services and stop silently on cancel. The vector export writes the drawing the
 * window already holds, while the report computes the natal chart again on an engine of its own.
 * InstallChartExport places the commands by looking up existing actions, so the menus must be
 * filled before it runs.
 */
#include "app/UntChartExport.h"

#include <QAction>
#include <QMenu>

#include "app/ChartReport.h"
#include "app/PictureCommands.h"
#include "app/UntIcons.h"
#include "app/UntMain.h"
#include "chart/Zhanxing.h"
#include "platform/RichTextBox.h"
#include "platform/qt/PdfBooklet.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/qt/VectorChart.h"

namespace chengyao {
namespace {

std::string S(const QString& s) { return s.toStdString(); }

void ReportOutcome(TFrmMain& window, const Status& status) {
  if (!status) {
    window.services().ShowBox(&window, {status.message(), kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
    return;
  }
  window.services().ShowPlain(&window, "已保存！");
}

// The file menu that holds "退出程序", and the separator above it.
QMenu* FileMenu(TFrmMain& window, QAction*& before) {
  // An action may be attached to several widgets, so owners that are not menus are skipped and the
  // first menu found wins.
  for (QObject* owner : window.N6->associatedObjects()) {
    auto* menu = qobject_cast<QMenu*>(owner);
    if (!menu) continue;
    const QList<QAction*> items = menu->actions();
    const qsizetype exit = items.indexOf(window.N6);
    // With the exit item at 5 and a separator at 4, new items go above the separator. The test for
    // exit > 0 keeps items[exit - 1] in range.
    before = exit > 0 && items[exit - 1]->isSeparator() ? items[exit - 1] : window.N6;
    return menu;
  }
  return nullptr;
}

}  // namespace

void SaveChartAsVector(TFrmMain& window) {
  std::optional<FileChoice> choice = window.services().AskSaveFile(
      &window, {QStringLiteral("另存为SVG/PDF"), QStringLiteral("svg格式 (*.svg);;pdf格式 (*.pdf)"),
                QStringLiteral("vectorpicture")});
  if (!choice) return;
  const std::string path = VectorPictureFileName(S(choice->path), choice->filterIndex);
  const DrawingJournal& drawing = window.ChartDrawing();
  // The filter index counts from 0, so 1 is the pdf entry; every other value writes SVG.
  ReportOutcome(window, choice->filterIndex == 1 ? WriteChartPdf(drawing, path) : WriteChartSvg(drawing, path));
}

void ExportChartReport(TFrmMain& window) {
  if (!window.chart_ready() || !window.engine()) {
    window.services().ShowBox(&window, {kNoNatalChartError, kApplicationTitle, BoxIcon::Information, BoxButtons::Ok});
    return;
  }
  std::optional<FileChoice> choice = window.services().AskSaveFile(
      &window, {QStringLiteral("导出报告(PDF)"), QStringLiteral("pdf格式 (*.pdf)"), QStringLiteral("report")});
  if (!choice) return;
  // The natal chart afresh, whatever the picture shows now (a transit
  // chart, say), with the same choices as the chart on show.
  RichTextBox text;
  // The engine is built on text and canvas, and the report reads both after the computation.
  // Declared first, they are destroyed after it.
  QtChartCanvas canvas;
  MZhanXingEx engine(text, canvas, window.program_dir());
  // Must precede ComputeNatal, so that the computation runs with this setting.
  engine.SetPillarsBySolarTime(window.engine()->pillars_by_solar_time());
  if (!engine.ComputeNatal(ChartedBirth(*window.engine()))) {
    ReportOutcome(window, Status::Error(engine.ErrorMessage()));
    return;
  }
  const Booklet booklet = MakeChartReport(engine, text, canvas.drawing());
  ReportOutcome(window, WritePdfBooklet(booklet, ReportFileName(S(choice->path))));
}

ChartExportActions InstallChartExport(TFrmMain& window) {
  ChartExportActions actions;
  actions.saveVector = new QAction(PaintedIcon(IconKind::SavePicture), QStringLiteral("另存为SVG/PDF"), &window);
  actions.saveVector->setObjectName("MenuItemVector");
  QObject::connect(actions.saveVector, &QAction::triggered, &window, [&window] { SaveChartAsVector(window); });
  const QList<QAction*> popup = window.PopZhangX->actions();
  const qsizetype save = popup.indexOf(window.MenuItem3);
  // With MenuItem3 at 2 of 5 items, the action goes before item 3. If MenuItem3 is last or absent,
  // the null pointer makes insertAction append.
  window.PopZhangX->insertAction(save >= 0 && save + 1 < popup.size() ? popup[save + 1] : nullptr, actions.saveVector);

  actions.exportReport = new QAction(PaintedIcon(IconKind::ExportData), QStringLiteral("导出报告(PDF)…"), &window);
  actions.exportReport->setObjectName("mnuF_report");
  QObject::connect(actions.exportReport, &QAction::triggered, &window, [&window] { ExportChartReport(window); });
  QAction* before = nullptr;
  // Without a file menu the action is still returned, owned by the window but placed in no menu.
  if (QMenu* file = FileMenu(window, before)) file->insertAction(before, actions.exportReport);
  return actions;
}

}  // namespace chengyao
