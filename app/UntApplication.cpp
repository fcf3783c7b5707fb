/*
 * Applies the titles, a fixed Chinese locale, the font and Qt's translations to the application
 * object; one catalogue found is enough for success.
 */
#include "app/UntApplication.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/UntMain.h"
#include "platform/qt/QtChartCanvas.h"

namespace chengyao {

bool SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setDesktopFileName("chengyao");
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  QFont font(QtChartCanvas::FamilyFor("宋体"));
  font.setPixelSize(12);
  QApplication::setFont(font);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool loaded = false;
  for (const char* catalogue : {"qtbase_zh_CN", "qt_zh_CN"}) {
    // The application is the parent because an installed translator is used by pointer and must
    // outlive the lookups; one that fails to load is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QString::fromUtf8(catalogue), folder)) {
      QApplication::installTranslator(translator);
      loaded = true;
    } else {
      delete translator;
    }
  }
  return loaded;
}

}  // namespace chengyao
