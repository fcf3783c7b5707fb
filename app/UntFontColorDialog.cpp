#include "app/UntFontColorDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace chengyao {

FontColorDialog::FontColorDialog(const FontAndColor& initial, QWidget* parent)
    : QDialog(parent), initial_(initial.font), color_(initial.color) {
  setWindowTitle(QString::fromUtf8("字体"));
  setObjectName("FontColorDialog");
  setAccessibleName(windowTitle());
  auto* column = new QVBoxLayout(this);
  // Qt's own font dialog, embedded without its buttons.
  font_dialog_ = new QFontDialog(initial.font, this);
  font_dialog_->setOptions(QFontDialog::NoButtons);
  font_dialog_->setWindowFlags(Qt::Widget);
  font_dialog_->setSizeGripEnabled(false);
  if (QLayout* inner = font_dialog_->layout()) inner->setContentsMargins(0, 0, 0, 0);
  shown_ = font_dialog_->currentFont();
  column->addWidget(font_dialog_, 1);

  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8("颜色(&C):"), this);
  color_button_ = new QPushButton(this);
  color_button_->setObjectName("ColorButton");
  color_button_->setAccessibleName(QString::fromUtf8("颜色"));
  color_button_->setMinimumWidth(120);
  label->setBuddy(color_button_);
  row->addWidget(label);
  row->addWidget(color_button_);
  row->addStretch(1);
  column->addLayout(row);
  connect(color_button_, &QPushButton::clicked, this, &FontColorDialog::ChooseColor);
  ShowColor();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  column->addWidget(buttons);
}

FontAndColor FontColorDialog::chosen() const {
  QFont font = font_dialog_->currentFont();
  if (font.family() == shown_.family() && font.weight() == shown_.weight() && font.italic() == shown_.italic()) {
    font.setWeight(initial_.weight());
    font.setItalic(initial_.italic());
  }
  return {font, color_};
}

void FontColorDialog::ChooseColor() {
  QColor c = QColorDialog::getColor(color_, this, QString::fromUtf8("颜色"));
  if (!c.isValid()) return;
  color_ = c;
  ShowColor();
}

// The button shows a swatch of the colour and its hexadecimal value.
void FontColorDialog::ShowColor() {
  const int h = 14;
  QPixmap swatch(QSize(28, h) * devicePixelRatioF());
  swatch.setDevicePixelRatio(devicePixelRatioF());
  swatch.fill(color_);
  QPainter p(&swatch);
  p.setPen(Qt::gray);
  p.drawRect(0, 0, 27, h - 1);
  p.end();
  color_button_->setIcon(QIcon(swatch));
  color_button_->setIconSize(QSize(28, h));
  color_button_->setText(color_.name().toUpper());
}

}  // namespace chengyao
