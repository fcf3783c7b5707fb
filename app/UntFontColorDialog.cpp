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
    : QDialog(parent), color_(initial.color) {
  setWindowTitle(QString::fromUtf8("字体"));
  setObjectName("FontColorDialog");
  setAccessibleName(windowTitle());
  auto* column = new QVBoxLayout(this);
  // Qt's own font dialog, embedded without its buttons.
  font_dialog_ = new QFontDialog(initial.font, this);
  font_dialog_->setOptions(QFontDialog::NoButtons);
  font_dialog_->setWindowFlags(Qt::Widget);
  font_dialog_->setSizeGripEnabled(false);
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

FontAndColor FontColorDialog::chosen() const { return {font_dialog_->currentFont(), color_}; }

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
