// The application object as the desktop program sets it up: its title (the
// title of plain message boxes), Qt's own Chinese translation so that
// standard buttons and dialogs speak Chinese whatever the system locale, and
// the window font.
#pragma once

class QApplication;

namespace chengyao {

// Returns false when Qt's Chinese translation could not be loaded (the
// program still runs, with Qt's English texts).
bool SetUpApplication(QApplication& app);

}  // namespace chengyao
