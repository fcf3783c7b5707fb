// chengyao: the desktop program.
//   chengyao [--close-after MS]   (the option closes the window after MS
//                                  milliseconds; used by the start-up test)
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/UntMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(chengyao::kApplicationTitle));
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
