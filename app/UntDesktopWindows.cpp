// The one place where the windows of other subsystems register with the
// main window: each adds its commands (and, for the transit chart, its
// dialog) here. A command left out keeps its menu item or button disabled.
#include <QPointer>
#include <memory>

#include "app/BirthPanel.h"
#include "app/UntCaseTable.h"
#include "app/UntCaseTree.h"
#include "app/UntChartExport.h"
#include "app/UntMain.h"
#include "app/UntServicesDialogs.h"
#include "app/UntTextPage.h"
#include "chart/TransitEventText.h"
#include "chart/UntBirthTime.h"
#include "chart/UntLiuN.h"
#include "chart/UntSetPan.h"
#include "chart/UntTransitEvents.h"
#include "chart/Zhanxing.h"
#include "places/UntDiLi.h"
#include "tools/UntWnl.h"
#include "tools/UntXue.h"

namespace chengyao {
namespace {

// The one perpetual calendar and the dialogs it asks through; both live as
// long as the main window's command does.
struct CalendarSlot {
  explicit CalendarSlot(TFrmMain& window) : ui(window.services(), &window) {}
  ServicesDialogs ui;
  QPointer<TFrmWnl> window;
};

}  // namespace

void InstallDesktopWindows(TFrmMain& window) {
  InstallCaseRecords(window);  // the case tree, saving, the data files
  InstallCaseTableCommands(window);  // "导出为表格…", "从表格导入…"

  // The text page: the topic list, the text's popup menu and "命稿设置".
  auto* text_page = new TextPage(window.Redtzhanxing, window.LstTitle, window.services(), &window);
  window.SetCommand(MainCommand::TextDefault, [text_page] { text_page->OsetmoClick(); });
  window.SetCommand(MainCommand::TextFont, [text_page] { text_page->OmnusetfontClick(); });
  window.SetCommand(MainCommand::TextBackground, [text_page] { text_page->OmnusetcolorClick(); });
  QObject::connect(&window, &TFrmMain::natalChartShown, text_page, &TextPage::ForgetEdits);

  // "流": the transit moment of the chart on show.
  window.SetTransitDialog([&window](QWidget* owner, TransitMoment& moment) {
    ServicesDialogs ui(window.services(), owner);
    TFrmLiuNian dialog(moment, ui, owner);
    return dialog.exec() == QDialog::Accepted;
  });
  // "排盘设置": the next chart takes the new settings; the one on show stays.
  window.SetCommand(MainCommand::ChartSettings, [&window] {
    ServicesDialogs ui(window.services(), &window);
    TFrmSetPan dialog(window.program_dir(), ui, &window);
    dialog.exec();
  });
  // "经纬度设置": the panel's lists read the file afresh at their next
  // province click.
  window.SetCommand(MainCommand::PlaceEditor, [&window] {
    ServicesDialogs ui(window.services(), &window);
    TFrmDiLi dialog(window.program_dir(), ui, &window);
    dialog.exec();
  });
  // "万年历": modeless, at most one. With a chart on show its days carry the
  // chart's transit events; a new chart brings its own.
  auto calendar = std::make_shared<CalendarSlot>(window);
  auto give_events = [&window, calendar] {
    if (calendar->window == nullptr || !window.chart_ready() || window.engine() == nullptr) return;
    const ChartRecord natal = window.engine()->chart();
    const int zone = window.engine()->birth().zone;
    calendar->window->SetNotesProvider(
        [natal, zone](int year, int month) { return TransitNotesOfMonth(natal, zone, year, month); });
  };
  window.SetCommand(MainCommand::PerpetualCalendar, [&window, calendar, give_events] {
    ShowPerpetualCalendar(calendar->window, calendar->ui, &window);
    give_events();
  });
  QObject::connect(&window, &TFrmMain::natalChartShown, &window, give_events);
  // "另存为SVG/PDF" in the picture's popup, "导出报告(PDF)…" in the file menu.
  InstallChartExport(window);
  // "行运事件": the events of a span for the chart on show; a row draws its
  // transit chart.
  window.SetCommand(MainCommand::TransitEvents, [&window] {
    if (!window.chart_ready() || window.engine() == nullptr) {
      window.services().ShowBox(&window, TransitRefusal());
      return;
    }
    ServicesDialogs ui(window.services(), &window);
    TFrmTransitEvents dialog(window.engine()->chart(), window.engine()->birth().zone, ui,
                             [&window](const TransitMoment& m) { window.ShowTransitChart(m); }, &window);
    dialog.exec();
  });
  // "出生时间核对": daylight saving, true solar time and the minutes where the
  // chart on show would change.
  window.SetCommand(MainCommand::BirthTimeCheck, [&window] {
    if (!window.chart_ready()) {
      window.services().ShowBox(&window, TransitRefusal());
      return;
    }
    TFrmBirthTime dialog(window.birth_record(), window.daylightSaving(), window.program_dir(), &window);
    dialog.exec();
  });
  // "血型测试".
  window.SetCommand(MainCommand::BloodTest, [&window] {
    TFrmXue dialog(&window);
    dialog.exec();
  });
}

}  // namespace chengyao
