// The text page "天宫图解说" at work: the topic list's jump, the text's popup
// menu (editing, "设置选中文字", "导入命稿文件", "另存为", "打印命稿") and
// the options "命稿设置" ("默认", "字体设置", "背景色设置"). The rules live in
// app/TextPage.h; the window (TFrmMain) owns the controls, the services and
// the look's settings (read at FormShow, written at FormClose), and one
// TextPage bound to them (InstallDesktopWindows).
//
//   auto* page = new TextPage(window.Redtzhanxing, window.LstTitle, window.services(), &window);
//   window.SetCommand(MainCommand::TextDefault, [page] { page->OsetmoClick(); });
#pragma once

#include <QObject>
#include <memory>

#include "app/TextPage.h"

class QAction;
class QListWidget;
class QMenu;
class QPrinter;
class QTextEdit;
class QWidget;

namespace chengyao {

class MainWindowServices;
class QtChartTextBox;

class TextPage : public QObject {
  Q_OBJECT

 public:
  // owner: the window that owns the message boxes and dialogs (and this).
  TextPage(QTextEdit* edit, QListWidget* topics, MainWindowServices& services, QWidget* owner);
  ~TextPage() override;

  void LstTitleClick();
  void RdtsetFClick();
  void RdyimportClick();
  void RdysaveClick();
  void RpyprtClick();
  void OsetmoClick();
  void OmnusetfontClick();
  void OmnusetcolorClick();

  // The page's look as the control shows it, and set on the control.
  TextLook Look() const;
  void SetLook(const TextLook& look);
  // Replaces the text with a file's (rich or plain); false with the text
  // emptied when the file cannot be read.
  bool LoadFile(const std::string& path);
  // Prints the whole text on `printer` as it is set up; false on an error.
  bool Print(QPrinter& printer);
  // The text was replaced by the program (a new chart): "撤销" undoes the
  // user's edits only, never the program's writing.
  void ForgetEdits();
  // On only during a save as ".txt".
  bool plainTextMode() const { return plain_text_mode_; }

  // The popup menu, in order: 撤销 | 复制 粘贴 剪切 删除 全选 | 设置选中文字 |
  // 导入命稿文件 另存为 打印命稿.
  QMenu* PopMingGao = nullptr;
  QAction* ppyundo = nullptr;
  QAction* Rpycopy = nullptr;
  QAction* Rpypaste = nullptr;
  QAction* Rpycut = nullptr;
  QAction* Rpydel = nullptr;
  QAction* Rpyselall = nullptr;
  QAction* RdtsetF = nullptr;
  QAction* Rdyimport = nullptr;
  QAction* Rdysave = nullptr;
  QAction* Rpyprt = nullptr;

 private:
  void BuildMenu();
  void ShowMenu(const QPoint& at);
  bool WriteText(const TextSaveTarget& target);

  QTextEdit* edit_;
  QListWidget* topics_;
  MainWindowServices& services_;
  QWidget* owner_;
  std::unique_ptr<QtChartTextBox> search_box_;
  bool plain_text_mode_ = false;
};

}  // namespace chengyao
