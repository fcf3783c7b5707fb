/*
 * Puts questions and notices to the user through modal Qt dialogs. The message methods differ in
 * title, icon and buttons and end in Run, which blocks until the box closes and returns the button
 * pressed; the colour picker goes to QColorDialog instead. Each dialog has owner_ as its parent, a
 * QPointer that turns null once the widget is destroyed, so a later dialog opens without a parent.
 */
#include "platform/UntUserDialogs.h"

#include <QColorDialog>
#include <QMessageBox>

namespace chengyao {
namespace {

QMessageBox::Icon ToQt(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kWarning:
      return QMessageBox::Warning;
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kQuestion:
      return QMessageBox::Question;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

int Run(QWidget* owner, const std::string& text, const std::string& title, MessageIcon icon,
        QMessageBox::StandardButtons buttons) {
  QMessageBox box(ToQt(icon), Q(title), Q(text), buttons, owner);
  box.setAccessibleName(Q(title));
  box.setAccessibleDescription(Q(text));
  return box.exec();
}

}  // namespace

QtUserDialogs::QtUserDialogs(QWidget* owner, std::string application_title)
    : owner_(owner), application_title_(std::move(application_title)) {}

void QtUserDialogs::Show(const std::string& text, const std::string& title, MessageIcon icon) {
  Run(owner_, text, title, icon, QMessageBox::Ok);
}

bool QtUserDialogs::Ask(const std::string& text, const std::string& title, MessageIcon icon) {
  // Escape counts as No, so only a pressed Yes returns true.
  return Run(owner_, text, title, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtUserDialogs::ShowPlain(const std::string& text) {
  Run(owner_, text, application_title_, MessageIcon::kNone, QMessageBox::Ok);
}

void QtUserDialogs::ShowFailure(const std::string& text) {
  Run(owner_, text, application_title_, MessageIcon::kError, QMessageBox::Ok);
}

std::optional<std::uint32_t> QtUserDialogs::PickColor(std::uint32_t initial) {
  // Red is in the lowest byte: 0xFF0000 becomes QColor(0, 0, 255), pure blue. The return packs the
  // channels in the same order.
  const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  const QColor chosen = QColorDialog::getColor(start, owner_);
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<std::uint32_t>(chosen.red()) | (static_cast<std::uint32_t>(chosen.green()) << 8) |
         (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

}  // namespace chengyao
