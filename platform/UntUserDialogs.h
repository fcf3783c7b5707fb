// UserDialogs on the desktop: Qt's message boxes (owned by `owner`),
// QColorDialog and the system clock.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/UserDialogs.h"

namespace chengyao {

class QtUserDialogs final : public UserDialogs {
 public:
  // `application_title` titles the plain and the general error boxes.
  QtUserDialogs(QWidget* owner, std::string application_title);

  void Show(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool Ask(const std::string& text, const std::string& title, MessageIcon icon) override;
  void ShowPlain(const std::string& text) override;
  void ShowFailure(const std::string& text) override;
  DateTime Now() const override { return DateTime::Now(); }
  std::optional<std::uint32_t> PickColor(std::uint32_t initial) override;

 private:
  QPointer<QWidget> owner_;
  std::string application_title_;
};

}  // namespace chengyao
