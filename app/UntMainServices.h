// What the main window asks of the desktop: message boxes, the clock, the
// file, font, colour, folder and print dialogs, an input box, opening a
// document or address and starting a program. The window and the dialogs it
// opens reach these only through MainWindowServices, so that tests can
// answer every question (see ui_tests) and the program uses Qt's own
// dialogs (QtMainWindowServices).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <map>
#include <optional>
#include <string>

#include "app/MessageBoxRequest.h"
#include "platform/DateTime.h"

class QPrinter;
class QWidget;

namespace chengyao {

// A file dialog as the window sets it up. filter is Qt's form:
// "bmp格式 (*.bmp);;jpg格式 (*.jpg)".
struct FileDialogRequest {
  QString title;
  QString filter;
  QString key;  // which dialog: each remembers its own last folder
};

struct FileChoice {
  QString path;     // as chosen, no extension added
  int filterIndex;  // 0 for the first filter
};

struct FontAndColor {
  QFont font;
  QColor color;
};

class MainWindowServices {
 public:
  virtual ~MainWindowServices() = default;

  // A box owned by `owner` showing `box`: its text, title, icon and buttons.
  virtual BoxAnswer ShowBox(QWidget* owner, const MessageBoxRequest& box) = 0;
  // A plain box: OK only, titled with the application title.
  virtual void ShowPlain(QWidget* owner, const std::string& text) = 0;
  // The current local date and time.
  virtual DateTime Now() = 0;

  // The save dialog asks before replacing the file chosen in it; the folder
  // must exist. nullopt when cancelled.
  virtual std::optional<FileChoice> AskSaveFile(QWidget* owner, const FileDialogRequest& request) = 0;
  // The file and its folder must exist.
  virtual std::optional<FileChoice> AskOpenFile(QWidget* owner, const FileDialogRequest& request) = 0;
  virtual std::optional<QString> AskFolder(QWidget* owner, const QString& title) = 0;
  // The print dialog over `printer`; true when confirmed.
  virtual bool AskPrint(QWidget* owner, QPrinter& printer) = 0;
  // Font and colour dialogs starting from the given value.
  virtual std::optional<QFont> AskFont(QWidget* owner, const QFont& initial) = 0;
  virtual std::optional<QColor> AskColor(QWidget* owner, const QColor& initial) = 0;
  // The font dialog with the text colour beside it (name, size, style and
  // colour of a selection). Without an override: the font dialog alone,
  // the colour kept.
  virtual std::optional<FontAndColor> AskFontAndColor(QWidget* owner, const FontAndColor& initial);
  // An input box; nullopt when cancelled.
  virtual std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& prompt,
                                         const QString& initial) = 0;

  // Hands a file or web address to the desktop's opener; false when refused.
  virtual bool OpenUrl(const QUrl& url) = 0;
  // Starts a program beside this one, not waiting for it; false when it
  // could not be started.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

// The real desktop: QMessageBox, QFileDialog, QPrintDialog, QFontDialog,
// QColorDialog, QInputDialog, QDesktopServices and QProcess.
class QtMainWindowServices : public MainWindowServices {
 public:
  BoxAnswer ShowBox(QWidget* owner, const MessageBoxRequest& box) override;
  void ShowPlain(QWidget* owner, const std::string& text) override;
  DateTime Now() override { return DateTime::Now(); }
  std::optional<FileChoice> AskSaveFile(QWidget* owner, const FileDialogRequest& request) override;
  std::optional<FileChoice> AskOpenFile(QWidget* owner, const FileDialogRequest& request) override;
  std::optional<QString> AskFolder(QWidget* owner, const QString& title) override;
  bool AskPrint(QWidget* owner, QPrinter& printer) override;
  std::optional<QFont> AskFont(QWidget* owner, const QFont& initial) override;
  std::optional<QColor> AskColor(QWidget* owner, const QColor& initial) override;
  std::optional<FontAndColor> AskFontAndColor(QWidget* owner, const FontAndColor& initial) override;
  std::optional<QString> AskText(QWidget* owner, const QString& title, const QString& prompt,
                                 const QString& initial) override;
  bool OpenUrl(const QUrl& url) override;
  bool StartProgram(const QString& program, const QStringList& arguments) override;

 private:
  std::optional<FileChoice> AskFile(QWidget* owner, const FileDialogRequest& request, bool save);
  std::map<QString, QString> last_folders_;  // per dialog key, for this run
};

}  // namespace chengyao
