// chengyao: the desktop program.
//   chengyao [--close-after MS]
// --close-after closes the window MS milliseconds after it was shown and
// filled (0: as soon as the event loop runs); used by the start-up test and
// the start-up benchmark.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "app/UntApplication.h"
#include "app/UntMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  chengyao::SetUpApplication(app);
  chengyao::TFrmMain window;
  window.show();
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--close-after") == 0) {
      int ms = std::atoi(argv[i + 1]);
      QTimer::singleShot(ms, &window, &QWidget::close);
    }
  }
  return QApplication::exec();
}
