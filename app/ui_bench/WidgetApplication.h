// Window benchmarks need a QApplication, and Qt allows one application
// object: each benchmark file makes it when the program loads, before any
// benchmark runs, so that the picture benchmarks, which make a
// QGuiApplication when there is none, use it too.
#pragma once

#include <stdlib.h>

#include <QApplication>

namespace chengyao {

inline bool MakeWidgetApplication() {
  if (QCoreApplication::instance() == nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "chengyao-bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
  }
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace chengyao
