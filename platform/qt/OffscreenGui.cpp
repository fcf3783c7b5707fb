#include "platform/qt/OffscreenGui.h"

#include <QGuiApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace chengyao {

void EnsureOffscreenGuiApplication(const char* program_name) {
  if (QGuiApplication::instance() != nullptr) return;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  });
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(program_name), nullptr};
  static QGuiApplication app(argc, argv);
  // Qt takes the environment's locale for everything; numbers written with
  // printf must keep their decimal point under de_DE or fr_FR too.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace chengyao
