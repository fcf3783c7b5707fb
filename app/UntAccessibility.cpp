/*
 * Gives combo boxes that have an accessible name an interface of their own. Qt asks the installed
 * factory for an object's interface; Factory answers for such boxes and returns null for other
 * objects, which lets Qt go on to its other factories. The interface keeps no copy of the box's
 * state but reads the box at each call.
 */
#include "app/UntAccessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace chengyao {
namespace {

class NamedComboBox final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QComboBox* box() const { return static_cast<QComboBox*>(object()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The value interface is a second base class at its own address, so the cast has to come
    // before the pointer turns into void*.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return box()->accessibleName();
    if (t == QAccessible::Value) return box()->currentText();
    if (t == QAccessible::Description && !box()->accessibleDescription().isEmpty()) {
      return box()->accessibleDescription();
    }
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return box()->view() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == box()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view() && box()->view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      box()->showPopup();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

  // The current item's index as the value, so assistive tools can choose
  // an item.
  QVariant currentValue() const override { return box()->currentIndex(); }
  void setCurrentValue(const QVariant& value) override {
    const int index = value.toInt();
    // With an empty list the count is 0 and every index is refused; -1, the index of no choice, is
    // refused too.
    if (index < 0 || index >= box()->count()) return;
    box()->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // handlers connected to that signal would not run without this.
    emit box()->activated(index);
  }
  QVariant maximumValue() const override { return box()->count() - 1; }
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface* Factory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("QComboBox") && object && object->isWidgetType()) {
    auto* box = static_cast<QComboBox*>(object);
    // Qt caches the interface it gets for an object, so the name has to be set before the box is
    // first asked about.
    if (!box->accessibleName().isEmpty()) return new NamedComboBox(box);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleNames() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

}  // namespace chengyao
