#include "app/UntMainServices.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <utility>

#include "app/UntFontColorDialog.h"
#include "app/UntMain.h"

namespace chengyao {
namespace {

QMessageBox::Icon ToQt(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

}  // namespace

BoxAnswer QtMainWindowServices::ShowBox(QWidget* owner, const MessageBoxRequest& box) {
  QMessageBox mb(ToQt(box.icon), QString::fromStdString(box.title), QString::fromStdString(box.text),
                 ToQt(box.buttons), owner);
  mb.setAccessibleName(QString::fromStdString(box.title));
  mb.setAccessibleDescription(QString::fromStdString(box.text));
  const std::pair<QMessageBox::StandardButton, const std::string*> captions[] = {{QMessageBox::Yes, &box.yesText},
                                                                                {QMessageBox::No, &box.noText}};
  for (const auto& [which, caption] : captions) {
    QAbstractButton* button = mb.button(which);
    if (button == nullptr || caption->empty()) continue;
    button->setText(QString::fromStdString(*caption));
    button->setAccessibleName(button->text());
  }
  const int answer = mb.exec();
  switch (box.buttons) {
    case BoxButtons::Ok: return BoxAnswer::Ok;
    case BoxButtons::YesNo: return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
    case BoxButtons::YesNoCancel: break;
  }
  if (answer == QMessageBox::Yes) return BoxAnswer::Yes;
  return answer == QMessageBox::No ? BoxAnswer::No : BoxAnswer::Cancel;
}

void QtMainWindowServices::ShowPlain(QWidget* owner, const std::string& text) {
  ShowBox(owner, MessageBoxRequest{text, kApplicationTitle, BoxIcon::None, BoxButtons::Ok});
}

std::optional<FileChoice> QtMainWindowServices::AskFile(QWidget* owner, const FileDialogRequest& request,
                                                        bool save) {
  QFileDialog dialog(owner, request.title);
  dialog.setNameFilters(request.filter.split(";;"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QString());
  auto folder = last_folders_.find(request.key);
  dialog.setDirectory(folder != last_folders_.end() ? folder->second : QDir::homePath());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString path = dialog.selectedFiles().first();
  last_folders_[request.key] = QFileInfo(path).absolutePath();
  int index = static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
  return FileChoice{path, std::max(0, index)};
}

std::optional<FileChoice> QtMainWindowServices::AskSaveFile(QWidget* owner, const FileDialogRequest& request) {
  return AskFile(owner, request, true);
}

std::optional<FileChoice> QtMainWindowServices::AskOpenFile(QWidget* owner, const FileDialogRequest& request) {
  return AskFile(owner, request, false);
}

std::optional<QString> QtMainWindowServices::AskFolder(QWidget* owner, const QString& title) {
  QString& last = last_folders_[QStringLiteral("folder")];
  QString chosen = QFileDialog::getExistingDirectory(owner, title, last.isEmpty() ? QDir::homePath() : last);
  if (chosen.isEmpty()) return std::nullopt;
  last = chosen;
  return chosen;
}

bool QtMainWindowServices::AskPrint(QWidget* owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<QFont> QtMainWindowServices::AskFont(QWidget* owner, const QFont& initial) {
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, initial, owner);
  if (!ok) return std::nullopt;
  return font;
}

std::optional<QColor> QtMainWindowServices::AskColor(QWidget* owner, const QColor& initial) {
  QColor color = QColorDialog::getColor(initial, owner);
  if (!color.isValid()) return std::nullopt;
  return color;
}

std::optional<FontAndColor> MainWindowServices::AskFontAndColor(QWidget* owner, const FontAndColor& initial) {
  std::optional<QFont> font = AskFont(owner, initial.font);
  if (!font) return std::nullopt;
  return FontAndColor{*font, initial.color};
}

std::optional<FontAndColor> QtMainWindowServices::AskFontAndColor(QWidget* owner, const FontAndColor& initial) {
  FontColorDialog dialog(initial, owner);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

std::optional<QString> QtMainWindowServices::AskText(QWidget* owner, const QString& title,
                                                     const QString& prompt, const QString& initial) {
  bool ok = false;
  QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return text;
}

bool QtMainWindowServices::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool QtMainWindowServices::StartProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace chengyao
