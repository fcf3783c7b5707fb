// Checks for window tests (header only: only the window tests, which link
// Qt Widgets, include it).
//
//   EXPECT_EQ(UnnamedControls(dialog), QStringList());
//   WhenOpened<TFrmFenLei>([](TFrmFenLei& d) { d.Btnok->click(); });
//   window.N4->trigger();   // opens the dialog modally; the test answers it
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace chengyao::test_support {

// Every control a user works with (buttons, lists, fields, memos) whose
// accessible name is empty, by class and object name, with its tab focus.
inline QStringList UnnamedControls(QWidget* window) {
  QStringList unnamed;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                         qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                         qobject_cast<QTextEdit*>(w);
    if (!control) continue;
    // A combo box's own line edit is named through its box.
    if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a || a->text(QAccessible::Name).trimmed().isEmpty()) {
      unnamed << QString::fromLatin1(w->metaObject()->className()) + ":" + w->objectName();
    }
  }
  return unnamed;
}

// Runs act on the first dialog of type T that opens modally, from the
// event loop of its exec().
template <class T>
void WhenOpened(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(*dialog);
    }
  });
  timer->start();
}

// Whether the widget can be reached with the Tab key.
inline bool TabReachable(QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

}  // namespace chengyao::test_support
