// The font dialog of "设置选中文字": Qt's font dialog (family, style, size,
// underline and strike-out) with the text colour below it, so that one
// dialog sets all the attributes of a selection. A bold or italic the font
// dialog cannot show (a face without such a style, drawn slanted or bold by
// the renderer) is kept unless the user picks another style or face.
#pragma once

#include <QDialog>

#include "app/UntMainServices.h"

class QFontDialog;
class QPushButton;

namespace chengyao {

class FontColorDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FontColorDialog(const FontAndColor& initial, QWidget* parent = nullptr);
  FontAndColor chosen() const;
  QPushButton* colorButton() const { return color_button_; }

 private:
  void ChooseColor();
  void ShowColor();

  QFont initial_;
  QFont shown_;  // the font dialog's own reading of initial_
  QFontDialog* font_dialog_ = nullptr;
  QPushButton* color_button_ = nullptr;
  QColor color_;
};

}  // namespace chengyao
