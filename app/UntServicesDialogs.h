// UserDialogs over the main window's services: the dialogs and tool windows
// of the other subsystems ask their questions through the same message
// boxes, clock and colour dialog as the main window, owned by `owner`, so
// that one fake answers them all in tests.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/UntMainServices.h"
#include "platform/UserDialogs.h"

namespace chengyao {

class ServicesDialogs final : public UserDialogs {
 public:
  ServicesDialogs(MainWindowServices& services, QWidget* owner) : services_(services), owner_(owner) {}

  void Show(const std::string& text, const std::string& title, MessageIcon icon) override;
  bool Ask(const std::string& text, const std::string& title, MessageIcon icon) override;
  void ShowPlain(const std::string& text) override;
  void ShowFailure(const std::string& text) override;
  DateTime Now() const override { return services_.Now(); }
  std::optional<std::uint32_t> PickColor(std::uint32_t initial) override;

 private:
  MainWindowServices& services_;
  QPointer<QWidget> owner_;
};

}  // namespace chengyao
