// MainWindowServices for tests and benchmarks: every box and dialog is
// answered from queues set beforehand, and every box shown is recorded.
// Yes/No questions take the next answer (Yes when none is queued).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/UntMain.h"
#include "app/UntMainServices.h"

namespace chengyao::test_support {

class AnsweringServices : public MainWindowServices {
 public:
  std::vector<MessageBoxRequest> boxes;
  std::deque<BoxAnswer> answers;
  BoxAnswer unqueued = BoxAnswer::Yes;
  std::deque<std::optional<QString>> texts;  // input boxes; cancelled when empty
  std::optional<FileChoice> open_choice;
  std::optional<FileChoice> save_choice;
  std::optional<QString> folder;
  DateTime now = *DateTime::FromParts(2026, 12, 21, 9, 41);

  BoxAnswer ShowBox(QWidget*, const MessageBoxRequest& box) override {
    boxes.push_back(box);
    if (box.buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    if (answers.empty()) return unqueued;
    const BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowPlain(QWidget* owner, const std::string& text) override {
    ShowBox(owner, {text, kApplicationTitle, BoxIcon::None, BoxButtons::Ok});
  }
  DateTime Now() override { return now; }
  std::optional<FileChoice> AskSaveFile(QWidget*, const FileDialogRequest&) override { return save_choice; }
  std::optional<FileChoice> AskOpenFile(QWidget*, const FileDialogRequest&) override { return open_choice; }
  std::optional<QString> AskFolder(QWidget*, const QString&) override { return folder; }
  bool AskPrint(QWidget*, QPrinter&) override { return false; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  std::optional<QColor> AskColor(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&) override {
    if (texts.empty()) return std::nullopt;
    // Taken apart by hand: GCC 12 misreads a moved optional<QString>.
    const bool cancelled = !texts.front().has_value();
    const QString text = cancelled ? QString() : *texts.front();
    texts.pop_front();
    if (cancelled) return std::nullopt;
    return text;
  }
  bool OpenUrl(const QUrl&) override { return true; }
  bool StartProgram(const QString&, const QStringList&) override { return true; }

  std::string LastText() const { return boxes.empty() ? "" : boxes.back().text; }
};

}  // namespace chengyao::test_support
