#include "app/UntTextPage.h"

#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextFrame>
#include <cmath>

#include "app/UntIcons.h"
#include "app/UntMain.h"
#include "app/UntMainServices.h"
#include "platform/RtfDocument.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/qt/QtChartTextBox.h"
#include "platform/qt/QtRichText.h"
#include "platform/qt/TextPages.h"

namespace chengyao {
namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
std::string S(const QString& s) { return s.toStdString(); }
int ToBgr(const QColor& c) { return c.blue() * 65536 + c.green() * 256 + c.red(); }

// The narrowest paper margin a printed text gets: the printer's own are
// kept when wider (a PDF file's are 10 points, too tight to read and bind).
constexpr qreal kMinimumMarginMm = 15;

}  // namespace

TextPage::TextPage(QTextEdit* edit, QListWidget* topics, MainWindowServices& services, QWidget* owner)
    : QObject(owner),
      edit_(edit),
      topics_(topics),
      services_(services),
      owner_(owner),
      search_box_(std::make_unique<QtChartTextBox>(*edit->document())) {
  setObjectName("TextPage");
  BuildMenu();
  edit_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edit_, &QWidget::customContextMenuRequested, this, &TextPage::ShowMenu);
  connect(topics_, &QListWidget::itemClicked, this, &TextPage::LstTitleClick);
  connect(topics_, &QListWidget::itemActivated, this, &TextPage::LstTitleClick);
}

TextPage::~TextPage() = default;

void TextPage::BuildMenu() {
  PopMingGao = new QMenu(edit_);
  PopMingGao->setObjectName("PopMingGao");
  PopMingGao->setAccessibleName(Q("命稿"));
  auto item = [this](const char* caption, const char* name, auto handler) {
    QAction* a = PopMingGao->addAction(Q(caption));
    a->setObjectName(Q(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  // The editing keys work in the text itself; the menu only shows them.
  auto keys = [](QAction* a, QKeySequence::StandardKey key) {
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    a->setShortcutVisibleInContextMenu(true);
  };
  ppyundo = item("撤销", "ppyundo", [this] { edit_->undo(); });
  keys(ppyundo, QKeySequence::Undo);
  PopMingGao->addSeparator();
  Rpycopy = item("复制", "Rpycopy", [this] { edit_->copy(); });
  keys(Rpycopy, QKeySequence::Copy);
  Rpypaste = item("粘贴", "Rpypaste", [this] { edit_->paste(); });
  keys(Rpypaste, QKeySequence::Paste);
  Rpycut = item("剪切", "Rpycut", [this] { edit_->cut(); });
  keys(Rpycut, QKeySequence::Cut);
  Rpydel = item("删除", "Rpydel", [this] {
    QTextCursor c = edit_->textCursor();
    c.removeSelectedText();
    edit_->setTextCursor(c);
  });
  keys(Rpydel, QKeySequence::Delete);
  Rpyselall = item("全选", "Rpyselall", [this] { edit_->selectAll(); });
  keys(Rpyselall, QKeySequence::SelectAll);
  PopMingGao->addSeparator();
  RdtsetF = item("设置选中文字", "RdtsetF", &TextPage::RdtsetFClick);
  RdtsetF->setIcon(PaintedIcon(IconKind::FormatText));
  PopMingGao->addSeparator();
  Rdyimport = item("导入命稿文件", "Rdyimport", &TextPage::RdyimportClick);
  Rdyimport->setIcon(PaintedIcon(IconKind::ImportText));
  Rdysave = item("另存为", "Rdysave", &TextPage::RdysaveClick);
  Rdysave->setIcon(PaintedIcon(IconKind::SaveText));
  Rpyprt = item("打印命稿", "Rpyprt", &TextPage::RpyprtClick);
  Rpyprt->setIcon(PaintedIcon(IconKind::Print));
}

// The editing items are enabled as Qt's own text menu enables them.
void TextPage::ShowMenu(const QPoint& at) {
  const bool selected = edit_->textCursor().hasSelection();
  ppyundo->setEnabled(edit_->document()->isUndoAvailable());
  Rpycopy->setEnabled(selected);
  Rpycut->setEnabled(selected && !edit_->isReadOnly());
  Rpydel->setEnabled(selected && !edit_->isReadOnly());
  Rpypaste->setEnabled(edit_->canPaste());
  Rpyselall->setEnabled(!edit_->document()->isEmpty());
  PopMingGao->popup(edit_->viewport()->mapToGlobal(at));
}

void TextPage::LstTitleClick() {
  QListWidgetItem* item = topics_->currentItem();
  if (!item) return;
  const int at = FindTopic(*search_box_, S(item->text()));
  if (at < 0) return;
  // Through the end first, so that the way back up leaves the heading at
  // the top of the visible area.
  edit_->setFocus();
  QTextCursor cursor = edit_->textCursor();
  cursor.movePosition(QTextCursor::End);
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
  cursor.setPosition(at);
  edit_->setTextCursor(cursor);
  edit_->ensureCursorVisible();
}

void TextPage::RdtsetFClick() {
  QTextCursor selection = edit_->textCursor();
  if (!selection.hasSelection()) return;
  // The attributes of the selection's first character.
  QTextCursor first(edit_->document());
  first.setPosition(selection.selectionStart() + 1);
  const QTextCharFormat format = first.charFormat();
  FontAndColor initial{format.font().resolve(edit_->document()->defaultFont()),
                       format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                                  : edit_->palette().color(QPalette::Text)};
  std::optional<FontAndColor> chosen = services_.AskFontAndColor(owner_, initial);
  if (!chosen) return;
  QTextCharFormat applied;
  applied.setFontFamilies({chosen->font.family()});
  if (chosen->font.pointSizeF() > 0) applied.setFontPointSize(chosen->font.pointSizeF());
  applied.setFontWeight(chosen->font.weight());
  applied.setFontItalic(chosen->font.italic());
  applied.setFontUnderline(chosen->font.underline());
  applied.setFontStrikeOut(chosen->font.strikeOut());
  applied.setForeground(chosen->color);
  selection.mergeCharFormat(applied);
}

bool TextPage::LoadFile(const std::string& path) {
  QTextDocument* doc = edit_->document();
  doc->setUndoRedoEnabled(false);
  edit_->clear();
  QTextCharFormat base;
  base.setFontPointSize(Look().fontSize);
  base.setForeground(QColor(Qt::black));
  base.setFontWeight(QFont::Normal);
  edit_->setCurrentCharFormat(base);
  Result<RtfDocument> runs = ReadTextFile(SystemFileIo(), path);
  if (runs) {
    QTextCursor cursor(doc);
    InsertRuns(cursor, *runs, base);
  }
  doc->setUndoRedoEnabled(true);
  edit_->moveCursor(QTextCursor::Start);
  return runs.ok();
}

void TextPage::RdyimportClick() {
  std::optional<FileChoice> choice =
      services_.AskOpenFile(owner_, {Q("导入命稿文件"), Q(kImportFilter), QStringLiteral("text")});
  if (!choice) return;
  if (!LoadFile(S(choice->path))) services_.ShowBox(owner_, ImportErrorBox());
}

bool TextPage::WriteText(const TextSaveTarget& target) {
  const TextLook look = Look();
  const std::string bytes = plain_text_mode_ ? S(edit_->toPlainText())
                                             : WriteRtf(RunsOfDocument(*edit_->document()),
                                                        {look.fontName, look.fontSize * 2});
  if (Status written = WriteFileAtomically(SystemFileIo(), target.path, bytes); !written) {
    services_.ShowBox(owner_, {written.message(), kApplicationTitle, BoxIcon::Error, BoxButtons::Ok});
    return false;
  }
  return true;
}

void TextPage::RdysaveClick() {
  std::optional<FileChoice> choice =
      services_.AskSaveFile(owner_, {Q("另存为"), Q(kSaveFilter), QStringLiteral("text")});
  if (!choice) return;
  const TextSaveTarget target = TextSaveTargetFor(S(choice->path), choice->filterIndex);
  plain_text_mode_ = target.plain;
  if (SystemFileIo().Exists(target.path) && services_.ShowBox(owner_, OverwriteBox()) != BoxAnswer::Yes) {
    plain_text_mode_ = false;
    return;
  }
  const bool saved = WriteText(target);
  plain_text_mode_ = false;
  if (saved) services_.ShowPlain(owner_, kSavedMessage);
}

bool TextPage::Print(QPrinter& printer) {
  const QMarginsF given = printer.pageLayout().margins(QPageLayout::Millimeter);
  printer.setPageMargins(QMarginsF(std::max(given.left(), kMinimumMarginMm), std::max(given.top(), kMinimumMarginMm),
                                   std::max(given.right(), kMinimumMarginMm),
                                   std::max(given.bottom(), kMinimumMarginMm)),
                         QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Laid out again at the printer's resolution, in pages of the paper's
  // printable area less a footer of two lines for the page number.
  std::unique_ptr<QTextDocument> doc(edit_->document()->clone());
  doc->documentLayout()->setPaintDevice(painter.device());
  QTextFrameFormat frame = doc->rootFrame()->frameFormat();
  frame.setMargin(0);
  doc->rootFrame()->setFrameFormat(frame);
  QFont footer_font = edit_->document()->defaultFont();
  // Whole device pixels, so that a page's clip never cuts into a line.
  const qreal footer = std::ceil(QFontMetricsF(footer_font, painter.device()).height() * 2);
  const QSizeF page(painter.device()->width(), painter.device()->height() - footer);
  doc->setPageSize(page);
  const int pages = doc->pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0 && !printer.newPage()) return false;
    painter.save();
    painter.setPen(Qt::black);
    painter.translate(0, -i * page.height());
    DrawLinesOfPage(painter, *doc, doc->begin(), i, page.height());
    painter.restore();
    painter.setFont(footer_font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignCenter,
                     Q("第 %1 页 / 共 %2 页").arg(i + 1).arg(pages));
  }
  return painter.end();
}

void TextPage::RpyprtClick() {
  if (services_.ShowBox(owner_, PrintConfirmBox()) != BoxAnswer::Yes) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!services_.AskPrint(owner_, printer)) return;
  printer.setDocName(QString());
  if (!Print(printer)) services_.ShowBox(owner_, PrintErrorBox());
}

void TextPage::ForgetEdits() { edit_->document()->clearUndoRedoStacks(); }

TextLook TextPage::Look() const {
  const QFont font = edit_->document()->defaultFont();
  return {FontNameForFamily(font.family()), font.pointSize() > 0 ? font.pointSize() : 10,
          ToBgr(edit_->palette().color(QPalette::Base))};
}

void TextPage::SetLook(const TextLook& look) {
  QFont font(FamilyForFontName(look.fontName));
  font.setPointSize(look.fontSize > 0 ? look.fontSize : 10);
  edit_->setFont(font);
  edit_->document()->setDefaultFont(font);
  QPalette palette = edit_->palette();
  palette.setColor(QPalette::Base, QtChartCanvas::ToQColor(static_cast<std::uint32_t>(look.background)));
  edit_->setPalette(palette);
}

void TextPage::OsetmoClick() {
  SetLook(DefaultTextLook());
  services_.ShowPlain(owner_, kSettingDoneMessage);
}

void TextPage::OmnusetfontClick() {
  if (std::optional<QFont> font = services_.AskFont(owner_, edit_->document()->defaultFont())) {
    TextLook look = Look();
    look.fontName = FontNameForFamily(font->family());
    if (font->pointSize() > 0) look.fontSize = font->pointSize();
    SetLook(look);
  }
  services_.ShowPlain(owner_, kSettingDoneMessage);
}

void TextPage::OmnusetcolorClick() {
  if (std::optional<QColor> color = services_.AskColor(owner_, edit_->palette().color(QPalette::Base))) {
    TextLook look = Look();
    look.background = ToBgr(*color);
    SetLook(look);
  }
  services_.ShowPlain(owner_, kSettingDoneMessage);
}

}  // namespace chengyao
