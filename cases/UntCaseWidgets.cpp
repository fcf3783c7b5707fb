/*
 * Qt glue for the case dialogs: a common font, names, byte limits on text fields and the memo's
 * line-break conversion. A limit hangs on the textChanged signal, measures the text in GBK and
 * writes back a shortened one. MemoText and SetMemoText are the two directions of one conversion,
 * and the memo limit uses both.
 */
#include "cases/UntCaseWidgets.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "cases/InfoForm.h"
#include "platform/Gbk.h"
#include "platform/qt/QtChartCanvas.h"

namespace chengyao {
namespace {

// Fills cut only when the text is over the limit. 宋体 is 6 bytes in UTF-8 but 4 in GBK, so the
// string's own size cannot be compared.
bool Cut(const QString& text, int max_bytes, QString& cut) {
  const std::string utf8 = Ss(text);
  if (GbkLength(utf8) <= static_cast<std::size_t>(max_bytes)) return false;
  cut = Qs(CutToGbkBytes(utf8, static_cast<std::size_t>(max_bytes)));
  return true;
}

}  // namespace

QFont CaseDialogFont() {
  QFont font(QtChartCanvas::FamilyFor("宋体"));
  font.setPixelSize(12);
  return font;
}

void LimitGbkBytes(QLineEdit* edit, int max_bytes) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, max_bytes](const QString& text) {
    QString cut;
    // setText fires textChanged again; the shortened text then fits, so the second call changes
    // nothing.
    if (Cut(text, max_bytes, cut)) edit->setText(cut);
  });
}

void LimitGbkBytes(QComboBox* box, int max_bytes) {
  // Only an editable box has a line edit, so setEditable(true) must come first.
  if (box->lineEdit()) LimitGbkBytes(box->lineEdit(), max_bytes);
}

void LimitGbkBytes(QPlainTextEdit* memo, int max_bytes) {
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, max_bytes] {
    // Line breaks count as CR LF, as the record stores them.
    const std::string stored = MemoText(memo);
    if (GbkLength(stored) <= static_cast<std::size_t>(max_bytes)) return;
    SetMemoText(memo, CutMemoToGbkBytes(stored, static_cast<std::size_t>(max_bytes)));
    memo->moveCursor(QTextCursor::End);
  });
}

void NameWidget(QWidget* widget, const char* accessible, const char* object_name) {
  widget->setAccessibleName(QString::fromUtf8(accessible));
  widget->setObjectName(QString::fromUtf8(object_name));
}

std::string MemoText(const QPlainTextEdit* memo) { return MemoWithCrLf(Ss(memo->toPlainText())); }

void SetMemoText(QPlainTextEdit* memo, const std::string& crlf_text) {
  QString text = Qs(MemoWithCrLf(crlf_text));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  memo->setPlainText(text);
}

}  // namespace chengyao
