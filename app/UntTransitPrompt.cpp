/*
 * Runs a modal form seeded from the caller's moment and copies the edited date, time and zone back
 * once OK is pressed.
 */
#include "app/UntTransitPrompt.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "places/TimeZones.h"

namespace chengyao {

bool RunTransitPrompt(QWidget* owner, TransitMoment& moment) {
  // The dialog lives on the stack and is the parent of its widgets, so they are destroyed with it
  // on either return.
  QDialog dialog(owner);
  dialog.setWindowTitle(QString::fromUtf8("流年时间"));
  auto* form = new QFormLayout(&dialog);
  auto* when = new QDateTimeEdit(QDateTime(QDate(moment.year, moment.month, moment.day),
                                           QTime(moment.hour, moment.minute)), &dialog);
  when->setDisplayFormat("yyyy-MM-dd HH:mm");
  when->setCalendarPopup(true);
  when->setAccessibleName(QString::fromUtf8("流年时间"));
  auto* zone = new QComboBox(&dialog);
  for (const std::string& z : ZoneTexts()) zone->addItem(QString::fromStdString(z));
  // The combo index is the zone code itself, so the items must stay in ZoneTexts() order. A zone
  // of kZoneCount or more falls back to kDefaultZoneCode.
  zone->setCurrentIndex(moment.zone < kZoneCount ? moment.zone : kDefaultZoneCode);
  zone->setAccessibleName(QString::fromUtf8("时区"));
  form->addRow(QString::fromUtf8("时间"), when);
  form->addRow(QString::fromUtf8("时区"), zone);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // exec() blocks until the dialog closes. Cancel returns before the first write, so the caller's
  // moment stays as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QDateTime t = when->dateTime();
  moment.year = static_cast<std::int16_t>(t.date().year());
  moment.month = static_cast<std::int16_t>(t.date().month());
  moment.day = static_cast<std::int16_t>(t.date().day());
  moment.hour = static_cast<std::int16_t>(t.time().hour());
  moment.minute = static_cast<std::int16_t>(t.time().minute());
  moment.zone = static_cast<std::uint8_t>(zone->currentIndex());
  return true;
}

}  // namespace chengyao
