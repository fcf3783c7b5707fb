// The text page in the main window, offscreen: every question the page asks
// is answered by a scripted MainWindowServices.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <deque>
#include <functional>

#include "app/UntMain.h"
#include "app/UntFontColorDialog.h"
#include "app/UntTextPage.h"
#include "chart/ChartTypes.h"
#include "platform/IniFile.h"
#include "platform/RtfReader.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// fromStdString() decodes UTF-8, so Chinese literals and paths held as std::string come through
// intact.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Answers the window's dialogs from queues and preset values that a test fills in beforehand, and
// records what was shown. The queues are used up front first; the optional values stay set and
// give the same answer on each call.
struct ScriptedServices : MainWindowServices {
  std::vector<MessageBoxRequest> boxes;  // every box shown, plain ones with the application title
  std::deque<BoxAnswer> answers;      // for Yes/No boxes; Yes when empty
  std::deque<FileChoice> files;       // for the file dialogs; cancelled when empty
  // Plays the print dialog: it may configure the printer it is handed, and its result becomes
  // AskPrint's result. The default of false acts as a cancelled dialog.
  std::function<bool(QPrinter&)> print = [](QPrinter&) { return false; };
  std::optional<QFont> font;
  std::optional<QColor> color;
  std::optional<FontAndColor> fontAndColor;
  int fontAndColorAsked = 0;
  int printAsked = 0;

  // An Ok box is recorded but takes nothing from answers, so a message appearing between two
  // questions does not shift the scripted replies.
  BoxAnswer ShowBox(QWidget*, const MessageBoxRequest& box) override {
    boxes.push_back(box);
    if (box.buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    if (answers.empty()) return BoxAnswer::Yes;
    BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Builds the same request as Plain() below, which lets tests compare boxes with Plain(text) by
  // equality.
  void ShowPlain(QWidget*, const std::string& text) override {
    boxes.push_back({text, kApplicationTitle, BoxIcon::None, BoxButtons::Ok});
  }
  DateTime Now() override { return DateTime::Now(); }
  // The save and open dialogs share this one queue, so files must list the choices in the order
  // the dialogs open. A save followed by an import takes entry 0 for the save and entry 1 for the
  // import.
  std::optional<FileChoice> NextFile() {
    if (files.empty()) return std::nullopt;
    FileChoice f = files.front();
    files.pop_front();
    return f;
  }
  std::optional<FileChoice> AskSaveFile(QWidget*, const FileDialogRequest&) override { return NextFile(); }
  std::optional<FileChoice> AskOpenFile(QWidget*, const FileDialogRequest&) override { return NextFile(); }
  std::optional<QString> AskFolder(QWidget*, const QString&) override { return std::nullopt; }
  bool AskPrint(QWidget*, QPrinter& printer) override {
    ++printAsked;
    return print(printer);
  }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return font; }
  std::optional<QColor> AskColor(QWidget*, const QColor&) override { return color; }
  // The call is counted even when the answer is empty, so a test can tell a dialog that was
  // cancelled from one that was not opened.
  std::optional<FontAndColor> AskFontAndColor(QWidget*, const FontAndColor&) override {
    ++fontAndColorAsked;
    return fontAndColor;
  }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  bool OpenUrl(const QUrl&) override { return false; }
  bool StartProgram(const QString&, const QStringList&) override { return false; }
};

MessageBoxRequest Plain(const std::string& text) { return {text, kApplicationTitle, BoxIcon::None, BoxButtons::Ok}; }

std::string Fixture(const std::string& name) {
  return test_support::SourceDir() + "/platform/tests/rtf/" + name;
}

// The main window over a fresh program folder, shown, with a natal chart's
// text on its text page.
class TextPageTest : public ::testing::Test {
 protected:
  // CHENGYAO_HOME is set before the window is built, so that its settings are read from and
  // written to the temporary folder. The raw services pointer is taken before the move, since the
  // unique_ptr is empty afterwards.
  void SetUp() override {
    qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home_.path()));
    auto services = std::make_unique<ScriptedServices>();
    services_ = services.get();
    window_ = std::make_unique<TFrmMain>(nullptr, std::move(services));
    window_->show();
    window_->resize(935, 619);
    window_->Page1->setCurrentWidget(window_->TabSheet2);
    page_ = window_->findChild<TextPage*>("TextPage");
    // A fatal failure in SetUp keeps the test body from running, so tests may use page_ without
    // checking it.
    ASSERT_NE(page_, nullptr);
    edit_ = window_->Redtzhanxing;
  }
  // The window is closed and destroyed while CHENGYAO_HOME is still set, because closing stores
  // settings under that folder.
  void TearDown() override {
    if (window_) window_->close();  // none when a screenshot test was skipped
    window_.reset();
    qunsetenv("CHENGYAO_HOME");
  }

  // A failed ASSERT here leaves only this helper; the calling test carries on with whatever the
  // page holds. Processing events lets pending layout work run before a test measures the caret or
  // the scroll bar.
  void ShowChart() {
    ASSERT_TRUE(window_->ShowNatalChart(GregorianBirth("测试", 1990, 4, 12, 8, 30, 118.08f, 24.48f)));
    window_->Page1->setCurrentWidget(window_->TabSheet2);
    QApplication::processEvents();
  }

  std::string File(const std::string& name) const { return home_.File(name); }

  // Declared before window_, so the folder outlives the window even when members are destroyed
  // without TearDown having reset it.
  test_support::TempDir home_;
  test_support::TempDir files_;
  // Not owned: it points into the window made by SetUp and is valid only as long as that window
  // lives.
  ScriptedServices* services_ = nullptr;
  std::unique_ptr<TFrmMain> window_;
  TextPage* page_ = nullptr;
  QTextEdit* edit_ = nullptr;
};

TEST_F(TextPageTest, TopicJumpBringsTheHeadingToTheTopOfTheText) {
  ShowChart();
  const QString text = edit_->toPlainText();
  // Selects a topic, runs the click handler directly, and returns where the heading with its colon
  // first occurs in the text, or -1 if it is absent. The expected position thus comes from the
  // text itself, not from the page.
  auto jump = [&](int row) {
    window_->LstTitle->setCurrentRow(row);
    page_->LstTitleClick();
    return static_cast<int>(text.indexOf(window_->LstTitle->item(row)->text() + ':'));
  };
  // A heading in the middle comes to the top line.
  const int planets = jump(2);
  // Rules out both -1 and a heading at the very start, for which the scroll check below would
  // prove nothing.
  ASSERT_GT(planets, 0);
  EXPECT_EQ(edit_->textCursor().position(), planets);
  EXPECT_FALSE(edit_->textCursor().hasSelection());
  QRect caret = edit_->cursorRect();
  EXPECT_GE(caret.top(), 0);
  // A caret top from 0 up to less than one line height means the caret's line is the first one in
  // view.
  EXPECT_LT(caret.top(), caret.height());
  EXPECT_GT(edit_->verticalScrollBar()->value(), 0);
  // The last section: at the top too, unless it is shorter than the page,
  // when the text stays scrolled to its end.
  const int houses = jump(4);
  ASSERT_GT(houses, planets);
  EXPECT_EQ(edit_->textCursor().position(), houses);
  caret = edit_->cursorRect();
  EXPECT_GE(caret.top(), 0);
  EXPECT_LT(caret.bottom(), edit_->viewport()->height());
  const int bottom_margin = static_cast<int>(edit_->document()->documentMargin());
  // Either the heading is on the top line or the text is scrolled to its end, give or take the
  // document margin: with a margin of 4 and a maximum of 1000, a value of 996 is enough.
  EXPECT_TRUE(caret.top() < caret.height() ||
              edit_->verticalScrollBar()->value() >= edit_->verticalScrollBar()->maximum() - bottom_margin);
  // Back to the first.
  EXPECT_EQ(jump(0), 0);
  EXPECT_EQ(edit_->textCursor().position(), 0);
  EXPECT_LT(edit_->cursorRect().top(), edit_->cursorRect().height());
}

TEST_F(TextPageTest, TopicJumpByKeyboardAndByClick) {
  ShowChart();
  const QString text = edit_->toPlainText();
  window_->LstTitle->setCurrentRow(1);
  QTest::keyClick(window_->LstTitle, Qt::Key_Return);
  EXPECT_EQ(edit_->textCursor().position(), text.indexOf(QString::fromUtf8("血型评说:")));
  QListWidgetItem* item = window_->LstTitle->item(3);
  // An item view takes its mouse events through the viewport, and visualItemRect() is in viewport
  // coordinates, so the click goes there. The key press above goes to the list itself.
  QTest::mouseClick(window_->LstTitle->viewport(), Qt::LeftButton, {},
                    window_->LstTitle->visualItemRect(item).center());
  EXPECT_EQ(edit_->textCursor().position(), text.indexOf(QString::fromUtf8("行星相位断:")));
}

TEST_F(TextPageTest, TopicJumpInAnEmptyTextDoesNothing) {
  window_->LstTitle->setCurrentRow(4);
  page_->LstTitleClick();
  EXPECT_TRUE(edit_->document()->isEmpty());
  EXPECT_EQ(edit_->textCursor().position(), 0);
  // The heading's words are present but the colon is not, so the search must miss and leave the
  // cursor where moveCursor() put it.
  edit_->setPlainText(QString::fromUtf8("行星入12宫 without its colon"));
  edit_->moveCursor(QTextCursor::End);
  page_->LstTitleClick();
  // characterCount() includes the final paragraph separator, so the last cursor position is one
  // less: 24 characters of text give a count of 25 and position 24.
  EXPECT_EQ(edit_->textCursor().position(), edit_->document()->characterCount() - 1);
}

TEST_F(TextPageTest, PopupMenuInItsOrderWithSeparatorsAndIcons) {
  QStringList captions;
  for (QAction* a : page_->PopMingGao->actions()) captions << (a->isSeparator() ? "|" : a->text());
  EXPECT_EQ(captions.join(' '), QString::fromUtf8("撤销 | 复制 粘贴 剪切 删除 全选 | 设置选中文字 | 导入命稿文件 另存为 打印命稿"));
  for (QAction* a : {page_->RdtsetF, page_->Rdyimport, page_->Rdysave, page_->Rpyprt}) {
    EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
  }
  // With this policy a right click emits customContextMenuRequested instead of opening QTextEdit's
  // standard menu.
  EXPECT_EQ(edit_->contextMenuPolicy(), Qt::CustomContextMenu);
  // A screen reader reads each item by its caption, the shortcut apart.
  page_->PopMingGao->popup(QPoint(10, 10));
  // popup() returns at once, unlike exec(), so the menu can be queried while it is open.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(page_->PopMingGao);
  ASSERT_NE(menu, nullptr);
  QStringList names;
  for (int i = 0; i < menu->childCount(); ++i) {
    if (menu->child(i)->role() != QAccessible::Separator) names << menu->child(i)->text(QAccessible::Name);
  }
  page_->PopMingGao->close();
  EXPECT_EQ(names.join(' '), QString::fromUtf8("撤销 复制 粘贴 剪切 删除 全选 设置选中文字 导入命稿文件 另存为 打印命稿"));
}

// Loading a chart must leave the undo history empty; otherwise the first undo would take the
// chart's text away.
TEST_F(TextPageTest, UndoAfterAChartHasNothingToUndo) {
  ShowChart();
  EXPECT_FALSE(edit_->document()->isUndoAvailable());
  const QString text = edit_->toPlainText();
  page_->ppyundo->trigger();
  EXPECT_EQ(edit_->toPlainText(), text);
}

// The text has seven characters: the heading and colon fill positions 0 to 5, the body 5 to 7. The
// whole text is copied first, and deleting the body must leave the clipboard alone, so the later
// paste adds all seven characters again.
TEST_F(TextPageTest, EditingItemsUseTheControlsOwnUndoAndClipboard) {
  edit_->setPlainText(QString::fromUtf8("星座分析:正文"));
  edit_->selectAll();
  page_->Rpycopy->trigger();
  QTextCursor c = edit_->textCursor();
  c.setPosition(5);
  c.setPosition(7, QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
  page_->Rpydel->trigger();
  EXPECT_EQ(edit_->toPlainText(), QString::fromUtf8("星座分析:"));
  page_->ppyundo->trigger();
  EXPECT_EQ(edit_->toPlainText(), QString::fromUtf8("星座分析:正文"));
  edit_->moveCursor(QTextCursor::End);
  page_->Rpypaste->trigger();
  EXPECT_EQ(edit_->toPlainText(), QString::fromUtf8("星座分析:正文星座分析:正文"));
  page_->Rpyselall->trigger();
  // Seven original characters plus seven pasted ones.
  EXPECT_EQ(edit_->textCursor().selectedText().size(), 14);
}

TEST_F(TextPageTest, PlainSaveAnsweredNoLeavesTheNextSaveRich) {
  edit_->setPlainText(QString::fromUtf8("星座分析:"));
  test_support::WriteFixture(File("chart.txt"), "old");
  // The second member is the chosen file type: 1 saves plain text, 0 saves RTF. Both choices name
  // "chart" without an extension, so the overwrite question for chart.txt shows that the extension
  // is added before the existence check.
  services_->files = {{Q(File("chart")), 1}, {Q(File("chart")), 0}};
  services_->answers = {BoxAnswer::No};
  page_->RdysaveClick();
  EXPECT_FALSE(page_->plainTextMode());
  EXPECT_EQ(test_support::ReadFixture(File("chart.txt")), "old");
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0], OverwriteBox());
  // The script's only answer is used up, and chart.rtf does not exist yet, so this save goes
  // through without a question. A plain mode left on by the refused save would show up here as a
  // file that is not RTF.
  page_->RdysaveClick();
  EXPECT_FALSE(page_->plainTextMode());
  const std::string rich = test_support::ReadFixture(File("chart.rtf"));
  EXPECT_TRUE(LooksLikeRtf(rich));
  EXPECT_EQ(ReadRtf(rich)->PlainText(), "星座分析:");
  EXPECT_EQ(services_->boxes.back(), Plain("已保存！"));
}

TEST_F(TextPageTest, SaveAppendsTheExtensionAlwaysAndTextIsUtf8) {
  ShowChart();
  // The extension is added even when the name already ends in it: "chart.rtf" becomes
  // chart.rtf.rtf, while "chart" saved as text becomes chart.txt.
  services_->files = {{Q(File("chart.rtf")), 0}, {Q(File("chart")), 1}};
  page_->RdysaveClick();
  page_->RdysaveClick();
  EXPECT_FALSE(QFile::exists(Q(File("chart.rtf"))));
  Result<RtfDocument> rich = ReadRtf(test_support::ReadFixture(File("chart.rtf.rtf")));
  ASSERT_TRUE(rich);
  EXPECT_EQ(Q(rich->PlainText()), edit_->toPlainText());
  // toStdString() yields UTF-8, so the file must hold exactly those bytes with nothing put in
  // front.
  EXPECT_EQ(test_support::ReadFixture(File("chart.txt")), edit_->toPlainText().toStdString());
  EXPECT_EQ(services_->boxes, (std::vector<MessageBoxRequest>{Plain("已保存！"), Plain("已保存！")}));
}

TEST_F(TextPageTest, RichSaveAndImportKeepTheHeadingsColours) {
  ShowChart();
  services_->files = {{Q(File("chart")), 0}, {Q(File("chart.rtf")), 0}};
  page_->RdysaveClick();
  const QString before = edit_->toPlainText();
  // Emptied so that the text compared below can only have come from the file.
  edit_->clear();
  page_->RdyimportClick();
  EXPECT_EQ(edit_->toPlainText(), before);
  QTextCursor heading(edit_->document());
  // charFormat() describes the character before the cursor. Position index + 1 therefore reads the
  // heading's first character, where the index itself could report the end of the preceding text.
  heading.setPosition(static_cast<int>(before.indexOf(QString::fromUtf8("行星入12宫:"))) + 1);
  EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(heading.charFormat().fontWeight(), QFont::Bold);
  QTextCursor star(edit_->document());
  star.setPosition(static_cast<int>(before.indexOf(QString::fromUtf8("★职业财富"))) + 1);
  EXPECT_EQ(star.charFormat().foreground().color(), QColor(255, 0, 0));
}

TEST_F(TextPageTest, ImportsEachFixtureAsItsReaderReadsIt) {
  for (const char* name : {"ansicpg936.rtf", "unicode_uc.rtf", "nested_groups.rtf", "unknown_destination.rtf",
                           "truncated.rtf", "unbalanced.rtf", "word_chinese.rtf", "libreoffice_chinese.rtf",
                           "wordpad_chinese.rtf", "cp1252_big5.rtf", "plain_utf8.txt", "plain_utf8_bom.txt",
                           "plain_gbk.txt"}) {
    // Taken afresh for each file, so a change of look is reported against the file that caused it.
    const TextLook look = page_->Look();
    services_->files = {{Q(Fixture(name)), 0}};
    page_->RdyimportClick();
    // Reads the same file directly, making the reader the reference: this test checks that the
    // page shows what the reader returns, not that the reader is right.
    Result<RtfDocument> expected = ReadTextFile(SystemFileIo(), Fixture(name));
    ASSERT_TRUE(expected);
    EXPECT_EQ(edit_->toPlainText(), Q(expected->PlainText())) << name;
    EXPECT_FALSE(edit_->document()->isUndoAvailable()) << name;
    EXPECT_EQ(page_->Look(), look) << name;  // a file changes the text, not the page's look
  }
  // None of the files, malformed ones included, may raise an error box.
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(TextPageTest, AnImportThatFailsEmptiesTheTextAndSaysSo) {
  edit_->setPlainText("old");
  services_->files = {{Q(files_.path()), 0}};  // a folder: it cannot be read as a file
  page_->RdyimportClick();
  EXPECT_TRUE(edit_->document()->isEmpty());
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0], ImportErrorBox());
}

TEST_F(TextPageTest, FormatWithNothingSelectedDoesNothing) {
  edit_->setPlainText(QString::fromUtf8("星座分析:"));
  // An answer is ready, so a page that did open the dialog would go on to apply it; the count of 0
  // shows it stops before asking.
  services_->fontAndColor = FontAndColor{QFont("Noto Sans", 20), Qt::red};
  page_->RdtsetFClick();
  EXPECT_EQ(services_->fontAndColorAsked, 0);
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(TextPageTest, FormatSetsNameSizeStyleAndColourOfTheSelection) {
  edit_->setPlainText(QString::fromUtf8("星座分析:正文"));
  QTextCursor c = edit_->textCursor();
  c.setPosition(0);
  c.setPosition(5, QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
  QFont font("Noto Sans", 20);
  font.setItalic(true);
  font.setUnderline(true);
  services_->fontAndColor = FontAndColor{font, QColor(0, 128, 0)};
  page_->RdtsetFClick();
  EXPECT_EQ(services_->fontAndColorAsked, 1);
  QTextCursor inside(edit_->document());
  // Position 3 reads the third character, inside the selected range 0 to 5. Position 7 below reads
  // the last body character, which lies outside it.
  inside.setPosition(3);
  const QTextCharFormat f = inside.charFormat();
  EXPECT_EQ(f.fontFamilies().toStringList().value(0), QString("Noto Sans"));
  EXPECT_EQ(f.fontPointSize(), 20);
  EXPECT_TRUE(f.fontItalic());
  EXPECT_TRUE(f.fontUnderline());
  EXPECT_EQ(f.foreground().color(), QColor(0, 128, 0));
  QTextCursor after(edit_->document());
  after.setPosition(7);
  EXPECT_FALSE(after.charFormat().fontItalic());
}

TEST_F(TextPageTest, DefaultThenCloseStoresTheThreeKeys) {
  // A look that differs from the default, so the reset below has something to change.
  page_->SetLook({"Noto Sans", 16, 0xFFFFFF});
  window_->Osetmo->trigger();
  EXPECT_EQ(services_->boxes, std::vector<MessageBoxRequest>{Plain("设置完成")});
  EXPECT_EQ(page_->Look(), DefaultTextLook());
  window_->close();
  // Opened only after close(), which writes the keys. The expected values are spelled out rather
  // than taken from DefaultTextLook(), which pins down the stored form; the fallbacks "" and 0
  // make a missing key fail.
  IniFile ini(home_.path() + "/skydat/zxinit.ini");
  EXPECT_EQ(ini.ReadString("minggao", "fname", ""), "宋体");
  EXPECT_EQ(ini.ReadInteger("minggao", "fsize", 0), 10);
  EXPECT_EQ(ini.ReadInteger("minggao", "bcolor", 0), 12635344);
}

TEST_F(TextPageTest, TheLookStoredAtCloseComesBackAtStart) {
  page_->SetLook({"Noto Sans CJK SC", 13, 0xE0F0FF});
  window_->close();
  // The new window is built before the assignment destroys the old one, so the look must already
  // be on disk from close(). Afterwards services_ and edit_ still refer to the destroyed window;
  // only page_ is looked up again.
  window_ = std::make_unique<TFrmMain>(nullptr, std::make_unique<ScriptedServices>());
  window_->show();
  page_ = window_->findChild<TextPage*>("TextPage");
  EXPECT_EQ(page_->Look(), (TextLook{"Noto Sans CJK SC", 13, 0xE0F0FF}));
}

TEST_F(TextPageTest, AFailedSaveIsReportedAndTheModeIsOffAgain) {
  edit_->setPlainText("text");
  // Type 1 switches plain mode on, and the missing folder makes the write fail, so the check below
  // covers leaving the mode on the error path.
  services_->files = {{Q(File("no/such/folder/chart")), 1}};
  page_->RdysaveClick();
  EXPECT_FALSE(page_->plainTextMode());
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].title, kApplicationTitle);
  EXPECT_EQ(services_->boxes[0].icon, BoxIcon::Error);
  EXPECT_NE(services_->boxes[0].text, "已保存！");
}

TEST_F(TextPageTest, FontSettingTakesOnlyNameAndSize) {
  QFont font("Noto Sans", 16);
  font.setBold(true);
  font.setItalic(true);
  services_->font = font;
  window_->Omnusetfont->trigger();
  EXPECT_EQ(page_->Look().fontName, "Noto Sans");
  EXPECT_EQ(page_->Look().fontSize, 16);
  EXPECT_FALSE(edit_->document()->defaultFont().bold());
  EXPECT_FALSE(edit_->document()->defaultFont().italic());
  services_->color = QColor(255, 250, 240);
  window_->Omnusetcolor->trigger();
  // The background is stored with red in the lowest byte: (255, 250, 240) gives 15728640 + 64000 +
  // 255 = 15792895.
  EXPECT_EQ(page_->Look().background, 240 * 65536 + 250 * 256 + 255);
  EXPECT_EQ(services_->boxes, (std::vector<MessageBoxRequest>{Plain("设置完成"), Plain("设置完成")}));
  window_->close();
  IniFile ini(home_.path() + "/skydat/zxinit.ini");
  EXPECT_EQ(ini.ReadString("minggao", "fname", ""), "Noto Sans");
  EXPECT_EQ(ini.ReadInteger("minggao", "fsize", 0), 16);
}

// pdfinfo's page count and pdftotext's text of a PDF file.
int PdfPages(const QString& pdf) {
  // If pdfinfo cannot run, its output is empty and the result is -1, which fails the caller's page
  // check instead of passing quietly.
  QProcess p;
  p.start("pdfinfo", {pdf});
  p.waitForFinished();
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    // "Pages:" is six characters long; the rest of the line is padding and the number.
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return -1;
}
QString PdfText(const QString& pdf) {
  QProcess p;
  // "-" makes pdftotext write to standard output, which is read back without a temporary file.
  p.start("pdftotext", {pdf, "-"});
  p.waitForFinished();
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(TextPageTest, PrintsTheWholeTextOnNumberedPages) {
  ShowChart();
  const QString pdf = Q(File("printed.pdf"));
  // Configures the printer as an accepted dialog would. The path is captured by value because the
  // function is stored in the services and outlives this statement.
  services_->print = [pdf](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  page_->RpyprtClick();
  // The confirmation is answered Yes because no answer is scripted, and a successful print must
  // add no box of its own.
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0], PrintConfirmBox());
  const int pages = PdfPages(pdf);
  EXPECT_GE(pages, 3);
  // Spaces are dropped because text extracted from a PDF may have gaps that the headings do not.
  const QString text = PdfText(pdf).remove(' ');
  // Every heading once: no line lost or printed twice at a page's edge.
  for (const char* heading : {"星座分析:", "★性格特征", "★职业财富", "★婚姻爱情", "★指数分析", "血型评说:",
                              "行星与星座:", "行星相位断:", "行星入12宫:"}) {
    EXPECT_EQ(text.count(QString::fromUtf8(heading)), 1) << heading;
  }
  EXPECT_TRUE(text.contains(QString::fromUtf8("第1页/共")));
  // And the whole text, page by page, as the page holds it.
  QString body = PdfText(pdf);
  // The page numbers go first, while the spaces their pattern needs are still there. Then all
  // whitespace goes, since lines wrap and pages break at different places on paper and on screen.
  body.remove(QRegularExpression(QString::fromUtf8("第 \\d+ 页 / 共 \\d+ 页"))).remove(QRegularExpression("\\s"));
  const QString shown = edit_->toPlainText().remove(QRegularExpression("\\s"));
  // Counts the leading characters the two texts share. On a full match both mid() calls below are
  // empty and equal; otherwise the message shows 20 characters from the first difference, such as
  // 120 to 139.
  qsizetype same = 0;
  while (same < std::min(body.size(), shown.size()) && body[same] == shown[same]) ++same;
  EXPECT_EQ(body.size(), shown.size());
  EXPECT_EQ(body.mid(same, 20).toStdString(), shown.mid(same, 20).toStdString()) << "from character " << same;
  // arg() replaces both %1 markers, so with 3 pages this looks for page 3 of 3, proving that the
  // last page carries the total.
  EXPECT_TRUE(text.contains(QString::fromUtf8("第%1页/共%1页").arg(pages)));
}

TEST_F(TextPageTest, PrintAnsweredNoAsksNothingMoreAndAFailureIsReported) {
  edit_->setPlainText("text");
  services_->answers = {BoxAnswer::No};
  page_->RpyprtClick();
  EXPECT_EQ(services_->printAsked, 0);
  services_->print = [this](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(File("no/such/folder/x.pdf")));
    return true;
  };
  // The scripted No was used up by the first call, so this one is confirmed by the default Yes and
  // reaches the print dialog.
  page_->RpyprtClick();
  EXPECT_EQ(services_->printAsked, 1);
  EXPECT_EQ(services_->boxes.back(), PrintErrorBox());
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

TEST(FontColorDialog, StartsFromTheSelectionsFontAndColourAndReturnsThem) {
  QFont font(QtChartCanvas::FamilyFor("宋体"), 14);
  font.setBold(true);
  // The dialog is not shown or run: chosen() must return the starting values before the user
  // touches anything.
  FontColorDialog dialog({font, QColor(0, 0, 255)});
  FontAndColor chosen = dialog.chosen();
  EXPECT_EQ(chosen.font.pointSize(), 14);
  EXPECT_TRUE(chosen.font.bold());
  EXPECT_EQ(chosen.color, QColor(0, 0, 255));
  EXPECT_EQ(dialog.colorButton()->accessibleName(), QString::fromUtf8("颜色"));
  EXPECT_EQ(dialog.colorButton()->text(), QString("#0000FF"));
  QFont serif("Noto Serif CJK SC", 12);
  // Italic is tried with another family, apart from the bold case above.
  serif.setItalic(true);
  EXPECT_TRUE(FontColorDialog({serif, Qt::black}).chosen().font.italic());
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

// Pictures of the text page for docs/screenshots/, taken by
// scripts/screenshots.sh under Xvfb: the page after a topic jump, the page
// with its popup menu open (the whole screen, since the menu is a window of
// its own), and the first printed page. Skipped without CHENGYAO_SCREENSHOT_DIR.
class TextPageScreenshots : public TextPageTest {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("CHENGYAO_SCREENSHOT_DIR");
    // Skipping returns before the base SetUp, so no window is built. TearDown still runs and has
    // to cope with an empty window_.
    if (dir_.isEmpty()) GTEST_SKIP() << "CHENGYAO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir_);
    TextPageTest::SetUp();
    window_->move(0, 0);
    window_->resize(1000, 680);
    // The pictures need a window that is really on screen, so setup stops here if it does not
    // appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    ShowChart();
    window_->LstTitle->setCurrentRow(2);
    page_->LstTitleClick();
    QTest::qWait(150);
  }
  QString dir_;
};

TEST_F(TextPageScreenshots, PageAndMenu) {
  EXPECT_TRUE(window_->grab().save(dir_ + "/text-page.png"));
  // After the jump the cursor sits at the heading with nothing selected; extending it to the end
  // of the word gives the picture a visible selection.
  QTextCursor c = edit_->textCursor();
  c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
  const QRect caret = edit_->cursorRect();
  // Sends the signal a right click would cause, at a point 40 to the right and 20 below the
  // caret's corner.
  emit edit_->customContextMenuRequested(caret.bottomRight() + QPoint(40, 20));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page_->PopMingGao));
  QTest::qWait(150);
  const QRect frame = window_->frameGeometry();
  // Window id 0 means the whole screen, cropped here to the main window's frame; grab() would
  // render the window's own widgets and leave the menu out.
  QPixmap screen = window_->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  EXPECT_TRUE(screen.save(dir_ + "/text-page-menu.png"));
  page_->PopMingGao->close();
}

TEST_F(TextPageScreenshots, PrintedPage) {
  const QString pdf = Q(File("printed.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  // Calls Print() directly, with no confirmation and no print dialog.
  ASSERT_TRUE(page_->Print(printer));
  QProcess convert;
  // Converts page 1 alone at 90 dpi. -singlefile keeps pdftoppm from adding a page number, so the
  // result is named text-printed.png as checked below.
  convert.start("pdftoppm", {"-r", "90", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, dir_ + "/text-printed"});
  ASSERT_TRUE(convert.waitForFinished());
  EXPECT_EQ(convert.exitCode(), 0);
  EXPECT_TRUE(QFile::exists(dir_ + "/text-printed.png"));
}

}  // namespace
}  // namespace chengyao
