/*
 * Copies a moment's fields between the model and the widgets, without checking them. Combo boxes
 * travel as indices, where -1 means nothing is selected.
 */
#include "platform/UntMomentWidgets.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/UntUpDown.h"

namespace chengyao {

void MomentWidgets::Read(MomentControls& c) const {
  c.year_text = year->text().toStdString();
  c.year_position = spin->position();
  c.month_index = month->currentIndex();
  c.day_index = day->currentIndex();
  c.hour_index = hour->currentIndex();
  c.minute_index = minute->currentIndex();
}

// The setters can emit change signals, so a connected slot may run while only some fields are
// updated.
void MomentWidgets::Show(const MomentControls& c) const {
  year->setText(QString::fromStdString(c.year_text));
  spin->SetPosition(c.year_position);
  month->setCurrentIndex(c.month_index);
  day->setCurrentIndex(c.day_index);
  hour->setCurrentIndex(c.hour_index);
  minute->setCurrentIndex(c.minute_index);
}

}  // namespace chengyao
