// Small helpers the dialogs share: the "宋体" font at a pixel or point size,
// text colours, and UTF-8 texts as QString.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace chengyao {

inline QString U(const std::string& text) { return QString::fromStdString(text); }
inline QString U(const char* text) { return QString::fromUtf8(text); }

// The installed face that stands for "宋体".
QFont SongFont(int pixels, bool bold = false);
QFont SongPointFont(int points, bool bold = false);
// The widget's text (foreground) colour; the background too when given.
void SetTextColor(QWidget* widget, const QColor& text);
void SetBackground(QWidget* widget, const QColor& background);
// A colour stored as blue × 65536 + green × 256 + red.
QColor FromBgr(std::uint32_t bgr);
// Tab moves through the widgets in this order.
void SetTabChain(std::initializer_list<QWidget*> widgets);
// Fills a list with texts; `visible` items show when it drops down.
void FillList(QComboBox* list, const std::vector<std::string>& texts, int visible);

}  // namespace chengyao
