// Small pieces shared by the case dialogs: text conversion, the dialogs'
// font, fields that hold at most N GBK bytes, and accessible names.
#pragma once

#include <QString>
#include <string>

class QComboBox;
class QFont;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace chengyao {

inline QString Qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string Ss(const QString& s) { return s.toStdString(); }

// "宋体" 12 pixels, as the chart picture maps it.
QFont CaseDialogFont();

// Keeps the field's text at most max_bytes GBK bytes, cutting what is typed
// or pasted beyond at a character boundary.
void LimitGbkBytes(QLineEdit* edit, int max_bytes);
void LimitGbkBytes(QComboBox* editable_box, int max_bytes);
void LimitGbkBytes(QPlainTextEdit* memo, int max_bytes);

// Accessible and object name in one go.
void NameWidget(QWidget* widget, const char* accessible, const char* object_name);

// The plain-text edit's text with CR LF between lines, and back.
std::string MemoText(const QPlainTextEdit* memo);
void SetMemoText(QPlainTextEdit* memo, const std::string& crlf_text);

}  // namespace chengyao
