// The one place where the windows of other subsystems register with the
// main window: each adds its commands (and, for the transit chart, its
// dialog) here. A command left out keeps its menu item or button disabled.
#include "app/UntMain.h"

namespace chengyao {

void InstallDesktopWindows(TFrmMain& window) {
  (void)window;
  // Case records: MainCommand::SaveCase, NewCase, ImportDataFiles,
  //   ExportDataFiles, ClearDataFiles; window.SetCaseTreeBuilder(...).
  // Text page: MainCommand::TextDefault, TextFont, TextBackground.
  // Tool windows: MainCommand::BloodTest, PlaceEditor, PerpetualCalendar,
  //   ChartSettings; window.SetTransitDialog(...).
}

}  // namespace chengyao
